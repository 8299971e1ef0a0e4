#include "uDoomedTrader.h"
#include "uFormat.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <unistd.h>

constexpr const char* MemoryFolder = "/dev/shm";

int main(int Count, char** Arguments) {
    using namespace Vantrel;
    if (Count == 4 && Arguments[1] == System::DoomedTraderSwitch)
        return System::DoomedTraderMain(Arguments[2], static_cast<unsigned>(StrToInt(Arguments[3])));
    // Every push of a bond order is a commit. Waiting for a disk would take most of the time and show nothing:
    // what a killed process has written is not lost either way.
    if (access(MemoryFolder, W_OK) == 0)
        setenv("TMPDIR", MemoryFolder, 0);
    testing::InitGoogleMock(&Count, Arguments);
    return RUN_ALL_TESTS();
}
