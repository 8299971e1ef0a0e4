/*
 * Checks that the exchange's ledger survives restarts, new days, torn files, damage and a missing
 * folder. Orders or payments go in, the journal is reopened by Restart or by a second TLedger, and
 * the balances are compared. The fixture collects debug output in Reports, which is how a test
 * sees whether the ledger complained.
 */
#include "uSimExchangeFixture.h"

#include "uApplication.h"

namespace Vantrel::Sim {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TLedgerTest : public TExchangeTest {
protected:
    TLedgerTest() {
        SetDebugOutput([this](std::string_view Line) {
            Reports.Update([Line](TStrings& Lines) { Lines.emplace_back(Line); });
        });
    }
    // The hook captures this, so it is taken out before Reports is destroyed.
    ~TLedgerTest() override { SetDebugOutput({}); }

    std::string FileName() const { return Home() + std::string(TExchange::LedgerFileName); }

    TGuarded<TStrings> Reports;
};

TEST_F(TLedgerTest, ARestartFindsTheDaysOrdersPushesThemAgainAndGoesOnFillingThem) {
    const int No = Buy(1000, 10.01_cur);
    ASSERT_TRUE(Futures()->Entrust({Contract, 2, 3500, TBuySell::Sell}));
    const TMoney Before = Exchange().Money(StockAccountID);

    Restart();
    EXPECT_EQ(Exchange().Money(StockAccountID).Cash, Before.Cash);
    // 300 of the 1000 shares filled at once; the other 700 at 10.01 tie up 7007.
    EXPECT_EQ(Exchange().Money(StockAccountID).Reserved, 7007);
    EXPECT_EQ(Exchange().Money(FuturesAccountID).Margin, 252'000);

    TPushLog First(*Stocks());
    TPushLog Second(*Stocks());
    Settle();
    EXPECT_THAT(Second.Take(), ElementsAre("list 1"));
    Stocks()->RefreshData(TradedDataKinds);
    SetStockBook({{10, 700}});
    EXPECT_THAT(First.Take(), ElementsAre("list 1", "list 1", "8 1000/0"));
    // The futures order took the number after No, and the restart carries the count on.
    EXPECT_EQ(Buy(100, 10), No + 2);
}

TEST_F(TLedgerTest, ANewDayLapsesOpenOrdersFreesTheSharesAndNumbersAfresh) {
    const int No = Buy(1000, 10.01_cur);
    Clock::SetNow(Clock::Now().AddDays(1));
    EXPECT_EQ(Stocks()->GetEntrustList()->GetCount(), 0);
    ASSERT_TRUE(Send({Stock, TBuySell::Sell, 100, 10}));
    EXPECT_EQ(Exchange().LastOrder().No, No);

    Restart(StartDate().AddDays(2));
    EXPECT_EQ(Exchange().Totals({.Side = TBuySell::Buy}).Cancelled, 700);
    EXPECT_EQ(Exchange().Money(StockAccountID).Reserved, 0);
    // 300 were bought on the first day and 100 sold on the second.
    EXPECT_EQ(Exchange().Holdings(StockAccountID).at(0).Free(), 200);
}

TEST_F(TLedgerTest, AFileCutOffAnywhereHoldsWholeCallsAndCanBeWrittenOn) {
    const std::size_t Before = ReadFile(FileName()).size();
    Buy(400, 10.02_cur);
    const std::size_t AfterFirst = ReadFile(FileName()).size();
    Buy(100, 10.02_cur);
    const std::string Whole = ReadFile(FileName());

    // Around the end of every line, and in its middle.
    const std::string Cut = Home() + "Cut.journal";
    for (std::size_t End = Whole.find('\n', Before); End != std::string::npos;
         End = Whole.find('\n', End + 1)) {
        // Cuts inside a line, just before its line break and just after it. The 400 shares may
        // appear only once the whole first call is there, and the 500 only with the last byte of
        // the file.
        for (const std::size_t Size : {End - 3, End, End + 1}) {
            DeleteFile(Cut);
            AppendToFile(Cut, Whole.substr(0, Size));
            TLedger Killed(Cut);
            // Writing onto the cut file must not fuse with the torn tail, or the payment would be
            // lost on reopening.
            Killed.Pay("other", 1);
            Killed.Commit();

            const TLedger Reopened(Cut);
            const THolding* Held = Reopened.FindHolding(StockAccountID, Stock, TBuySell::Buy, {});
            EXPECT_EQ(Held ? Held->Amount : 0, Size == Whole.size() ? 500
                                               : Size >= AfterFirst ? 400
                                                                    : 0)
                << Size;
            EXPECT_EQ(Reopened.MoneyOf("other").Cash, 1) << Size;
        }
    }
    EXPECT_THAT(Reports.Get(), testing::IsEmpty());
}

TEST_F(TLedgerTest, ADamagedFileIsReportedAndKept) {
    Buy(100, 10.01_cur);
    Restart({}, [&] { AppendToFile(FileName(), "fill\t4711\t1\t1\t0\n\n"); });
    EXPECT_THAT(Reports.Get(), ElementsAre(HasSubstr("damaged")));
    EXPECT_THAT(ReadFile(FileName() + ".damaged"), HasSubstr("4711"));
    // The damaged file was set aside, so this start finds a readable one and adds no second
    // report.
    Restart();
    EXPECT_EQ(Exchange().Held(Stock), 100);
    EXPECT_EQ(Reports.Get().size(), 1U);
}

TEST_F(TLedgerTest, AFileThatCannotBeWrittenIsReportedOnceAndCatchesUp) {
    const std::string Folder = Home() + "Later/";
    TLedger Ledger(Folder + "Ledger.journal");
    for (int Payment = 0; Payment < 3; ++Payment) {
        // Two commits fail for want of the folder but give one report; the third then writes all
        // three payments, 30 in total.
        if (Payment == 2)
            ForceDirectories(Folder);
        Ledger.Pay(StockAccountID, 10);
        Ledger.Commit();
    }
    EXPECT_THAT(Reports.Get(), ElementsAre(HasSubstr("not being saved")));
    EXPECT_EQ(TLedger(Folder + "Ledger.journal").MoneyOf(StockAccountID).Cash, 30);
}

} // namespace
} // namespace Vantrel::Sim
