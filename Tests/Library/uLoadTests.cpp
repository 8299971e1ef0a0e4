#include "uHostTest.h"
#include "uSimPlugIn.h"

namespace Vantrel {
namespace {

class TLoadTest : public THostTest {
protected:
    TLoadTest() : THostTest({.StartLibrary = false}) {}

    void LoadAndUnloadTwice() {
        const int Threads = ProcessThreadCount();
        for (int Round = 0; Round < 2; ++Round) {
            {
                Sim::TPlugIn PlugIn(Host());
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

} // namespace
} // namespace Vantrel
