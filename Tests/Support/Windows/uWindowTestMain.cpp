/*
 * Runs all tests inside one desktop, which closing the last window does not end.
 */
#include "uWorkstation.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int ArgCount, char** Args) {
    testing::InitGoogleMock(&ArgCount, Args);
    const Vantrel::Sim::TDesktop Desktop(Vantrel::Sim::TScreen::None);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
