// Runs a test's body once for each of a range of seeds.
#pragma once

#include "uApplication.h"
#include "uFormat.h"
#include "uText.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Vantrel::System {

// TEST_SEEDS, such as "17" or "1-500", takes the place of the usual range. A failure names its seed, and the
// last line printed names the seed that crashed or hangs. A long range needs a longer --timeout of ctest.
template <class TBody>
void ForEachSeed(std::string_view Usual, TBody Body) {
    const std::string Chosen = GetEnvironmentVariable("TEST_SEEDS");
    const TStrings Ends = Split(Chosen.empty() ? Usual : Chosen, '-');
    const int First = StrToIntDef(Ends.front(), -1);
    const int Last = StrToIntDef(Ends.back(), -1);
    ASSERT_TRUE(Ends.size() <= 2 && 0 <= First && First <= Last) << "TEST_SEEDS is no range: " << Chosen;

    for (int Seed = First; Seed <= Last; ++Seed) {
        SCOPED_TRACE(Format("TEST_SEEDS=%d", Seed));
        std::printf("seed %d\n", Seed);
        std::fflush(stdout);
        EXPECT_NO_THROW(Body(static_cast<unsigned>(Seed)));
    }
}

} // namespace Vantrel::System
