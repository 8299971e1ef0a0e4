/*
 * Keeps one controller for each pair of a futures and a stock account, and remembers which is
 * current. Selecting takes the pair from the host's accounts or the login dialog, then looks its
 * controller up or makes one on the pair's element in the settings file. The list's lock covers
 * lookup, creation, release and shutdown, while the current controller has a guard of its own.
 * After shutdown no new controller can be made.
 */
#include "uBasisCList.h"

#include "uBasisControllor.h"
#include "uContnrs.h"
#include "uDialogs.h"
#include "uHostAccounts.h"
#include "uHostEntries.h"
#include "uPropAccess.h"
#include "uSystemFunc.h"

namespace Vantrel::Basis {
namespace {

constexpr std::string_view FileName = "Basis.xml";
constexpr std::string_view AccountTag = "Account";

// Matches on both IDs, so one account used in two pairs has two elements. A pair not yet in the
// file gets a new element carrying both attributes, which the next call then finds.
Ref<IXMLDOMNode> ForceAccountNode(IXMLParser& Parser, IXMLDOMNode& Root, std::string_view FutureID,
                                  std::string_view FundID) {
    const std::string XPath = Format("%s[(@%s = %s) and (@%s = %s)]", AccountTag, FutureAttr,
                                     XPathLiteral(FutureID), FundAttr, XPathLiteral(FundID));
    if (auto Node = Parser.SelectNode(XPath, &Root, FirstNode))
        return Node;
    const TXMLAttr Attrs[] = {{FutureAttr, FutureID}, {FundAttr, FundID}};
    return Parser.SetNodeValues(AccountTag, &Root, Attrs, AppendNode);
}

// Without an account manager the count is 0 and the result is empty.
TStrings LoggedInAccounts(TAccountKind Kind) {
    TStrings IDs;
    const auto Manager = GetCoreObjectEntry().AccountMngIntf();
    for (int Index = 0, Count = Manager ? Manager->GetCount() : 0; Index < Count; ++Index) {
        const auto Account = Manager->GetAccount(Index);
        if (Account && CanBePaired(*Account) && KindOf(*Account) == Kind)
            IDs.push_back(Account->GetAccountID());
    }
    return IDs;
}

bool LogsInThroughHostOnly(IAccount& Account) {
    const auto Policy = Account.GetLoginPolicy();
    return Account.GetConnection() && Policy && Policy->GetMode() == TLoginMode::HostOnly;
}

std::optional<TAccountPair> ShowAccountLogin() {
    const auto Dialog = FindDialog<IAccountDialog>();
    return Dialog ? Dialog->ChooseAccounts() : std::nullopt;
}

std::optional<TAccountPair> ChoosePair() {
    const auto Current = CurrentHostAccount();
    if (!Current)
        return ShowAccountLogin();

    // The current account fixes one side and the other kind is searched for its partner. With
    // futures account F current, a single stock account S gives {F, S} without asking; two stock
    // accounts lead to the dialog.
    const bool HasFutures = KindOf(*Current) == TAccountKind::Futures;
    const TStrings Partners = LoggedInAccounts(HasFutures ? TAccountKind::Stock : TAccountKind::Futures);
    if (Partners.size() == 1)
        return HasFutures ? TAccountPair{Current->GetAccountID(), Partners.front()}
                          : TAccountPair{Partners.front(), Current->GetAccountID()};
    // The login dialog is skipped here: the user is told which kind to log in, and the selection
    // ends without a pair.
    if (Partners.empty() && LogsInThroughHostOnly(*Current)) {
        Inform(HasFutures ? "请登录股票账户" : "请登录期货账户");
        return std::nullopt;
    }
    return ShowAccountLogin();
}

class TBasisCList final : public TContnrObjList<TBasisControllor>, public virtual IBasisCList {
public:
    static constexpr std::string_view ClassName = "TBasisCList";

    Ref<IBasisControllor> GetControllor(std::string_view FutureID, std::string_view FundID) override;
    Ref<IBasisControllor> GetCurControllor() override;
    void SetCurControllor(Ref<IBasisControllor> Controllor) override { FCurrent.Set(std::move(Controllor)); }
    bool SelectCurControllor() override;
    void ReleaseControllor(IBasisControllor* Controllor) override;
    std::string GetXMLFileName() override { return std::string(FileName); }

private:
    void ShutDown() override;

