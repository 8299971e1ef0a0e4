/*
 * Turns planned or unfinished stock trades into packages of orders; nothing is sent here. A
 * package comes from the trading entry, a TPackageWriter adds the orders, and a TStockPricer sets
 * price and order type for basket members and for rests. AddMembers works from the live basket and
 * may split large amounts, while PrepareRests works from held items and orders what is still
 * wanted. When no package can be had, the answer is null.
 */
#include "uOrderPackages.h"

#include "uBasisCommon.h"
#include "uBasketIntf.h"
#include "uCodeTables.h"
#include "uControllorLog.h"
#include "uHostEntries.h"
#include "uOrderPrice.h"
#include "uPairQueries.h"
#include "uPositionIntf.h"
#include "uSystemFunc.h"

#include <algorithm>
#include <random>

namespace Vantrel::Basis::Packages {
namespace {

constexpr TBuySell StockSideOf(TArbSide Direct) {
    return Direct == TArbSide::Open ? TBuySell::Buy : TBuySell::Sell;
}

// Only a sale may be of an odd lot.
int OrderableAmount(int Amount, TArbSide Direct) {
    // With lots of 100, a purchase of 250 becomes 300, while a sale of 250 stays as it is.
    return Direct == TArbSide::Open ? TBasisCommon::RoundLot(Amount, true) : Amount;
}

Ref<IDataList2529> NewBatch() {
    auto Package = TTradingEntry::DataByIDAs<IDataList2529>();
    if (Package)
        Package->SetBatchFlag(true);
    return Package;
}

// Adds orders to a package. What depends on the market alone is looked up once.
class TPackageWriter {
public:
    TPackageWriter(IBasisControllor& Controllor, IDataList2529& Package)
        : FControllor(Controllor), FPackage(Package) {}

    // Answers the new item, so that a caller can add to it what the terms do not carry, as
    // AddMembers does with the covered amount.
    Ref<IEntrustPackItem> Add(const TOrderTerms& Terms) {
        // The first order of a market inserts an empty entry and fills it; later orders of that
        // market find it filled and do not ask the controller again.
        const auto [Holder, IsNew] = FHolders.try_emplace(Terms.Market);
        if (IsNew)
            Holder->second = FControllor.GetStockAccountValue(Terms.Market);

        auto Item = FPackage.NewItem();
        Item->SetStockCode(Terms.Code);
        Item->SetStockName(Terms.Name);
        Item->SetEntrustAmount(Terms.Amount);
        Item->SetExchangeType(Terms.Market);
        Item->SetStockAccount(Holder->second);
        Item->SetEntrustBs(DirectionChar(Terms.Side));
        Item->SetEntrustPrice(Terms.Price);
        Item->SetEntrustProp(Terms.EntrustProp);
        return Item;
    }

private:
    IBasisControllor& FControllor;
    IDataList2529& FPackage;
    TTextMap<std::string> FHolders;
};

// Prices the orders of one package.
class TStockPricer {
public:
    TStockPricer(IBasisControllor& Controllor, TArbSide Direct, const TPriceLevelRec& Prices)
        : FControllor(Controllor), FDirect(Direct), FPrices(Prices), FRatios(Controllor.GetTradeParam()) {}

    void AtMarket(TOrderTerms& Terms) {
        // The market alone is enough as the key, because a pricer serves a single direction.
        const auto [Type, IsNew] = FMarketTypes.try_emplace(Terms.Market);
        if (IsNew)
            Type->second =
                Queries::GetEntrustTypeFlags(*FControllor.GetOtherParamList(), FDirect, Terms.Market);
        Terms.Price = MarketOrderPrice;
        Terms.EntrustProp = Type->second;
    }

    // Picks the price from the quote by level, side and amount, so Terms must have its code, side
    // and amount set before the call. The offset is applied on top only when asked for.
    void AtLevel(TOrderTerms& Terms, const TQuoteRec& Quote, bool WithOffset) const {
        const TPriceUnit Unit = TBasisCommon::GetPriceUnit(Terms.Code);
        const Currency Level = TBasisCommon::GetFillPrice(&Quote, FPrices.BondLevel, FRatios,
                                                          Terms.Side == TBuySell::Sell, Terms.Amount, Unit);
        Terms.Price = WithOffset ? AdjustBondPrice(FDirect, &Quote, Unit, FPrices, Level) : Level;
        Terms.EntrustProp = LimitEntrustProp;
    }

private:
    IBasisControllor& FControllor;
    const TArbSide FDirect;
    const TPriceLevelRec FPrices;
    const TLevelRatios FRatios;
    TTextMap<std::string> FMarketTypes;
};

// Hides a large amount in several orders of uneven size.
class TSplitter {
public:
    // Without a trade mode both figures stay 0, and amounts are then never split.
    TSplitter(IBasisTradeModeItem* Mode, TArbSide Direct) : FInLots(Direct == TArbSide::Open) {
        if (!Mode)
            return;
        const bool Closes = Direct == TArbSide::Close;
        FStartAmount = Closes ? Mode->GetCloseStartAmount() : Mode->GetOpenStartAmount();
        FPieces = Closes ? Mode->GetCloseSplitAmount() : Mode->GetOpenSplitAmount();
    }

