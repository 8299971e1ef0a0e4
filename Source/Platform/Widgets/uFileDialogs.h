// Asking the user for a file. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace Vantrel {

// A filter is pairs of description and pattern: "CSV文件|*.csv". The answer is empty when the user cancels.
std::optional<std::string> ChooseFileToOpen(QWidget* Parent, std::string_view Filter);
// A name typed without an extension gets the first pattern's, so the question about overwriting names the
// file that will be written.
std::optional<std::string> ChooseFileToSave(QWidget* Parent, std::string_view Filter);

// Answers in place of the user; an empty chooser brings the dialogs back.
using TFileChooser = std::function<std::optional<std::string>(std::string_view Filter)>;
void SetFileChooser(TFileChooser Chooser);

} // namespace Vantrel
