/*
 * Tests the list that keeps a controllor for each pair of futures and stock account: how it is
 * made and registered, how the current account finds its partner, and what a release leaves
 * behind. Settings belong to the pair's element in Basis.xml, so they outlive the controllor.
 * Where the partner is in doubt the list asks a dialog, which the fixture replaces by one with a
 * prepared answer and a count of its calls.
 */
#include "uBasisTest.h"
#include "uErrors.h"
#include "uSimExchange.h"

namespace Vantrel::Basis {
namespace {

using Sim::FuturesAccountID;
using Sim::StockAccountID;
using testing::ElementsAre;
using testing::HasSubstr;

// Answers at once with what the test has set. An empty Answer, the initial state, acts as a user
// who chooses nothing.
class TAccountDialog final : public TInterfacedObject, public virtual IAccountDialog {
public:
    std::optional<TAccountPair> ChooseAccounts() override {
        ++Shown;
        return Answer;
    }

    std::optional<TAccountPair> Answer;
    int Shown = 0;
};

class TRegistryTest : public TBasisTest {
protected:
    // Dialog is declared last but exists already, since members are initialised before the
    // constructor's body runs.
    TRegistryTest() { RegisterDialog(Dialog); }

    void AddFutures(const std::string& ID, const std::string& KindText = {}) {
        Exchange().AddAccount({.ID = ID, .Kind = TAccountKind::Futures, .KindText = KindText});
    }
    Ref<IXMLParser> Document() { return Services().ParamFiles().Open("Basis.xml"); }
    // Counts in the parameter document and not in the list, to show what registering has written.
    int AccountElements() { return Document()->NodeCount("Account", Document()->GetRootNode().Get()); }

