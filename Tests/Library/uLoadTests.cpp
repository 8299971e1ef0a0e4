/*
 * Loads the plug-in and unloads it again, checking that no library, thread or quote registration
 * stays behind, with and without the host's libraries.
 */
#include "uHostTest.h"
#include "uSimPlugIn.h"

namespace Vantrel {
namespace {

class TLoadTest : public THostTest {
protected:
    TLoadTest() : THostTest({.StartLibrary = false}) {}

    void LoadAndUnloadTwice() {
        const int Threads = ProcessThreadCount();
        // A second round shows whether the library can start again after a full clean-up.
        for (int Round = 0; Round < 2; ++Round) {
            {
                Sim::TPlugIn PlugIn(Host());
                // A mangled C++ name must not be found, so inner functions stay hidden behind the
                // exports.
                EXPECT_FALSE(PlugIn.Module().FindExport("_ZN7Vantrel16StartModuleFrameEv"));
                auto* Clear = PlugIn.Module().Find(TExport<void()>{"ClearSingletons"});
                ASSERT_TRUE(Clear);
                Clear(); // and once more when the plug-in is unloaded
            }
            EXPECT_FALSE(FindLoadedLibrary(Sim::TPlugIn::DefaultFileName()));
            EXPECT_TRUE(WaitUntil([&] { return ProcessThreadCount() == Threads; }));
            EXPECT_EQ(Services().Quotes().RegistrationCount(), 0);
        }
    }
};

TEST_F(TLoadTest, LeavesNothingBehind) {
    LoadAndUnloadTwice();
}

TEST_F(TLoadTest, NeedsNoHostLibrary) {
    Loader().SetAllOffered(false);
    LoadAndUnloadTwice();
}

TEST_F(TLoadTest, ADatabaseEngineInTheHomeWinsOverTheSystems) {
    const std::string Own = Home() + "dll/libsqlite3.so.0";
    ForceDirectories(ExtractFilePath(Own));
    WriteFile(Own, ReadFile(SYSTEM_SQLITE));

    Sim::TPlugIn PlugIn(Host());
    const auto Engine = FindLoadedLibrary(Own);
    ASSERT_TRUE(Engine);
    // The copy holds the same code as the system's engine, so comparing addresses tells which one
    // the plug-in is bound to.
    EXPECT_EQ(PlugIn.Module().FindExport("sqlite3_open_v2"), Engine->FindExport("sqlite3_open_v2"));
    EXPECT_FALSE(FindLoadedLibrary(SYSTEM_SQLITE));
}

} // namespace
} // namespace Vantrel
