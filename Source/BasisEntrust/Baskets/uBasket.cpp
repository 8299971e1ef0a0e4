/*
 * Turns quotes into changes of a basket's running market value and fee totals, and adds, removes,
 * imports and exports its members. A quote enters at OnQuota, finds its member through the index
 * and goes on to ApplyQuote, which adds differences only; RemoveItem therefore has to take a
 * leaving member's share out itself. CurrentIndex rebuilds the index when it has gone stale, and
 * lookups go through it under the node lock, which nested calls take again. An import reads and
 * checks its file before it touches the basket, then replaces the members under one hold of the
 * lock.
 */
#include "uBasket.h"

#include "uBasketEnums.h"
#include "uDialogs.h"
#include "uFiles.h"
#include "uFutuFees.h"
#include "uHostEntries.h"
#include "uLogs.h"
#include "uSystemFunc.h"

namespace Vantrel::Basis {
namespace {

// With no dialog to ask through, the answer is no, so faulty lines are not skipped without
// consent.
bool UserAccepts(const std::string& Findings) {
    const auto Prompt = FindDialog<IPromptDialog>();
    return Prompt && Prompt->ShowInfoPrompt(Findings) == TModalResult::Ok;
}

// The file's valid lines once the user has accepted what is wrong with the others; else none.
std::vector<TBasketLine> ReadValidLines(const std::string& FileName, std::string& ErrorText) {
    const TStrings Lines = DecodeBasketFile(ReadFile(FileName));
    // One repeated code rejects the whole file. The message goes out through Inform, and ErrorText
    // stays empty.
    if (const auto Repeated = CheckDuplicateCodes(Lines)) {
        Inform(*Repeated);
        return {};
    }
    const auto Host = TBizContnrEntry::Instance().BizContnrIntf();
    if (!Host)
        throw Exception("The host has no business container to check the codes with");

    TCheckedLines Checked = CheckImportLines(Lines, *Host);
    if (!Checked.Findings.empty()) {
        // Set before the question and kept after a yes, so an import that succeeds can still hand
        // back findings.
        ErrorText = std::string(FindingsHeading) + Checked.Findings;
        if (!UserAccepts(ErrorText))
            return {};
    }
    return std::move(Checked.Valid);
}

} // namespace

// The fee list is reached through GetControllor() because the parameter has been moved into the
// base by then.
TBasket::TBasket(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node, Ref<IBasisControllor> Controllor)
    : TControllorNodeTreeData(std::move(Parser), std::move(Node), std::move(Controllor)),
      FFeeList(FeeListOf(GetControllor()->GetFundAccount().Get())), FSaveGuard(GetParamEntry().GetSaveGuard()) {
}

void TBasket::ShutDown() {
    // Set first: a subscription made from now on sees the flag in GetRegQuota and is closed there,
    // while one that exists already is closed below.
    FShutDown = true;
    // Get rather than Peek: it waits for a subscription that another thread is just making.
    if (IRegQuota* Quotes = FRegQuota.Get([] { return nullptr; }))
        Quotes->Close();
}

Ref<IInterface> TBasket::QueryInterface(const TGuid& Wanted) {
    if (auto Notifier = FNotifier.Query(Wanted))
        return Notifier;
    return TControllorNodeTreeData::QueryInterface(Wanted);
}

void TBasket::Assign(IInterface* Item) {
    const TLockGuard Guard(this);
    TControllorNodeTreeData::Assign(Item);
    // The index and the fee totals belong to the former members, so they must not outlive the
    // assignment.
    ClearItems();
}

Ref<TBasketItem> TBasket::MakeMember(const Ref<IXMLDOMNode>& Node, const TStaleFlag& IndexStale) {
    return Make<TBasketItem>(GetParser(), Node, IndexStale);
}

Ref<INodeData> TBasket::WrapItem(const Ref<IXMLDOMNode>& Node) {
    return MakeMember(Node, FIndex.StaleFlag());
}

// The caller must hold the lock for as long as it uses the returned reference.
TMemberIndex& TBasket::CurrentIndex() {
    if (FIndex.IsStale())
        FIndex.Rebuild(*this, [this](const auto& Node) { return MakeMember(Node, FIndex.StaleFlag()); });
    return FIndex;
}

// Returns a copy, so callers can walk the members and call the host without holding the lock.
TMemberIndex::TMembers TBasket::Members() {
    const TLockGuard Guard(this);
    return CurrentIndex().Members();
}

std::vector<Ref<IBasketItem>> TBasket::GetMembers() {
    const auto All = Members();
    return {All.begin(), All.end()};
}

Ref<IBasketItemEnum> TBasket::GetItemEnumerator() {
    return Make<TBasketItemEnum>(this);
}

Ref<TBasketItem> TBasket::LookupItem(std::string_view Code) {
    const TLockGuard Guard(this);
    return CurrentIndex().Find(Code);
}

Ref<TBasketItem> TBasket::MemberAt(int Index) {
    const TLockGuard Guard(this);
    const auto& All = CurrentIndex().Members();
    // An index of -1 or of the member count itself gives null. Test and access share one hold of
    // the lock, so the basket can't shrink between them.
    return Index >= 0 && Index < std::ssize(All) ? All[static_cast<std::size_t>(Index)] : nullptr;
}

Ref<TBasketItem> TBasket::AppendMember(TXMLAttrs Attrs) {
    const TLockGuard Guard(this);
    // Brought up to date before the new element exists. A rebuild afterwards would already pick
    // that element up, and Append would then enter it a second time.
    TMemberIndex& Index = CurrentIndex();
    auto Member = MakeMember(GetParser()->SetNodeValues(ItemTag(), GetNode().Get(), Attrs, AppendNode),
                             Index.StaleFlag());
    Index.Append(Member);
    return Member;
}

// The element is made with its name, because naming it afterwards would have the whole index rebuilt.
Ref<TBasketItem> TBasket::AddMember(const TBasketLine& Line) {
    const std::string Today = IntToStr(TBasisCommon::ServerDateInt());
    const TXMLAttr Attrs[] = {{NameAttr(), Line.Code}, {TagAttr, Today}};
    const TLockGuard Guard(this);
    auto Member = AppendMember(Attrs);
    Member->SetAmount(Line.Amount);
    Member->SetCodeName(Line.CodeName);
    Member->SetWeightRate(Line.WeightRate);
    Member->SetExchangeType(TBasisCommon::GetExchangeType(Line.Code));
    return Member;
}

Ref<IBasketItem> TBasket::AddItem(std::string_view Code, std::string_view CodeName, int Amount,
                                  Currency WeightRate) {
    auto Member = AddMember({std::string(Code), std::string(CodeName), Amount, WeightRate});
    Member->SaveToNode();
    return Member;
}

void TBasket::RemoveItem(IBasketItem* Item) {
    const auto Element = Supports<IPropNode>(Item);
    const TLockGuard Guard(this);
    // The member is looked up by its element, not its code. A null item, or one that is not in
    // this basket, changes nothing.
    const auto Member = Element ? CurrentIndex().Remove(*Element->GetNode()) : nullptr;
    if (!Member)
        return;
    // Keeps a save from catching the value already reduced while the member is still in the
    // document.
    const auto Whole = KeepFromSaving();
    // From a value of 10,000, a member of 200 at 12.50 leaves 7,500.
    StoreMarketBalance(GetMarketBalance() - Member->GetPrice() * Member->GetAmount());
    CountFees(*Member, true);
    // The qualified name runs TNodeData's own Detach and bypasses any override in the member's
    // class.
    Member->TNodeData::Detach();
    MemberRemoved(*Member);
}

void TBasket::RenameItem(std::string_view OldCode, IBasketItem* Item) {
    const TLockGuard Guard(this);
    // Item is written to its element only if the basket has a member under the old code; a null
    // item is ignored.
    if (Item && CurrentIndex().Find(OldCode))
        Item->SaveToNode();
}

// Leaves the elements and the stored market value alone; Clear empties the node as well.
void TBasket::ClearItems() {
    const TLockGuard Guard(this);
    FBuyFeeTotal = 0;
    FSellFeeTotal = 0;
    FIndex.Clear();
}

void TBasket::Clear() {
    const TLockGuard Guard(this);
    TControllorNodeTreeData::Clear();
    ClearItems();
}

void TBasket::RefreshCodeNames() {
    if (const auto Host = TBizContnrEntry::Instance().BizContnrIntf())
        for (const auto& Member : Members())
            Member->SetCodeName(Host->GetCodeName(Member->GetCode()));
}

// Starts from zero each time: 100 at 10.00 and 200 at 5.50 give 2,100, and an empty basket gives
// 0.
void TBasket::CalcPreMarketBalance() {
    Currency Sum;
    for (const auto& Member : Members())
        Sum += TBasisCommon::GetPriceByCode(Member->GetCode(), TPriceKind::PrevClose) * Member->GetAmount();
    SetPreMarketBalance(Sum);
}

void TBasket::SetMarketBalance(Currency Balance) {
    const TLockGuard Guard(this);
    StoreMarketBalance(Balance);
}

void TBasket::CaclMarketBalance(int Amount, Currency OldPrice, Currency NewPrice) {
    const TLockGuard Guard(this);
    // A changed price adds the difference alone: 100 shares going from 10.00 to 10.50 add 50.
    // Equal prices add the full value, so 10.00 and 10.00 add 1,000.
    AddToMarketBalance((OldPrice == NewPrice ? NewPrice : NewPrice - OldPrice) * Amount);
}

void TBasket::AddToMarketBalance(Currency Difference) {
    const Currency Balance = GetMarketBalance() + Difference;
    StoreMarketBalance(Balance);
    DebugLogFmt(GetClassName(), "CaclMarketBalance: MarketBalance=%s", Balance);
}

Ref<IRegQuota> TBasket::GetRegQuota() {
    return FRegQuota.Get([this] {
        auto Quotes = CreateRegQuota(TDeliveryMode::Direct);
        // ShutDown may have come first. The subscription is then returned closed and without a
        // handler.
        if (FShutDown)
            Quotes->Close();
        else
            Quotes->SetOnQuota(Delegate<&TBasket::OnQuota>(this));
        return Quotes;
    });
}

void TBasket::OnQuota(const TQuoteRec& Rec) {
    if (Rec.HasState == 0)
        return;
    const TLockGuard Guard(this);
    // A standard exception is logged here rather than thrown into the host's thread, and costs
    // only this quote.
    try {
        // A late quote for a code that has left the basket finds no member and is dropped.
        if (TBasketItem* Member = CurrentIndex().Find(Rec.Key.CodeText()))
            ApplyQuote(*Member, Rec);
    } catch (const std::exception& Error) {
        DebugLogFmt(GetClassName(), "OnQuota: ACode: %s 异常: %s", Rec.Key.CodeText(), Error.what());
    }
}

void TBasket::CountFees(TBasketItem& Item, bool Leaving) {
    const auto [Buy, Sell] = Item.TakeFeeChange(Leaving);
    // Reading and storing are two separate steps, so only the node lock keeps two changes from
    // overwriting each other.
    FBuyFeeTotal = FBuyFeeTotal.Get() + Buy;
    FSellFeeTotal = FSellFeeTotal.Get() + Sell;
}

void TBasket::ApplyQuote(TBasketItem& Item, const TQuoteRec& Rec) {
    // Held to the end, so that fees, market value and member price reach a file together.
    const auto Whole = KeepFromSaving();
    const TQuoteEffect Effect = Item.TakeQuote(Rec, FFeeList.Get());
    FBuyFeeTotal = FBuyFeeTotal.Get() + Effect.BuyFeeDiff;
    FSellFeeTotal = FSellFeeTotal.Get() + Effect.SellFeeDiff;

    if (const Currency PriceDiff = Effect.NewPrice - Effect.OldPrice; PriceDiff != 0) {
        if (IsDebugLogOn())
            DebugLogFmt(
                GetClassName(), "OnQuota: Code=%s MarketBalance=%s Amount=%d PriceDiff=%s BalanceDiff=%s",
                Rec.Key.CodeText(), GetMarketBalance(), Effect.Amount, PriceDiff, PriceDiff * Effect.Amount);
        // 300 shares going from 10.00 to 10.20 add 60.
        AddToMarketBalance(PriceDiff * Effect.Amount);
    }
    // Must come before UpdateItemPrice, since this hook expects the member to have its old price
    // still.
    CanNotify(Item, Effect.LastPrice);
    UpdateItemPrice(Item, Effect.NewPrice);
}

// The market value is in the document already. A file that held it without the price behind it would count the
// member twice after a restart.
bool TBasket::UpdateItemPrice(TBasketItem& Item, Currency NewPrice) {
    if (Item.GetPrice() == NewPrice)
        return false;
    Item.StorePrice(NewPrice);
    return true;
}

bool TBasket::ImportFromFile(const std::string& FileName, std::string& ErrorText, bool OtherFormat) {
    ErrorText.clear();
    if (OtherFormat)
        return false;

    std::vector<TBasketLine> Lines;
    try {
        Lines = ReadValidLines(FileName, ErrorText);
    } catch (const Exception& Error) {
        ErrorText = Error.what();
    }
    // A read error, a repeated code, a refusal and a file without valid lines all end here, with
    // the members untouched.
    if (Lines.empty())
        return false;
    ReplaceMembers(Lines);
    return true;
}

void TBasket::ReplaceMembers(const std::vector<TBasketLine>& Lines) {
    // Called before the lock is taken: the host may wait for a quote under way, and that quote
    // waits for the lock.
    GetRegQuota()->UnRegAll(true);
    const TLockGuard Guard(this);
    const auto Whole = KeepFromSaving();
    Clear();
    // The file holds the stocks alone: the basket's cash stays, and its value starts from it again.
    SetMarketBalance(GetBasketBalance());
    // Lines with neither an amount nor a weight are skipped.
    for (const TBasketLine& Line : Lines)
        if (Line.Amount > 0 || Line.WeightRate > 0)
            AddMember(Line)->SaveToNode();
}

bool TBasket::ExportToFile(const std::string& FileName, bool OtherFormat) {
    if (OtherFormat)
        return true;

    std::vector<TBasketLine> Lines;
    for (const auto& Member : Members())
        Lines.push_back(
            {Member->GetCode(), Member->GetCodeName(), Member->GetAmount(), Member->GetWeightRate()});
    try {
        WriteFile(FileName, EncodeBasketFile(Lines));
        return true;
    } catch (const EOSError& Error) {
        // Only EOSError becomes a false result; other exceptions go on to the caller.
        DebugLog(GetClassName(), Error.what());
        return false;
    }
}

} // namespace Vantrel::Basis
