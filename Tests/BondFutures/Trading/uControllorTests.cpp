// The registry, and a controller's dealings with its accounts and the host.
#include "uDBModule.h"
#include "uDialogs.h"
#include "uSystemConst.h"
#include "uTradingTest.h"

namespace Vantrel::Bond {
namespace {

// Drives the registry and its controllers through release, library restart, freed accounts and
// absent host libraries, on a simulated exchange. A test places or rests orders, breaks one thing,
// lets the exchange fill what is left and mostly ends with Differences(), which must be empty.
// Controllor() is called afresh after each release or restart, because a reference kept from
// before still names the old controller.
class TControllorTest : public TTradingTest {};

class TScriptedAccountDialog : public TInterfacedObject, public virtual IAccountDialog {
public:
    std::optional<TAccountPair> ChooseAccounts() override { return Answer; }

    // While this is empty, SelectCurControllor answers false and the earlier choice stays current.
    std::optional<TAccountPair> Answer;
};

TEST_F(TControllorTest, TheRegistryKeepsOneControllerAPairAndTheTradersChoice) {
    const auto Registry = VantrelCList();
    const auto Dialog = Make<TScriptedAccountDialog>();
    RegisterDialog(Dialog);
    Dialog->Answer = TAccountPair{"Fa", "Sa"};
    ASSERT_TRUE(Registry->SelectCurControllor());
    // The pair is asked for in other letter case than it was chosen in and must still give the
    // same object, which the last check compares by identity.
    const auto Chosen = Registry->GetControllor("FA", "sa");
    Dialog->Answer.reset();
    EXPECT_FALSE(Registry->SelectCurControllor());
    // Neither a null nor the controller of another pair, here one sharing the first account, may
    // end the current choice.
    Registry->ReleaseControllor(nullptr);
    Registry->ReleaseControllor(Registry->GetControllor("Fa", "Sb").Get());
    EXPECT_EQ(Registry->GetCurControllor(), Chosen);

    // The host knows neither of its accounts.
    Registry->ReleaseControllor(Chosen.Get());
    EXPECT_FALSE(Registry->GetCurControllor());
    // Chosen still holds the old object, so the successor cannot reuse its address and the
    // inequality proves a new one. The basis number belongs to the pair and carries over.
    const auto Successor = Registry->GetControllor("fa", "Sa");
    EXPECT_NE(Successor, Chosen);
    EXPECT_EQ(Successor->GetBasisNo(), Chosen->GetBasisNo());
}

TEST_F(TControllorTest, AReleasedControllerWorksOnAndStillEndsWithTheLibrary) {
    const auto Held = Controllor();
    const auto Record = Pair();
    VantrelCList()->ReleaseControllor(Held.Get());
    ASSERT_TRUE(Held->DoBondEntrust(Record->GetArbNo(), BondCode, Open, TakingPrices(Open), 1000));
    Settle();
    EXPECT_EQ(Record->GetStockArbHold(), 1000);

    StopLibrary();
    // Held is still referenced here, so a sum of zero shows that the stop itself ended the
    // subscriptions, not the controller's destruction.
    for (Sim::TAccount* Account : {&Exchange().StockAccount(), &Exchange().FuturesAccount()})
        EXPECT_EQ(Account->SubscriberCount(TDataKind::Entrusts) +
                      Account->SubscriberCount(TDataKind::Holdings) + Account->HandlerCount(),
                  0);
}

TEST_F(TControllorTest, AReleasedControllerAndItsSuccessorPlaceARemainderOnlyOnce) {
    auto Released = Controllor();
    RestPair(1000, 2);
    ASSERT_TRUE(Released->CancelEntrust(ArbNo(), Open));
    Settle();
    VantrelCList()->ReleaseControllor(Released.Get());

    ASSERT_TRUE(Controllor()->ReEntrust(ArbNo(), Open, {}));
    // The successor has just placed the remainder, so the released controller must find nothing
    // left to place.
    EXPECT_FALSE(Released->ReEntrust(ArbNo(), Open, {}));
    Released->RefreshFunds(0);
    Settle();
    Released = nullptr;
    Exchange().FillAll();
    EXPECT_THAT(Differences(), IsEmpty());

    // The remainder has been filled by now, and a fresh start must not find it owed again.
    RestartLibrary();
    EXPECT_FALSE(Controllor()->ReEntrust(ArbNo(), Open, {}));
}

TEST_F(TControllorTest, AFreedAccountStopsTheTradingUntilItLogsInAgain) {
    const auto [Bond, Futures] = RestPair(1000, 2);
    Exchange().FreeAccount(Sim::FuturesAccountID);
    EXPECT_FALSE(Controllor()->GetFutuAccount());
    EXPECT_FALSE(TradePair(Open, 1000, 2));
    // These two are the resting pair's own orders.
    EXPECT_EQ(Exchange().Orders().size(), 2U) << "no bond is bought without its hedge";
    Exchange().FreeAccount(Sim::StockAccountID);
    EXPECT_FALSE(Controllor()->CancelEntrust(ArbNo(), Open));
    Controllor()->RefreshFunds(0);
    // Both accounts are gone while 100 of the 1000 bonds and one of the two lots fill, so the
    // books can catch up only after the logins below.
    Exchange().Fill(Bond, 100);
    Exchange().Fill(Futures, 1);
    Settle();

    Exchange().AddAccount({.ID = Sim::StockAccountID});
    Exchange().AddAccount({.ID = Sim::FuturesAccountID, .Kind = TAccountKind::Futures});
    Controllor()->RefreshFunds(0);
    EXPECT_THAT(Differences(), IsEmpty());
    Exchange().FillAll();
    EXPECT_THAT(Differences(), IsEmpty());
}

// The host lets an account go while the bond leg is on its way, and the fills come before the login.
TEST_F(TControllorTest, AnAccountFreedDuringAPairOrderLosesNoFill) {
    for (const auto& [ID, Kind] : {std::pair(Sim::FuturesAccountID, TAccountKind::Futures),
                                   {Sim::StockAccountID, TAccountKind::Stock}}) {
        SCOPED_TRACE(ID);
        // The account goes from within the call that sends the bond leg, before the pair order has
        // returned.
        Exchange().OnBatchEntrust.Set(
            [&, ID = std::string(ID)](IDataList2529&) { Exchange().FreeAccount(ID); });
        // The answer is left unchecked, as only the agreement of books and ledger counts here.
        TradePair(Open, 1000, 1);
        Exchange().OnBatchEntrust.Set({});
        Exchange().FillAll();
        Settle();
        Exchange().AddAccount({.ID = std::string(ID), .Kind = Kind});
        Controllor()->RefreshFunds(0);
        Settle();
        EXPECT_THAT(Differences(), IsEmpty());
    }
}

TEST_F(TControllorTest, ARemainderWaitingToBePlacedAgainEndsWithTheLibrary) {
    RestPair(1000, 2);
    ASSERT_TRUE(Controllor()->CancelAndReEntrust(ArbNo(), Open, TakingPrices(Open)));
    Settle();
    // Counted once the cancels have settled, so any further order would be the re-order still
    // waiting.
    const std::size_t Placed = Exchange().Orders().size();
    RestartLibrary();
    Pass(4000, 500);
    EXPECT_EQ(Exchange().Orders().size(), Placed);
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(TControllorTest, RefreshesTheSidesAskedForAndReadsTheRiskLimit) {
    struct TCounter {
        void OnPush(TChangeKind, IInterface*) { Pushes.Add(1); }
        TRelaxed<int> Pushes;
        // Declared after Pushes and therefore destroyed before it, so the gate never outlives the
        // counter its callback adds to.
        TCallGate Gate;
    } Stock, Futures;
    Controllor()->AddStockNotify(TDataKind::Funds, this, Stock.Gate.Bind<&TCounter::OnPush>(&Stock));
    ASSERT_TRUE(
        Controllor()->AddFutuNotify(TDataKind::Funds, this, Futures.Gate.Bind<&TCounter::OnPush>(&Futures)));
    EXPECT_FALSE(Controllor()->AddFutuNotify(TDataKind::Holders, this, {}));

    // The counts add up over the rounds: 8 refreshes the futures side alone (0, 1), 2 the stock
    // side alone (1, 1), and 0 both (2, 2).
    for (const auto& [Flags, StockPushes, FuturesPushes] : {std::tuple(8, 0, 1), {2, 1, 1}, {0, 2, 2}}) {
        Controllor()->RefreshFunds(static_cast<std::uint8_t>(Flags));
        Settle();
        EXPECT_EQ(std::tuple(Stock.Pushes.Get(), Futures.Pushes.Get()), std::tuple(StockPushes, FuturesPushes));
    }

    EXPECT_EQ(Controllor()->GetMaxRiskRatio(), 0);
    // The limit read 0 before this setting existed; the next call must see the new value, so it
    // cannot be kept from the first reading.
    Exchange().FuturesAccount().SetValue(MaxRiskRatioSetting, "62.5");
    EXPECT_EQ(Controllor()->GetMaxRiskRatio(), 62.5_cur);
}

TEST_F(TControllorTest, AMissingHostLibraryCostsAtMostTheOrder) {
    Exchange().SetFillMode(TFillMode::Whole);
    // The flag tells whether a pair order is still accepted without that library.
    for (const auto& [Library, Trades] : {std::pair(HostLibrary::Futures, true),
                                          {HostLibrary::Debug, true},
                                          {HostLibrary::SysAPIs, true},
                                          {HostLibrary::CoreObjects, false},
                                          {HostLibrary::BizContnr, false}}) {
        Loader().SetOffered(Library, false);
        // The restart makes the library start without the one just withdrawn.
        RestartLibrary();
        EXPECT_EQ(TradePair(Open, 1000, 1).Accepted, Trades) << Library;
        // Orders fill whole at once or are not accepted, so there is nothing to cancel in either
        // case.
        EXPECT_FALSE(Controllor()->CancelEntrust(ArbNo(), Open));
        Controllor()->RefreshFunds(0);
        EXPECT_THAT(Differences(), IsEmpty()) << Library;
        // Offered again before the next round, so that each round lacks exactly one library.
        Loader().SetOffered(Library, true);
    }
}

TEST_F(TControllorTest, ADamagedFileGivesNoController) {
    WriteFile(GetSystemConst().ParamPath() + "DataNew.vx", "not a database");
    // The failure must reach the caller as an exception and also leave the file's name in the log.
    EXPECT_THROW(Controllor(), EDatabaseError);
    EXPECT_TRUE(Logged("DataNew.vx"));
}

} // namespace
} // namespace Vantrel::Bond
