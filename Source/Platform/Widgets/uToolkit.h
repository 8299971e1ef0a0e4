// Joins Qt's event loop to the platform's message loop. Main thread only, except Wake.
#pragma once

#include "uMessages.h"

#include <functional>
#include <memory>
#include <string_view>

class QTranslator;

namespace Vantrel {

// The host makes one after its QApplication and keeps it as long as there are windows. It has Qt's own
// dialogs and buttons speak Chinese, as every window of the library does, where the system has Qt's Chinese
// catalogue.
class TQtToolkit final : public TToolkit {
public:
    TQtToolkit();
    ~TQtToolkit();
    TQtToolkit(const TQtToolkit&) = delete;
    TQtToolkit& operator=(const TQtToolkit&) = delete;

    void Wake() override;
    void ProcessEvents() override;
    void ShowException(const std::exception& Error) override;

private:
    class TPump;
    std::unique_ptr<TPump> FPump;
    std::unique_ptr<QTranslator> FQtTranslation;
};

// Runs a handler that Qt has called. What it throws is shown to the user and never unwinds through Qt.
void RunHandler(const TCall& Handler) noexcept;

// Takes the texts of such exceptions in place of the error box; an empty listener brings the box back.
void SetExceptionListener(std::function<void(std::string_view)> Listener);

} // namespace Vantrel
