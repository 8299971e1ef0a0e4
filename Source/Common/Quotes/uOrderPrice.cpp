/*
 * Turns a price level and an offset into the price of an order leg. The futures path fetches the
 * level's price itself, shifts it, rounds it, aligns it to the contract's tick and clamps it; the
 * bond path is handed the level's price and ends by rounding to the unit's decimals. Both go
 * through ShiftPrice and ClampToLimits, and no state is kept between calls.
 */
#include "uOrderPrice.h"

#include "uMath.h"
#include "uSecurityCodes.h"

namespace Vantrel {
namespace {

Currency QuotedFutuPrice(IFutureBizLogic& Logic, std::string_view Code, const TPriceLevelRec& Rec, bool Buy) {
    const Currency Level = Logic.GetLevelPrice(Code, Rec.FutuLevel);
    // Without an offset the level's price is returned as it came, neither aligned nor clamped, and
    // no contract is looked up.
    if (Level <= 0 || Rec.FutuOffset == 0)
        return Level;

    const auto Contracts = Logic.GetContractList();
    const auto Contract = Contracts ? Contracts->FindContract(Code, true) : nullptr;
    const Currency Tick = Contract ? Contract->GetPriceTick() : Currency();
    // Past this check Contract is not null and AlignToTick can divide by Tick.
    if (Tick <= 0)
        return 0;

    const Currency Shifted = ShiftPrice(Level, Rec.FutuOffsetMode, Rec.FutuOffset, Tick, Buy);
    // The clamp comes after the alignment, because raising a buy to the next tick could carry it
    // over the upper limit.
    return ClampToLimits(
        AlignToTick(Shifted.RoundTo(Contract->GetPriceDigit()), Tick, Buy),
        {Logic.GetLevelPrice(Code, TPriceKind::LimitUp), Logic.GetLevelPrice(Code, TPriceKind::LimitDown)});
}

} // namespace

Currency ShiftPrice(Currency Price, TOffsetMode Mode, int Offset, Currency Tick, bool Buy) {
    Currency Shift;
    if (Mode == TOffsetMode::Ticks)
        Shift = Tick * Offset;
    else if (Mode == TOffsetMode::Percent)
        Shift = Price.MulDiv(Offset, WholePercent);
    // A negative Offset reverses the direction: at a tick of 0.2, an offset of -3 ticks takes a
    // buy from 4000 to 3999.4.
    return Buy ? Price + Shift : Price - Shift;
}

Currency AlignToTick(Currency Price, Currency Tick, bool Buy) {
    // At a tick of 0.2 a price of 4000.3 is 20001.5 ticks, so a buy becomes 4000.4 and a sell
    // 4000.2.
    const Currency Ticks = Price / Tick;
    return Tick * (Buy ? Ticks.Ceil() : Ticks.Floor());
}

Currency ClampToLimits(Currency Price, const TPriceLimits& Limits) {
    if (Limits.Up > 0 && Price > Limits.Up)
        Price = Limits.Up;
    if (Limits.Down > 0 && Price < Limits.Down)
        Price = Limits.Down;
    return Price;
}

Currency GetFutuEntrustPrice(IFutureBizLogic& Logic, std::string_view Code, const TPriceLevelRec& Rec, bool Buy,
                             ILog* Log) {
    if (Rec.FutuLevel == TPriceKind::Market)
        return 0;
    if (Rec.FutuLevel == TPriceKind::Free)
        return Rec.FutuPrice;

    const Currency Price = QuotedFutuPrice(Logic, Code, Rec, Buy);
    if (Price > 0)
        return Price;
    if (Log)
        Log->Write("%s 取不到委托价格，终止委托！", {Code}, TLogLevel::Progress);
    return 0;
}

bool IsFutuPriceUsable(const TPriceLevelRec& Rec, Currency Price) {
    return Price > 0 || Rec.FutuLevel == TPriceKind::Market || Rec.FutuLevel == TPriceKind::Free;
}

Currency AdjustBondPrice(TArbSide Side, std::string_view Code, const TPriceLevelRec& Rec, Currency LevelPrice) {
    const auto Quote = TBasisCommon::GetLatestQuote(Code);
    return AdjustBondPrice(Side, Quote ? &*Quote : nullptr, TBasisCommon::GetPriceUnit(Code), Rec, LevelPrice);
}

Currency AdjustBondPrice(TArbSide Side, const TQuoteRec* Quote, const TPriceUnit& Unit,
                         const TPriceLevelRec& Rec, Currency LevelPrice) {
    if (LevelPrice == 0 || Rec.BondLevel == TPriceKind::Fill || Rec.BondOffset == 0)
        return LevelPrice;

    const auto Limit = [&](TPriceKind Kind) {
        return PriceRoundTo(TBasisCommon::GetQuotePriceRaw(Quote, Kind), -Unit.Decimals);
    };
    // Open is priced as the buy, so a positive offset raises it and lowers the other side.
    const Currency Shifted =
        ShiftPrice(LevelPrice, Rec.BondOffsetMode, Rec.BondOffset, Unit.Step, Side == TArbSide::Open);
    return ClampToLimits(Shifted, {Limit(TPriceKind::LimitUp), Limit(TPriceKind::LimitDown)})
        .RoundTo(-Unit.Decimals);
}

} // namespace Vantrel
