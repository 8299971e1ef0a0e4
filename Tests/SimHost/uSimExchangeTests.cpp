#include "uSimExchangeFixture.h"

namespace Vantrel::Sim {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(TExchangeTest, AnOrderWalksTheBookRestsFillsWhenTheBookMovesAndIsCancelled) {
    TPushLog Pushes(*Stocks());
    Exchange().SetCash(StockAccountID, 20'000);
    const int No = Buy(1000, 10.02_cur);
    EXPECT_EQ(Exchange().Order(No).Balance, 3003 + 2004);
    EXPECT_EQ(Exchange().Money(StockAccountID).Reserved, 5010);

    // The same book again offers nothing new; a better one fills the order at its own price.
    SetStockBook({{10.01_cur, 300}, {10.02_cur, 200}});
    EXPECT_EQ(Exchange().Order(No).Filled, 500);
    SetStockBook({{10.01_cur, 100}, {10.03_cur, 900}});
    EXPECT_TRUE(Withdraw(No));
    EXPECT_FALSE(Withdraw(No));
    Settle();

    EXPECT_THAT(Pushes.Take(), ElementsAre("1 0/0", "2 0/0", "7 300/0", "7 500/0", "7 600/0", "5 600/400"));
    // 6009 for the shares, the least commission once, and 600 x 0.0006 for the transfer.
    EXPECT_EQ(Stocks()->GetFundList()->GetRecords().at(0)->GetEnableBalance(), 20'000 - 6009 - 5.36_cur);
    const auto Holding = Stocks()->GetHoldList()->FindHold("1", Stock);
    EXPECT_EQ(Holding->GetCurrentAmount(), 600);
    EXPECT_EQ(Holding->GetEnableAmount(), 0);
    EXPECT_EQ(Holding->GetStockAccount(), Stocks()->GetHolderList()->FindStockAccount("1"));
}

} // namespace
} // namespace Vantrel::Sim
