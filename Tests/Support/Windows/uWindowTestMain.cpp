#include "uToolkit.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int ArgCount, char** Args) {
    testing::InitGoogleMock(&ArgCount, Args);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The off-screen display remarks on every call that needs a window manager.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& Text) {
        if (!Text.startsWith("This plugin does not support") && !Text.contains("XDG_RUNTIME_DIR"))
            fprintf(stderr, "%s\n", qPrintable(Text));
    });
    const QApplication Application(ArgCount, Args);
    QApplication::setQuitOnLastWindowClosed(false);
    Vantrel::TQtToolkit Toolkit;
    return RUN_ALL_TESTS();
}
