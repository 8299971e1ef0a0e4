/*
 * Answers questions about holdings, funds, orders and prices by walking from the host's or the
 * book's objects to a single figure or record. Each link that may be absent is tested on the way,
 * so a gap ends in zero, an empty result or null instead of a failure. Objects that a caller has
 * kept are first exchanged, by name, for those of the current book. NoteOpenEntrusts is the one
 * that also writes: it leaves the futures order numbers on the held basket, where a later re-order
 * reads them.
 */
#include "uPairQueries.h"

#include "uBasisCommon.h"
#include "uBasketIntf.h"
#include "uControllorLog.h"
#include "uHostEntries.h"
#include "uMath.h"
#include "uOrderValue.h"
#include "uPositionIntf.h"

#include <algorithm>

namespace Vantrel::Basis::Queries {
namespace {

constexpr std::string_view ShanghaiMarket = "1";

// The position of each set bit, as decimal text, is the key: bits 0 and 3 look up "0" and "3".
// Kinds without a caption are left out, and the order is that of the bits.
TStrings CaptionsOf(INamedList& List, TPriceKindSet Kinds) {
    TStrings Captions;
    for (std::size_t Kind = 0; Kind < Kinds.size(); ++Kind)
        if (auto Caption = Kinds[Kind] ? List.FindCaption(std::to_string(Kind)) : std::nullopt)
            Captions.push_back(std::move(*Caption));
    return Captions;
}

bool HasMovableStockOrders(IHoldBasket& HoldBasket, TArbSide Direct) {
    return std::ranges::any_of(OpenEntrustsOf(&HoldBasket, Direct), [&](const Ref<IEntrustItem>& Order) {
        return TBasisCommon::GetQuoteStateByCode(Order->GetCode()) != BlockingLimit(Direct);
    });
}

// Writes one order number per line, the form in which the re-order splits the list again.
bool NoteOpenFuturesOrders(IHoldBasket& HoldBasket, TArbSide Direct) {
    std::string CancelList;
    for (const auto& Order : OpenEntrustsOf(HoldBasket.GetFutuHold().Get(), Direct))
        CancelList.append(Order->GetEntrustNo()).append(LineBreak);
    // Returns before the basket is touched, so with no open order a list noted earlier stays as it
    // was.
    if (CancelList.empty())
        return false;
    HoldBasket.SetEntrustInfo(Direct, CancelList);
    return true;
}

} // namespace

std::optional<TFutureFunds> FutureFunds(IFutureBizLogic* Logic) {
    const auto List = Logic ? Logic->GetFundList() : nullptr;
    const auto Records = List ? List->GetRecords() : std::vector<Ref<IFutureFundRecord>>();
    // Keeps a missing record apart from an account whose balances really are 0.
    if (Records.empty())
        return std::nullopt;
    IFutureFundRecord& Funds = *Records.front();
    return TFutureFunds{Funds.GetEnableBalance(), Funds.GetRightsBalance(), Funds.GetBailBalance()};
}

THoldFigures StockHolding(IBusinessLogicIntf* Logic, std::string_view Code) {
    const auto List = Logic ? Logic->GetHoldList() : nullptr;
    const auto Hold = List ? List->FindHold(TBasisCommon::GetExchangeType(Code), Code) : nullptr;
    if (!Hold)
        return {};
    // Fractions are cut off before narrowing, so 100.7 becomes 100.
    return {Narrow<int>(Hold->GetCurrentAmount().Trunc()), Narrow<int>(Hold->GetEnableAmount().Trunc())};
}

THoldFigures ShortPosition(IFutureBizLogic* Logic, std::string_view Code, THedgeType Hedge) {
    const auto List = Logic ? Logic->GetHoldList() : nullptr;
    const auto Hold = List ? List->FindHold(Code, TBuySell::Sell, Hedge) : nullptr;
    return Hold ? THoldFigures{Hold->GetCurrentAmount(), Hold->GetEnableAmount()} : THoldFigures();
}

void PriceLevelTexts(IAccountParam* Account, TStrings& Texts, TPriceKindSet Add, TPriceKindSet Remove) {
    const auto Levels = Account ? Account->GetNamedList(PriceLevelListName) : nullptr;
    if (!Levels)
        return;
    // An empty Add means all captions, whereas an empty Remove takes nothing away.
    for (auto& Caption : Add.none() ? Levels->GetCaptions() : CaptionsOf(*Levels, Add))
        Texts.push_back(std::move(Caption));
    for (const auto& Caption : CaptionsOf(*Levels, Remove))
        if (const auto Found = std::ranges::find(Texts, Caption); Found != Texts.end())
            Texts.erase(Found);
}

std::string GetEntrustTypeFlags(IBasisOtherParamList& Params, TArbSide Direct, std::string_view Market) {
    // Any market other than Shanghai's gets the Shenzhen settings.
    const bool InShanghai = Market == ShanghaiMarket;
    const std::string Type = Direct == TArbSide::Open
                                 ? (InShanghai ? Params.GetSHBuyEntrustType() : Params.GetSZBuyEntrustType())
                                 : (InShanghai ? Params.GetSHSellEntrustType() : Params.GetSZSellEntrustType());
    return Type.empty() ? std::string(LimitEntrustProp) : Type;
}

// The result may be another object than the one passed in, since only the name is matched.
Ref<IHoldBasket> InCurrentBook(IBasisControllor& Controllor, IHoldBasket* HoldBasket) {
    return HoldBasket ? Controllor.GetHoldBasketList()->FindBasket(HoldBasket->GetName()) : nullptr;
}

Ref<IHoldItem> ItemIn(IHoldBasket* HoldBasket, IHoldItem* Item) {
    return HoldBasket && Item ? HoldBasket->GetHoldItem(Item->GetName()) : nullptr;
}

Ref<IHoldItem> InCurrentBook(IBasisControllor& Controllor, IHoldItem* Item) {
    if (!Item)
        return nullptr;
    const auto HoldBasket =
        Controllor.GetHoldBasketList()->FindBasket(Item->IsFutures() ? Item->GetName() : Item->GetFutuCode());
    return ItemIn(HoldBasket.Get(), Item);
}

TETFInfo FindETFInfo(std::string_view Code) {
    auto Manager = TCoreObjectEntry::GetETFManager();
    const TETFInfoRec* Info = Manager ? Manager->GetETFInfo(Code) : nullptr;
    // Info is a raw pointer into the manager's data. Moving the reference into the result keeps
    // the same manager alive for as long as the result is.
    return Info ? TETFInfo(std::move(Manager), Info) : TETFInfo();
}

int HeldAmount(IHoldBasketList& Book, std::string_view Code, bool IsFutures) {
    if (IsFutures) {
        const auto HoldBasket = Book.FindBasket(Code);
        return HoldBasket ? HoldBasket->GetFutuHoldAmount() : 0;
    }
    // A stock may be held against several contracts: 300 in one basket and 200 in another give
    // 500.
    int Sum = 0;
    for (const auto& HoldBasket : Book.GetBaskets())
        if (const auto Item = HoldBasket->GetHoldItem(Code))
            Sum += Item->GetHoldAmount();
    return Sum;
}

int SellableAmount(IHoldBasketList& Book, std::string_view HoldBasketName, std::string_view Code) {
    const auto HoldBasket = Book.FindBasket(HoldBasketName);
    const auto Item = HoldBasket ? HoldBasket->GetHoldItem(Code) : nullptr;
    if (!Item)
        return 0;
    const int Free = Item->GetFreeAmount();
    const int InAccount = Item->GetHoldAmountAccE();
    const int StillToSell = Book.SumEntrustNS(Code);
    ControllorLog("%s %d %d %d", Code, Free, InAccount, StillToSell);
    // Free belongs to the one basket, while the orders still to sell are summed over the book,
    // because all baskets draw on the same account. With 500 free, 600 in the account and 300
    // still to sell, min(500, 300) gives 300.
    return std::min(Free, InAccount - StillToSell);
}

bool HasEntrust(IHoldBasketList& Book, std::string_view Code, std::string_view EntrustNo, bool IsFutures) {
    // Read once, so that every basket is asked about the same day.
    const std::string Date = Book.GetTradeDate();
    const auto HasIt = [&](const Ref<IHoldItem>& Item) {
        return Item && Item->GetItemsByEntrustNO(EntrustNo, Date);
    };
    if (IsFutures) {
        const auto HoldBasket = Book.FindBasket(Code);
        return HoldBasket && HasIt(HoldBasket->GetFutuHold());
    }
    return std::ranges::any_of(Book.GetBaskets(), [&](const Ref<IHoldBasket>& HoldBasket) {
        return HasIt(HoldBasket->GetHoldItem(Code));
    });
}

// An owner that does not offer IEntrustListGet gives the same empty result as one without open
// orders.
std::vector<Ref<IEntrustItem>> OpenEntrustsOf(IInterface* Owner, TArbSide Direct) {
    const auto Source = Supports<IEntrustListGet>(Owner);
    const auto List = Source ? Source->GetOpenEntrusts(Direct) : nullptr;
    return List ? List->GetEntrusts() : std::vector<Ref<IEntrustItem>>();
}

bool NoteOpenEntrusts(IHoldBasket& HoldBasket, TArbSide Direct, TLeg Which) {
    const bool Stocks = HasStocks(Which) && HasMovableStockOrders(HoldBasket, Direct);
    // Worked out before the two are joined. Inside the || below it would be skipped whenever stock
    // orders were found, and the futures cancel list would not be noted.
    const bool Futures = HasFutures(Which) && NoteOpenFuturesOrders(HoldBasket, Direct);
    return Stocks || Futures;
}

Currency SuspendedValue(IBasketExt& Live) {
    Currency Total;
    for (const auto& Member : Live.GetMembersExt()) {
        if (!Member->GetSelected() || Member->GetStatus() != TQuoteState::Suspended)
            continue;
        // Without today's quote, the member stands at the last price that it had.
        const TQuoteRec Quote = Member->GetQuoteRec();
        const Currency PrevClose = TBasisCommon::GetQuotePrice(&Quote, TPriceKind::PrevClose);
        // A previous close of 0 means none is known. 2 multiples of 100 shares with a previous
        // close of 10.5 add 2100; with a close of 0 and a price of 9 they add 1800.
        Total += MultiplesOf(*Member) * Member->GetTradableAmount() *
                 (PrevClose != 0 ? PrevClose : Member->GetPrice());
    }
    return Total;
}

} // namespace Vantrel::Basis::Queries
