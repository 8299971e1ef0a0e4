// Text that the dialogs put into their edits. An edit's length limit is for typing: a name from the host or a
// figure of a stored basket may be longer, and is shown whole, so that it comes back as it was. Main thread
// only.
#pragma once

#include <string_view>

class QLineEdit;

namespace Vantrel::Basis {

// Raises the edit's limit where the text is longer.
void SetWholeText(QLineEdit* Edit, std::string_view Text);

} // namespace Vantrel::Basis
