/*
 * Checks how the program's command line is parsed or refused, and that a home folder has one
 * holder at a time.
 */
#include "uSimCommandLine.h"
#include "uSimHome.h"

#include <gmock/gmock.h>

namespace Vantrel::Sim {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(CommandLine, ReadsEveryOption) {
    // The value of --home keeps its equals sign because it is an argument of its own, while --date
    // is split at its sign.
    const TCommandLine Line =
        ParseCommandLine({"--home", "a=b", "--date=20240229", "--seed", "7", "--debug-log"});
    EXPECT_EQ(Line.Host.Home, "a=b");
    EXPECT_EQ(Line.Host.Date, EncodeDate(2024, 2, 29));
    EXPECT_EQ(Line.Host.Seed, 7U);
    EXPECT_TRUE(Line.Host.DebugLog);
    EXPECT_THAT(ParseCommandLine({}).Host.Home, testing::StartsWith(UserDataPath()));
}

TEST(CommandLine, NamesWhatIsWrong) {
    // The first word of each line is the one the message must name. 2023 has no 29 February, and
    // an option is not accepted as the value of another.
    for (const char* Line : {"--colour", "stray", "--home", "--home --help", "--date 20230229",
                             "--date 18990101", "--seed -1", "--seed x", "--demo --home x"}) {
        const TStrings Arguments = Split(Line, ' ');
        EXPECT_THAT([&] { ParseCommandLine(Arguments); }, ThrowsMessage<EUsageError>(HasSubstr(Arguments[0])));
    }
}

TEST(HomeClaim, IsRefusedWhileAnotherHoldsItAndForAFile) {
    const TTempFolder Folder;
    const std::string Home = Folder.Path() + "new/home";
    {
        const THomeClaim First(Home);
        EXPECT_THAT([&] { THomeClaim{Home}; }, ThrowsMessage<EOSError>(HasSubstr("another simhost")));
    }
    EXPECT_NO_THROW(THomeClaim{Home});
    WriteFile(Folder.Path() + "file", "");
    EXPECT_THROW(THomeClaim{Folder.Path() + "file"}, EOSError);
}

} // namespace
} // namespace Vantrel::Sim
