// The fixture of every test that needs a host. A derived fixture's members end before the library does.
//
//     class TBookTest : public THostTest {};
//     TEST_F(TBookTest, FollowsQuotes) {
//         SendQuote(Quote("600001").Last(10.25_cur));
//         Pass(5000);
//         EXPECT_TRUE(Logged("连接异常"));
//     }
#pragma once

#include "uHostRig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Vantrel {

using Sim::Quote;

class THostTest : public testing::Test, public THostRig {
protected:
    explicit THostTest(const TRigOptions& Options = {}) : THostRig(Options) {}
};

} // namespace Vantrel
