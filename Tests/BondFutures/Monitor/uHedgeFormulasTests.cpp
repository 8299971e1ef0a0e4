#include "uErrors.h"
#include "uHedgeFormulas.h"

#include <gtest/gtest.h>

namespace Vantrel::Bond {
namespace {

TEST(HedgeFormulas, CountByPointValueAndPositionForATarget) {
    EXPECT_EQ(ContractPointValue(0.07, 1.0), 700);
    EXPECT_EQ(ContractPointValue(0.045, 0.958), 469.7286_cur);
    EXPECT_EQ(HedgeCountByPointValue(50'000, 700), 71.4286_cur);
    EXPECT_EQ(TargetDurationPosition(7, 5, 50'000, 700), 28.5714_cur);
    // -1/3 is rounded before it is multiplied.
    EXPECT_EQ(TargetDurationPosition(2, 3, 70'000, 700), -33.33_cur);
}

TEST(HedgeFormulas, CountByDuration) {
    EXPECT_EQ(ContractsForAmount(1'000'000, 98.5_cur, 1), 1.0152_cur);
    // As many as the point-value method gives for a million yuan of the CTD itself.
    EXPECT_EQ(ContractsForAmount(1'000'000, 100.765_cur, 0.9869), 0.9794_cur);
    EXPECT_EQ(HedgeCountByDuration(4.8_cur, 4.5_cur, 100), 106.67_cur);
}

TEST(HedgeFormulas, MissingFiguresFail) {
    EXPECT_THROW(ContractPointValue(0.07, 0), EMathError);
    EXPECT_THROW(HedgeCountByPointValue(1, 0), EMathError);
    EXPECT_THROW(ContractsForAmount(1, 0, 1), EMathError);
    EXPECT_THROW(HedgeCountByDuration(1, 0, 1), EMathError);
    EXPECT_THROW(TargetDurationPosition(7, 0, 1, 1), EMathError);
}

} // namespace
} // namespace Vantrel::Bond