    // Each piece lies between two thirds of the average and the average, but the last, which is the rest. One
    // that comes to nothing is left out.
    std::vector<int> SplitEntrustAmount(int Amount) {
        // At least two pieces are needed, which also rules out a division by zero. An amount
        // smaller than the number of pieces would give an average of 0 and a range from 0 to -1,
        // which the distribution does not allow.
        if (FStartAmount == 0 || FPieces < 2 || Amount <= FStartAmount || Amount < FPieces)
            return {Amount};
        const int Average = Amount / FPieces;
        // For 10000 in 4 pieces the average is 2500 and each draw lies between 1666 and 2499. In
        // lots of 100 a purchase draws pieces of 1600 to 2400, so the last one gets between 2800
        // and 5200.
        std::uniform_int_distribution<int> Size(2 * Average / 3, Average - 1);
        std::vector<int> Pieces;
        for (int Count = 1; Count < FPieces; ++Count) {
            const int Drawn = Size(FRandom);
            if (const int Piece = FInLots ? TBasisCommon::RoundLot(Drawn, false) : Drawn; Piece > 0) {
                Pieces.push_back(Piece);
                Amount -= Piece;
            }
        }
        // Takes whatever is left, so the pieces add up exactly to the amount. For a purchase it is
        // whole lots too, since the amount came in whole lots and only whole lots were taken off.
        Pieces.push_back(Amount);
        return Pieces;
    }

private:
    const bool FInLots;
    int FStartAmount = 0;
    int FPieces = 0;
    std::minstd_rand FRandom{GetTickCountEx()};
};

// Skips members that are unselected or suspended, and prices each of the others once, at its full
// amount, before splitting. All pieces of a member therefore carry the same price.
void AddMembers(IBasisControllor& Controllor, IDataList2529& Package,
                const std::vector<Ref<IBasketItemExt>>& Members, TArbSide Direct, const TPriceLevelRec& Prices,
                IBasisTradeModeItem* Mode) {
    TPackageWriter Writer(Controllor, Package);
    TStockPricer Pricer(Controllor, Direct, Prices);
    TSplitter Splitter(Mode, Direct);
    for (const auto& Member : Members) {
        if (!Member->GetSelected() || Member->GetStatus() == TQuoteState::Suspended)
            continue;
        // A negative amount counts as nothing to order, and rounding comes before the split, which
        // relies on whole lots for purchases.
        const int Amount = OrderableAmount(std::max(Member->GetEntrustAmount(), 0), Direct);
        const int Covered = Direct == TArbSide::Open ? Member->GetCoveredAmount() : 0;
        // An opening with a covered amount goes on even when nothing is to be bought: the splitter
        // then answers a single piece of 0, which carries the covered amount.
        if (Amount == 0 && Covered <= 0)
            continue;

        TOrderTerms Terms{Member->GetCode(), Member->GetCodeName(), Amount, Member->GetExchangeType(),
                          StockSideOf(Direct)};
        if (Member->GetPriceType() == TPriceKind::Market)
            Pricer.AtMarket(Terms);
        else
            Pricer.AtLevel(Terms, Member->GetQuoteRec(), true);

        Ref<IEntrustPackItem> Last;
        for (const int Piece : Splitter.SplitEntrustAmount(Amount)) {
            Terms.Amount = Piece;
            Last = Writer.Add(Terms);
        }
        // Set on one piece only, or a split order would state the covered amount several times.
        // Last is set by now, as the splitter answers at least one piece.
        if (Direct == TArbSide::Open)
            Last->SetCoveredAmount(Covered);
    }
}

// A purchase is of whole lots, and goes no further beyond its plan than the last lot needs.
int AmountToReEntrust(IHoldItem& Item, TArbSide Direct) {
    const int Unplaced = Item.GetEntrustAmountNeed(Direct);
    if (Direct != TArbSide::Open)
        return Unplaced;
    const int Unfilled = Item.GetTotalAmount(Direct) - Item.GetDealAmount(Direct);
    return std::min(TBasisCommon::RoundLot(Unplaced, true), TBasisCommon::RoundLot(Unfilled, true));
}

Ref<IDataList2529> PrepareRests(IBasisControllor& Controllor, const std::vector<Ref<IHoldItem>>& Items,
                                TArbSide Direct, const TPriceLevelRec& Prices) {
    auto Package = NewBatch();
    if (!Package)
        return nullptr;
    TPackageWriter Writer(Controllor, *Package);
    TStockPricer Pricer(Controllor, Direct, Prices);
    for (const auto& Item : Items) {
        const int Amount = AmountToReEntrust(*Item, Direct);
        if (Amount <= 0)
            continue;
        TOrderTerms Terms{Item->GetName(), Item->GetCName(), Amount, Item->GetExchangeType(),
                          StockSideOf(Direct)};
        // The level given for the whole request decides here, whereas AddMembers goes by each
        // member's own price type. A suspended item is not skipped but gets the plain level price,
        // without the offset.
        if (Prices.BondLevel == TPriceKind::Market)
            Pricer.AtMarket(Terms);
        else
            Pricer.AtLevel(Terms, Item->GetQuoteRecord(), Item->GetSTOCKSTATUS() != TQuoteState::Suspended);
        Writer.Add(Terms);
    }
    return Package;
}

Ref<IDataList2529> WithOneOrder(IBasisControllor& Controllor, Ref<IDataList2529> Package,
                                const TOrderTerms& Terms) {
    if (Package)
        TPackageWriter(Controllor, *Package).Add(Terms);
    return Package;
}

} // namespace

// Null means that the basket has no members or that no package could be had. If every member was
// skipped, the answer is a package without orders.
Ref<IDataList2529> PrepareEntrustData(IBasisControllor& Controllor, IBasketExt& Live, TArbSide Direct,
                                      const TPriceLevelRec& Prices, IBasisTradeModeItem* Mode) {
    const TStopwatch Stopwatch;
    ControllorLog("期现套利数据准备开始: %d", GetTickCountEx());
    const auto Members = Live.GetMembersExt();
    auto Package = Members.empty() ? nullptr : NewBatch();
    if (Package)
        AddMembers(Controllor, *Package, Members, Direct, Prices, Mode);
    ControllorLog("期现套利数据准备结束: %d 用时=%d", GetTickCountEx(), Stopwatch.ElapsedMs());
    return Package;
}

// A basket without items answers null, but one whose items are all unselected answers an empty
// package, because the selection is applied after that test.
Ref<IDataList2529> PrepareStockReEntrust(IBasisControllor& Controllor, IHoldBasket& HoldBasket, TArbSide Direct,
                                         const TPriceLevelRec& Prices) {
    auto Items = HoldBasket.GetHoldItems();
    if (Items.empty())
        return nullptr;
    std::erase_if(Items, [](const Ref<IHoldItem>& Item) { return !Item->GetSelected(); });
    return PrepareRests(Controllor, Items, Direct, Prices);
}

Ref<IDataList2529> PrepareItemReEntrust(IBasisControllor& Controllor, IHoldItem& Item, TArbSide Direct,
                                        const TPriceLevelRec& Prices) {
    return PrepareRests(Controllor, {&Item}, Direct, Prices);
}

// Takes price and order type as given, without the pricer. If the security cannot be looked up,
// the exchange type stays empty and the order is still written.
Ref<IDataList2529> PrepareSingleEntrust(IBasisControllor& Controllor, std::string_view Code,
                                        std::string_view Name, Currency Price, int Amount, TArbSide Direct,
                                        std::string_view EntrustProp) {
    const auto Logic = Controllor.GetStockLogic();
    const auto Security = Logic ? Logic->GetStockInfo(Code) : nullptr;
    return WithOneOrder(Controllor, NewBatch(),
                        {std::string(Code), std::string(Name), OrderableAmount(Amount, Direct),
                         Security ? Security->GetExchangeType() : std::string(), StockSideOf(Direct), Price,
                         std::string(EntrustProp)});
}

// The package is not marked as a batch, and the terms go in unchanged, so the caller has to
// provide an amount that can be ordered.
Ref<IDataList2529> PrepareETFEntrust(IBasisControllor& Controllor, const TOrderTerms& Terms) {
    return WithOneOrder(Controllor, TTradingEntry::DataByIDAs<IDataList2529>(), Terms);
}

} // namespace Vantrel::Basis::Packages
