// A held basket's members, storage, quotes and life.
#include "uHoldBasket.h"

#include "uCodeTables.h"
#include "uHoldBasketList.h"
#include "uLogs.h"
#include "uSystemFunc.h"

#include <algorithm>

namespace Vantrel::Basis {

namespace {

// ReadElement, NoteChanges and WriteElement all walk this table, so a field of THoldBasketFields
// that is not listed here is neither loaded nor saved.
constexpr TStoredAttr<THoldBasketFields> BasketAttrs[] = {
    {"Name", &THoldBasketFields::Name},
    {"CodeName", &THoldBasketFields::CodeName},
    {"CreateDate", &THoldBasketFields::CreateDate},
    {"FutuValue", &THoldBasketFields::FutuValue},
    {"SpotValue", &THoldBasketFields::SpotValue},
    {"SpotProfit", &THoldBasketFields::SpotProfit},
    {"FutuProfit", &THoldBasketFields::FutuProfit},
    {"SpotProfitF", &THoldBasketFields::SpotProfitF},
    {"FutuProfitF", &THoldBasketFields::FutuProfitF},
    {"OFutuBalance", &THoldBasketFields::OFutuBalance},
    {"OSpotBalance", &THoldBasketFields::OSpotBalance},
    {"CFutuBalance", &THoldBasketFields::CFutuBalance},
    {"CSpotBalance", &THoldBasketFields::CSpotBalance},
    {"OFutuDealAmount", &THoldBasketFields::OFutuDealAmount},
    {"CFutuDealAmount", &THoldBasketFields::CFutuDealAmount},
    {"ExtensionList", &THoldBasketFields::ExtensionList},
    {"DFOWEntrustInfo", &THoldBasketFields::DFOWEntrustInfo},
    {"DFCWEntrustInfo", &THoldBasketFields::DFCWEntrustInfo},
};

// The day's figures have a table and change marks of their own but sit on the same node as
// BasketAttrs, so an attribute name must not occur in both tables.
constexpr TStoredAttr<THoldBasketDay> DayAttrs[] = {
    {"TJEntrustList", &THoldBasketDay::TJEntrustList},
    {"DFOpenBalance", &THoldBasketDay::DFOpenBalance},
    {"DSOpenBalance", &THoldBasketDay::DSOpenBalance},
    {"DFCloseBalance", &THoldBasketDay::DFCloseBalance},
    {"DSCloseBalance", &THoldBasketDay::DSCloseBalance},
    {"DOFutuDealAmount", &THoldBasketDay::DOFutuDealAmount},
    {"DCFutuDealAmount", &THoldBasketDay::DCFutuDealAmount},
    {"DFOpenFare", &THoldBasketDay::DFOpenFare},
    {"DSOpenFare", &THoldBasketDay::DSOpenFare},
    {"DFCloseFare", &THoldBasketDay::DFCloseFare},
    {"DSCloseFare", &THoldBasketDay::DSCloseFare},
};

// The unnamed basket shares its lock with no other.
std::shared_ptr<TBookScope> ScopeOfBasket(IXMLParser& Parser, IXMLDOMNode& Element) {
    // The name is read straight from the element because the scope is an argument of the base
    // constructor, which runs before FFields is loaded.
    const std::string Name = Parser.GetNodeValue("@Name", &Element, {});
    return std::make_shared<TBookScope>((Name.empty() ? TSystemFunc::NewGUIDString() : Name) + ".THoldBasket");
}

} // namespace

THoldBasket::THoldBasket(THoldBasketList& Book, const Ref<IXMLDOMNode>& Element)
    : TBookNode(Book, Element, ScopeOfBasket(*Book.GetParser(), *Element)), FBook(Book),
      FQuotes(CreateRegQuota(TDeliveryMode::Direct)) {}

// Picks up the futures leg and the arbitrage records only where their elements exist already.
// Otherwise FutuLeg and GetArbInfoList create them on first demand, so loading a basket adds
// neither to it.
void THoldBasket::AfterConstruction() {
    TBookNode::AfterConstruction();
    if (const auto Element = GetParser()->SelectNode(FutuHoldNodeName, GetNode().Get(), FirstNode))
        FFutuLeg = Make<THoldFutuItem>(*this, Element);
    if (const auto Element = GetParser()->SelectNode(ArbInfoNodeName, GetNode().Get(), FirstNode))
        FArbInfos = Make<TBasisArbInfoList>(*this, Element);
    FQuotes->SetOnQuota(FGate.Bind<&THoldBasket::OnQuotaData>(this));
    // Others announce through the notifier too, and the quotes follow their notices as well.
    if (IChangeNotifyEx* Notifier = FNotifier.Get())
        Notifier->AddOnChange(this, FGate.Bind<&THoldBasket::OnNotify>(this));
}

void THoldBasket::Start() {
    GetCodeName();
    RegisterQuotes();
}

// The gate closes first, which turns RegisterQuotes into a no-op, so a late refresh cannot
// register codes again while the quotes are being closed. The scope closes last; from then on
// FutuLeg and GetArbInfoList create nothing and return what is there, possibly null.
void THoldBasket::ShutDown() {
    FGate.Close();
    FQuotes->Close();
    for (TWaitableTimer& Timer : FDealChecks)
        Timer.Close();
    if (IChangeNotifyEx* Notifier = FNotifier.Get())
        Notifier->RemoveOnChange(this, FGate.Bind<&THoldBasket::OnNotify>(this));
    Scope().Close();
}

// The leg and the records live in fields of their own beside the members, so they are released
// separately. Each field is emptied before its object is released, so nothing called from that
// release finds the object through the basket.
void THoldBasket::Release() {
    const auto Guard = Locked();
    TBookNode::Release();
    if (const auto Leg = std::exchange(FFutuLeg, nullptr))
        Leg->Release();
    if (const auto Records = std::exchange(FArbInfos, nullptr))
        Records->Release();
    FFollowUps.clear();
}

void THoldBasket::ReadElement() {
    LoadAttrs(*this, BasketAttrs, FFields);
    LoadAttrs(*this, DayAttrs, FDay);
}

void THoldBasket::NoteChanges() {
    FChanges.Note(BasketAttrs, FFields);
    FDayChanges.Note(DayAttrs, FDay);
}

void THoldBasket::WriteElement() {
    FChanges.Save(*this, BasketAttrs);
    FDayChanges.Save(*this, DayAttrs);
}

void THoldBasket::ForgetWritten() {
    FChanges.MarkAll();
    FDayChanges.MarkAll();
}

// A reload may bring back an empty CodeName, so the name is looked up again.
void THoldBasket::LoadFromNode() {
    Reload();
    GetCodeName();
}

// The contract is searched for only while CodeName is empty, and a name once found goes through
// Change to be stored with the basket. If no contract is found the result stays empty and the next
// call tries again.
std::string THoldBasket::GetCodeName() {
    const auto Guard = Locked();
    if (FFields.CodeName.empty())
        if (const auto Contract = FindContract(Controllor(), FFields.Name))
            Change(FFields.CodeName, Contract->GetContractName());
    return FFields.CodeName;
}

Ref<IEntrustListGet> THoldBasket::GetEntrustListGet() {
    return Make<TEntrustListGet>(*this, TEntrustListGet::TLevel::Basket);
}

Ref<IInterface> THoldBasket::QueryInterface(const TGuid& Wanted) {
    if (auto Notifier = FNotifier.Query(Wanted))
        return Notifier;
    return TBookNode::QueryInterface(Wanted);
}

// Members

Ref<TBookNode> THoldBasket::MakeMember(const Ref<IXMLDOMNode>& Element) {
    // Members made here are stocks. The futures leg comes from its own FutuHold element and never
    // passes through this method.
    return Make<THoldItem>(*this, Element);
}

Ref<INodeItemEnum<IHoldItem>> THoldBasket::GetHoldEnumerator() {
    return Make<TItemEnum<IHoldItem>>(GetHoldItems());
}

// The basket's Name is also the code of its futures contract. Asking for that code goes to
// FutuLeg, so this lookup can add the leg to the book.
Ref<THoldItem> THoldBasket::FindByCode(std::string_view Code) {
    const auto Guard = Locked();
    return IsSameText(Code, FFields.Name) ? FutuLeg() : FindStock(Code);
}

// Puts the leg first, creating it if need be. ClearAll works from the back and so removes it last.
std::vector<Ref<THoldItem>> THoldBasket::AllItems() {
    auto Items = Members<THoldItem>();
    if (auto Leg = FutuLeg())
        Items.insert(Items.begin(), std::move(Leg));
    return Items;
}

// The lock covers both the check and the creation, so two callers cannot each append a leg.
Ref<THoldItem> THoldBasket::FutuLeg() {
    const auto Guard = Locked();
    if (FFutuLeg || Scope().IsClosed())
        return FFutuLeg;
    const TBookEdit Edit(Scope());
    if (const auto Element = AppendElement(FutuHoldNodeName, FFields.Name, TBasisCommon::ServerDateInt())) {
        FFutuLeg = Make<THoldFutuItem>(*this, Element);
        FFutuLeg->SetCName(GetCodeName());
    }
    return FFutuLeg;
}

Ref<IHoldItem> THoldBasket::GetFutuHold() {
    if (auto Known = Read(FFutuLeg))
        return Known;
    auto Leg = FutuLeg();
    // Must follow FutuLeg, since RegisterQuotes asks for the contract's quotes only when the leg
    // exists.
    RegisterQuotes();
    return Leg;
}

Ref<IBasisArbInfoList> THoldBasket::GetArbInfoList() {
    const auto Guard = Locked();
    if (!FArbInfos && !Scope().IsClosed())
        FArbInfos = Make<TBasisArbInfoList>(*this, GetParser()->ForcePath(ArbInfoNodeName, GetNode().Get()));
    return FArbInfos;
}

Ref<IHoldItem> THoldBasket::AddHoldItem(std::string_view Code, std::string_view CName,
                                        std::string_view StockAccount, std::string_view ExchangeType) {
    // FindOrAddItem opens no edit itself; this one spans the adding of the item and the settings
    // that follow it.
    const TBookEdit Edit(Scope());
    return FindOrAddItem(Code, CName, StockAccount, ExchangeType);
}

Ref<THoldItem> THoldBasket::FindOrAddItem(std::string_view Code, std::string_view CName,
                                          std::string_view StockAccount, std::string_view ExchangeType) {
    // A known item is returned as it is, and the other arguments are ignored. The basket's own
    // Name yields the futures leg, not a new stock.
    if (auto Known = FindByCode(Code))
        return Known;
    auto Item = AddMember<THoldItem>(Code, TBasisCommon::ServerDateInt());
    if (Item) {
        Item->SetCName(CName);
        Item->SetStockAccount(StockAccount);
        Item->SetExchangeType(ExchangeType);
        Item->SetFutuCode(FFields.Name);
    }
    return Item;
}

bool THoldBasket::RemoveHoldItem(IHoldItem* Item) {
    const auto Own = Supports<THoldItem>(Item);
    // Each basket makes its own scope object, so comparing addresses turns down an item that
    // belongs to another basket.
    return Own && &Own->Scope() == &Scope() && RemoveMember(*Own);
}

// Takes the member out first and touches quotes and totals only if that succeeded. Raises no
// notice itself; RemoveEmptyItems and ClearAll do so after their locked part.
bool THoldBasket::RemoveMember(TBookNode& Member) {
    const TBookEdit Edit(Scope());
    const auto Item = Supports<THoldItem>(&Member);
    if (!TBookNode::RemoveMember(Member))
        return false;
    if (!Item) {
        // A member that is no hold item is the list of arbitrage records, which GetArbInfoList can
        // make anew later.
        FArbInfos = nullptr;
        return true;
    }
    FQuotes->UnReg(Item->GetName());
    if (Item->IsFutures())
        FFutuLeg = nullptr;
    // The basket's totals include the item, so its share is taken off: a stock worth 120000 with a
    // ProfitF of 3000 passes -120000 and -3000.
    ChangeValue(Item->IsFutures(), -Item->GetValue(), -Item->GetProfitF());
    return true;
}

void THoldBasket::RemoveEmptyItems() {
    // The test and the removal share one lock, so an item cannot fill up in between. The lock is
    // gone again when the notice is raised, and Items still holds the reference that keeps the
    // removed item alive for it.
    const auto RemoveIfEmpty = [&](THoldItem& Item) {
        const auto Guard = Locked();
        return Item.IsEmpty() && RemoveMember(Item);
    };
    for (auto Items = Members<THoldItem>(); !Items.empty(); Items.pop_back())
        if (RemoveIfEmpty(*Items.back()))
            NotifyChange(TChangeKind::Deleted, Items.back().Get());
}

void THoldBasket::ClearArbInfos() {
    const auto Records = Read(FArbInfos);
    // Counts down so that a record leaving the list does not shift those still to come: three
    // records are visited as 2, 1, 0. Without a list the start is -1 and nothing runs. Both
    // notices precede Detach, while the record is still in its place.
    for (int Index = Records ? Records->GetCount() - 1 : -1; Index >= 0; --Index) {
        if (const auto Record = Records->GetArbInfoAt(Index)) {
            Records->NotifyChange(TChangeKind::Deleted, Record.Get());
            NotifyChange(TChangeKind::Deleted, Record.Get());
            Record->Detach();
        }
    }
}

void THoldBasket::ClearAll() {
    ClearArbInfos();
    {
        // The edit ends with this block, before the quotes are committed and the notice goes out.
        // ResetValues comes after the removals because each of them still changes the totals.
        const TBookEdit Edit(Scope());
        for (auto Items = AllItems(); !Items.empty(); Items.pop_back())
            RemoveMember(*Items.back());
        FFields.DFOWEntrustInfo.clear();
        FFields.DFCWEntrustInfo.clear();
        ResetValues();
    }
    FQuotes->CommitReg();
    NotifyChange(TChangeKind::Deleted, this);
}

// A stock that has been sold out keeps its item, which holds nothing and awaits nothing.
bool THoldBasket::IsEmpty() {
    const auto Guard = Locked();
    return std::ranges::all_of(Members<THoldItem>(),
                               [](const Ref<THoldItem>& Item) { return Item->IsEmpty(); }) &&
           (!FFutuLeg || FFutuLeg->IsEmpty());
}

bool THoldBasket::HoldsStocks() {
    const auto Guard = Locked();
    return std::ranges::any_of(Members<THoldItem>(),
                               [](const Ref<THoldItem>& Item) { return Item->GetHoldAmount() > 0; });
}

bool THoldBasket::StocksPriced() {
    const auto Guard = Locked();
    return std::ranges::none_of(Members<THoldItem>(), [](const Ref<THoldItem>& Item) {
        return Item->GetHoldAmount() > 0 && Item->GetLPrice() == 0;
    });
}

int THoldBasket::GetSelectedCount() {
    return NodeCount(Format("%s[(@%s = \"%s\") or not(@%1:s)]", HoldNodeName, SelectedAttr, BoolToStr(true)));
}

// Notices and quotes

void THoldBasket::NotifyChange(TChangeKind Kind, IInterface* Item) {
    FNotifier.Notify(Kind, Item);
}

// An item that is removed gives up its quotes there and then.
void THoldBasket::OnNotify(TChangeKind Kind, IInterface* Item) {
    if (Kind == TChangeKind::Added) {
        if (const auto Added = Supports<IHoldItem>(Item))
            FQuotes->Reg(Added->GetName(), Added->IsFutures() ? FUTURES_MARKET : STOCK_MARKET, true);
    } else if (Kind == TChangeKind::Refresh) {
        {
            const auto Guard = Locked();
            Currency Value;
            for (const auto& Stock : Members<THoldItem>())
                Value += Stock->GetValue();
            ChangeValue(false, Value - FFields.SpotValue, 0);
        }
        RegisterQuotes();
    }
}

void THoldBasket::RegisterQuotes() {
    if (FGate.IsClosed())
        return;
    TStrings Codes;
    for (const auto& Stock : Members<THoldItem>())
        Codes.push_back(Stock->GetName());
    const bool NewStocks = FQuotes->RegList(Codes, STOCK_MARKET, false);
    const bool NewContract = Read(FFutuLeg) && FQuotes->Reg(GetName(), FUTURES_MARKET, false);
    if (NewStocks || NewContract)
        FQuotes->CommitReg();
}

// Only the futures leg raises a notice: hundreds of stocks would flood the subscribers.
void THoldBasket::OnQuotaData(const TQuoteRec& Quote) {
    const std::string_view Code = Quote.Key.CodeText();
    std::optional<TStopwatch> Stopwatch;
    if (IsDebugLogOn()) {
        Stopwatch.emplace();
        DebugLogFmt(GetClassName(), "OnQuotaData begin %s", Code);
    }
    try {
        const auto Item = IsFuturesKind(Quote.Key.Kind) ? Read(FFutuLeg) : FindStock(Code);
        if (Item && Item->TakeQuote(Quote) && Item->IsFutures())
            NotifyChange(TChangeKind::Quote, Item.Get());
    } catch (const std::exception& Error) {
        DebugLogFmt(GetClassName(), "OnQuotaData: ACode: %s 异常: %s", Code, Error.what());
    }
    if (Stopwatch)
        DebugLogFmt(GetClassName(), "OnQuotaData end 用时=%d", Stopwatch->ElapsedMs());
}

} // namespace Vantrel::Basis