    Ref<TBasisControllor> FindPair(std::string_view FutureID, std::string_view FundID) const {
        return FindIf([&](const auto& Known) { return Known->IsSameAccount(FutureID, FundID); });
    }
    Ref<TBasisControllor> CreateControllor(std::string_view FutureID, std::string_view FundID);

    TGuarded<Ref<IBasisControllor>> FCurrent;
    // Under the list's lock.
    Ref<IXMLParser> FParser;
    bool FEnded = false;
};

// The lock spans the lookup and the Add, so two threads asking for one pair get the same
// controller. If creation throws, nothing is added.
Ref<IBasisControllor> TBasisCList::GetControllor(std::string_view FutureID, std::string_view FundID) {
    const auto Locked = LockList();
    auto Controllor = FindPair(FutureID, FundID);
    if (!Controllor) {
        Controllor = CreateControllor(FutureID, FundID);
        Add(Controllor);
    }
    return Controllor;
}

// Call with the list locked. Every check comes before ForceAccountNode, so a refused request
// leaves no new element behind. Only the futures account has to be known to the host at this
// point.
Ref<TBasisControllor> TBasisCList::CreateControllor(std::string_view FutureID, std::string_view FundID) {
    if (FEnded)
        throw EControllorError("The library has stopped");
    // Opened for the first controller and shared by all later ones; when the host returns none,
    // the next request tries again.
    if (!FParser)
        FParser = GetParamEntry().DLLParser(GetXMLFileName());
    const auto Root = FParser ? FParser->GetRootNode() : nullptr;
    if (!Root)
        throw EControllorError(Format("The host cannot open \"%s\"", FileName));
    if (!FindHostAccount(FutureID, TAccountKind::Futures))
        throw EControllorError(Format("The host has no futures account \"%s\"", FutureID));
    return TBasisControllor::Create(FParser, ForceAccountNode(*FParser, *Root, FutureID, FundID));
}

// Still null when the user chooses no pair, so callers must check.
Ref<IBasisControllor> TBasisCList::GetCurControllor() {
    if (!FCurrent.Get())
        SelectCurControllor();
    return FCurrent.Get();
}

// On false, or when GetControllor throws, the previous current controller stays in place.
bool TBasisCList::SelectCurControllor() {
    const auto Pair = ChoosePair();
    if (!Pair)
        return false;
    const auto Controllor = GetControllor(Pair->FutureID, Pair->FundID);
    FCurrent.Set(Controllor);
    // Asking binds an account that has been logged in since the controller was made.
    Controllor->GetFutureLogic();
    Controllor->GetStockLogic();
    return true;
}

void TBasisCList::ReleaseControllor(IBasisControllor* Controllor) {
    if (!Controllor)
        return;
    // The argument serves only for its IDs; what is ended is the list's own controller for that
    // pair.
    const std::string FutureID = Controllor->GetFutureAccountID();
    const std::string FundID = Controllor->GetFundAccountID();

    const auto Locked = LockList();
    const auto Known = FindPair(FutureID, FundID);
    if (!Known)
        return;
    // Cleared before the controller is shut down, so that GetCurControllor does not hand out one
    // that is ending.
    if (const auto Current = FCurrent.Get(); Current && Current->IsSameAccount(FutureID, FundID))
        FCurrent.Set(nullptr);
    Known->ShutDown();
    Remove(Known);
}

void TBasisCList::ShutDown() {
    const auto Locked = LockList();
    // Set under the lock that creation also holds, so a request that waited for it throws instead
    // of adding a controller to the emptied list.
    FEnded = true;
    FCurrent.Set(nullptr);
    for (const auto& Controllor : Clear())
        Controllor->ShutDown();
    // Dropped last, since the controllers were created with this parser and are shut down first.
    FParser = nullptr;
}

} // namespace

Ref<IBasisCList> GetBasisCList() {
    return &TSingleton::Instance<TBasisCList>();
}

} // namespace Vantrel::Basis