    const Ref<TAccountDialog> Dialog = Make<TAccountDialog>();
};

TEST_F(TRegistryTest, KeepsOneControllorAndOneElementForEachPair) {
    // Both kinds of quotes and path syntax: the ID has to be matched as plain text, or a lookup
    // would break or hit another account's element.
    const std::string Odd = "a'b\"] | //*[@x=\"";
    AddFutures(Odd);
    const auto List = GetBasisCList();
    const auto Usual = List->GetControllor(FuturesAccountID, StockAccountID);
    const auto Other = List->GetControllor(Odd, StockAccountID);
    EXPECT_NE(Other, Usual);
    // IDs are compared without regard to case.
    EXPECT_EQ(List->GetControllor(UpperCase(Odd), StockAccountID), Other);
    Other->GetOtherParamList()->SetWaitTime(1234);

    List->ReleaseControllor(Other.Get());
    const auto Again = List->GetControllor(Odd, StockAccountID);
    // Other is still referenced, so a new object cannot have its address and the comparison is
    // conclusive.
    EXPECT_NE(Again, Other);
    EXPECT_EQ(Again->GetFutureAccountID(), Odd);
    EXPECT_EQ(Again->GetOtherParamList()->GetWaitTime(), 1234);
    EXPECT_EQ(Usual->GetOtherParamList()->GetWaitTime(), 1000);
    EXPECT_EQ(AccountElements(), 2);
}

TEST_F(TRegistryTest, RegistersNothingWithoutTheFileOrTheFuturesAccount) {
    // Returns a callable, since the matcher has to make the call itself to catch the exception. ID
    // is captured by value because the parameter is gone by then.
    const auto Making = [](std::string ID) {
        return [ID] { GetBasisCList()->GetControllor(ID, StockAccountID); };
    };
    Loader().SetOffered(HostExport::DLLParser, false);
    EXPECT_THAT(Making(FuturesAccountID), testing::ThrowsMessage<Exception>(HasSubstr("Basis.xml")));
    Loader().SetOffered(HostExport::DLLParser, true);
    EXPECT_THAT(Making("nobody"), testing::ThrowsMessage<Exception>(HasSubstr("nobody")));
    // Neither failure has left an element behind, and the next line shows that neither stands in
    // the way of a later success.
    EXPECT_EQ(AccountElements(), 0);
    EXPECT_NO_THROW(Making(FuturesAccountID)());
}

TEST_F(TRegistryTest, PairsTheCurrentAccountWithItsOnlyPartner) {
    // Neither added account counts as a partner, one for its kind and one for being logged out, so
    // a single futures account remains.
    AddFutures("660002", "GYH");
    AddFutures("660003");
    Exchange().Account("660003").SetLoggedIn(false);
    const auto List = GetBasisCList();
    for (const auto& Current : {StockAccountID, FuturesAccountID}) {
        Exchange().SetCurrentAccount(Current);
        const auto Chosen = List->GetCurControllor();
        ASSERT_TRUE(Chosen);
        EXPECT_TRUE(Chosen->IsSameAccount(FuturesAccountID, StockAccountID));
        EXPECT_TRUE(Chosen->GetMonitor());
        // Released so that the second round, which starts from the other account of the pair, has
        // to find its partner anew.
        List->ReleaseControllor(Chosen.Get());
    }
    EXPECT_EQ(Dialog->Shown, 0);
}

TEST_F(TRegistryTest, AsksWhenThePartnerIsNotClear) {
    const auto List = GetBasisCList();
    AddFutures("660002");
    // Two futures accounts are possible now, so the dialog is shown, and its empty answer gives no
    // controllor.
    EXPECT_FALSE(List->GetCurControllor());
    Dialog->Answer = {"660002", StockAccountID};
    EXPECT_EQ(List->GetCurControllor()->GetFutureAccountID(), "660002");

    Dialog->Answer.reset();
    Exchange().FuturesAccount().SetLoggedIn(false);
    Exchange().Account("660002").SetLoggedIn(false);
    EXPECT_FALSE(List->SelectCurControllor());
    EXPECT_EQ(Dialog->Shown, 3);

    // In this mode a message takes the dialog's place, so the count stays at 3.
    Exchange().StockAccount().SetLoginMode(TLoginMode::HostOnly);
    EXPECT_FALSE(List->SelectCurControllor());
    EXPECT_EQ(Dialog->Shown, 3);
    EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("请登录期货账户"));
    // Failed selections leave the earlier choice in force, even with its futures account logged
    // out.
    EXPECT_EQ(List->GetCurControllor()->GetFutureAccountID(), "660002");
}

TEST_F(TRegistryTest, AReleasedControllorLeavesTheHostAndStaysSafeToCall) {
    // This reference keeps the object alive beyond its release, so that it can still be called.
    const Ref<IBasisControllor> Released = &Controllor();
    const auto Basket = LoadLive(TArbSide::Open, {{"600001", 100}});
    // Together with the live basket this puts the controllor to use first, so that the zero counts
    // after the release mean something.
    const auto Mode = Released->GetTradeModeList()->AddMode("基金");
    Mode->SetOpenUseETFSS(true);
    Mode->GetETFList()->AddETF(Market().ETFs().front().Code);
    Released->InitTemplateETFInfo(Mode.Get());

    GetBasisCList()->ReleaseControllor(Released.Get());
    EXPECT_EQ(Services().Quotes().RegistrationCount(), 0);
    for (auto* Account : {&Exchange().StockAccount(), &Exchange().FuturesAccount()}) {
        EXPECT_EQ(Account->HandlerCount(), 0);
        EXPECT_EQ(Account->SubscriberCount(TDataKind::Entrusts), 0);
    }
    // A released controllor answers in three ways: an exception, a null or false. A caller has to
    // be ready for each.
    EXPECT_THROW(Released->GetHoldBasketList(), Exception);
    EXPECT_FALSE(Released->GetStockLogic());
    EXPECT_FALSE(Released->CheckQuote(TArbSide::Open, true));
    // The basket that the test still holds keeps its member.
    EXPECT_EQ(Basket->GetCodeCount(), 1);
}

} // namespace
} // namespace Vantrel::Basis
