/*
 * Answers the information service's bond queries from the simulated bond market.
 * ProvideBondFunctions registers one answer function for each request type it offers; when a
 * request comes in, that function looks up the bonds or contracts it names, computes the figures
 * from the market and returns them as rows of text. The histories share HistoryOf for their days.
 * Names that match nothing add no rows and raise no error, and nothing is remembered here between
 * requests.
 */
#include "uSimBondFunctions.h"

#include "uMath.h"
#include "uSimBondRequests.h"
#include "uSimCalendar.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

constexpr const char* TreasuryBondType = "4";
constexpr int HistoryDays = 365;
constexpr int DaysFromIssueToValue = 2;
constexpr double InterbankDiscount = 0.001; // banks lend to each other below the exchange's repo rate

std::string Fixed(double Value, int Decimals = 4) {
    return Format("%.*f", Decimals, Value);
}

// The pieces are "market,code", joined by "|"; one without a code stands for its whole market.
std::vector<const TBond*> BondsNamed(const TBondMarket& Market, std::string_view Pieces) {
    const TStrings Wanted = Split(Pieces, '|');
    // Compares whole pieces: "1," takes in all bonds of exchange 1, while "1," followed by a code
    // takes in that one bond.
    const auto IsWanted = [&](const std::string& Piece) {
        return std::find(Wanted.begin(), Wanted.end(), Piece) != Wanted.end();
    };
    std::vector<const TBond*> Bonds;
    // Walking the market's bonds instead of the pieces keeps the market's order, and adds a bond
    // once even when both its market and its code are named.
    for (const TBond& Bond : Market.Bonds())
        if (const auto Prefix = Bond.Security.ExchangeType + ",";
            IsWanted(Prefix) || IsWanted(Prefix + Bond.Security.Code))
            Bonds.push_back(&Bond);
    return Bonds;
}

// Unlike BondsNamed, this follows the order of the request: an unknown code is skipped, and a code
// given twice appears twice. The pointers refer into the market, which must outlive them.
std::vector<const TBondContract*> ContractsNamed(const TBondMarket& Market, std::string_view Codes) {
    std::vector<const TBondContract*> Contracts;
    for (const std::string& Code : Split(Codes, ','))
        if (const TBondContract* Contract = Market.FindContract(Code))
            Contracts.push_back(Contract);
    return Contracts;
}

// The closes that have been published within the request's dates, the latest first.
std::vector<TDateTime> HistoryOf(const TBondMarket& Market, const TBond& Bond, const TFields& Params) {
    // The latest of three days is the bound: the requested start, 365 days before the market's
    // date, and the bond's value date. A missing or unreadable BeginDate therefore leaves the
    // other two to decide.
    const TDateTime Begin = std::max({TryYMDToDate(FieldOf(Params, "BeginDate")).value_or(TDateTime()),
                                      Market.Date().AddDays(-HistoryDays), Bond.Terms.ValueDate});
    const TDateTime End = TryYMDToDate(FieldOf(Params, "EndDate")).value_or(Market.Date());
    std::vector<TDateTime> Days;
    // Starts a weekday before the market's date, so the current day is left out even when EndDate
    // names it or a later day. Days after End are passed over without ending the walk, because
    // earlier ones may still qualify; an End before Begin gives an empty list.
    for (TDateTime Day = PreviousWeekday(Market.Date()); Day >= Begin; Day = PreviousWeekday(Day))
        if (Day <= End)
            Days.push_back(Day);
    return Days;
}

TRows BondElements(const TBondMarket& Market, const TFields& Params) {
    TRows Rows;
    for (const TBond* Bond : BondsNamed(Market, FieldOf(Params, "Bonds"))) {
        const TBondTerms& Terms = Bond->Terms;
        // The issue date is derived, as two calendar days before the value date: a value date on
        // the 17th gives the 15th. A coupon frequency other than 1 is labelled half-yearly.
        Rows.push_back({{"Market", Bond->Security.ExchangeType},
                        {"Code", Bond->Security.Code},
                        {"Name", Bond->Security.Name},
                        {"FullName", Bond->FullName},
                        {"BondType", TreasuryBondType},
                        {"Term", IntToStr(Terms.Years)},
                        {"FaceValue", "100"},
                        {"IssuePrice", "100"},
                        {"CouponMethod", Terms.Frequency == 1 ? "按年付息" : "半年付息"},
                        {"CouponRate", Fixed(Terms.Coupon, 2)},
                        {"CouponFrequency", IntToStr(Terms.Frequency)},
                        {"IssueDate", DateText(Terms.ValueDate.AddDays(-DaysFromIssueToValue))},
                        {"ValueDate", DateText(Terms.ValueDate)},
                        {"MaturityDate", DateText(Terms.Maturity())}});
    }
    return Rows;
}

TRows ContractInfo(const TBondMarket& Market, const TFields& Params) {
    TRows Rows;
    for (const TBondContract* Contract : ContractsNamed(Market, FieldOf(Params, "Contracts")))
        Rows.push_back({{"QueryKey", Contract->Security.ExchangeType},
                        {"Column7", Contract->Security.Code},
                        {"Column8", Contract->Security.Name},
                        {"TradeDate", DateText(Market.Date())},
                        {"DeliveryDate", DateText(Contract->LastDeliveryDay.AddDays(-1))},
                        {"LastDeliveryDate", DateText(Contract->LastDeliveryDay)}});
    return Rows;
}

TRows InterbankRepo(const TBondMarket& Market, const TFields&) {
    const auto Percent = [&](int Days) {
        // The discount is a fraction like the rate and has to come off before the scaling to
        // percent: a repo rate of 0.02 becomes 0.019 and is shown as 1.9000.
        return Fixed(WholePercent * (Market.RepoRate(Market.Date(), Days) - InterbankDiscount));
    };
    return {{{"Rate1D", Percent(1)}, {"Rate7D", Percent(7)}}};
}

// A bond is found by its code alone: it is listed on one exchange, which the caller may not know.
TRows Valuations(const TBondMarket& Market, const TFields& Params) {
    const std::string Named = FieldOf(Params, "Bond");
    // Accepts "market,code" and a bare code alike: without a comma find returns npos, npos + 1
    // wraps to 0, and substr keeps the whole text.
    const TBond* Bond = Market.FindBond(Named.substr(Named.find(',') + 1));
    if (!Bond)
        return {};
    TRows Rows;
    for (const TDateTime Day : HistoryOf(Market, *Bond, Params)) {
        // The bond is valued anew for each day, and RemainYears below is counted from that same
        // day, so the figures of one row belong together.
        const TValuation Value = Market.Value(*Bond, Day);
        Rows.push_back({{"Date", DateText(Day)},
                        {"Market", Bond->Security.ExchangeType},
                        {"Code", Bond->Security.Code},
                        {"Name", Bond->Security.Name},
                        {"AccruedInterest", Fixed(Value.Accrued)},
                        {"DirtyPrice", Fixed(Value.Dirty)},
                        {"CleanPrice", Fixed(Value.Clean())},
                        {"Yield", Fixed(WholePercent * Market.Yield(*Bond, Day))},
                        {"ModifiedDuration", Fixed(Value.Duration)},
                        {"Convexity", Fixed(Value.Convexity)},
                        {"PointValue", Fixed(Value.PointValue())},
                        {"RemainYears", Fixed((Bond->Terms.Maturity() - Day) / DaysPerYear)}});
    }
    return Rows;
}

// Chosen at compile time, so that both variants of PairHistory are plain functions with the
// signature that Provide takes.
enum class TPairFigure { ImpliedRepoPercent, GrossBasis };

template <TPairFigure Figure>
TRows PairHistory(const TBondMarket& Market, const TFields& Params) {
    const TBond* Bond = Market.FindBond(FieldOf(Params, "BondCode"));
    const TBondContract* Contract = Market.FindContract(FieldOf(Params, "FutuCode"));
    if (!Bond || !Contract)
        return {};
    // Depends on the bond's terms and the contract's month but not on the day, so one value serves
    // the whole history.
    const double Factor = ConversionFactor(Bond->Terms, Contract->Month);
    TRows Rows;
    for (const TDateTime Day : HistoryOf(Market, *Bond, Params)) {
        const TValuation Spot = Market.Value(*Bond, Day);
        // The futures price converted to this bond, without accrued interest. At a futures price
        // of 100 and a factor of 0.98 it is 98; a clean price of 99.5 then gives a gross basis of
        // 1.5.
        const double Invoice = Market.FuturesPrice(*Contract, Day) * Factor;
        // The basis compares clean prices, while the implied rate starts from the dirty price,
        // which includes the accrued interest a buyer pays. Mixing the two would shift the result
        // by that interest.
        const double Value =
            Figure == TPairFigure::GrossBasis
                ? Spot.Clean() - Invoice
                : WholePercent * ImpliedRate(Bond->Terms, Day, Spot.Dirty, Contract->LastDeliveryDay, Invoice);
        Rows.push_back({{"Date", DateText(Day)}, {"Value", Fixed(Value)}});
    }
    return Rows;
}

// Mixes two dates on purpose of the row: convexity, duration and point value come from the
// previous weekday's close, whereas accrued interest and the coupon period are taken at the
// market's own date.
TFields PairParams(const TBondMarket& Market, const TBondContract& Contract, const TBond& Bond) {
    constexpr int InterestDecimals = 7;
    const TBondTerms& Terms = Bond.Terms;
    const TValuation AtClose = Market.Value(Bond, PreviousWeekday(Market.Date()));
    const TCouponPeriod Period = CouponPeriod(Terms, Market.Date());
    // CouponDate is filled only when the current coupon period ends by the last delivery day, that
    // day included; otherwise it is empty. Accrued interest carries seven decimals, where the
    // other computed figures keep the default four.
    return {
        {"FutuCode", Contract.Security.Code},
        {"BondCode", Bond.Security.Code},
        {"Convexity", Fixed(AtClose.Convexity)},
        {"ModifiedDuration", Fixed(AtClose.Duration)},
        {"PointValue", Fixed(AtClose.PointValue())},
        {"ConversionFactor", Fixed(ConversionFactor(Terms, Contract.Month))},
        {"AccruedInterest", Fixed(AccruedInterest(Terms, Market.Date()), InterestDecimals)},
        {"DeliveryAccruedInterest", Fixed(AccruedInterest(Terms, Contract.LastDeliveryDay), InterestDecimals)},
        {"TradeDate", DateText(Market.Date())},
        {"CouponDate", Period.End <= Contract.LastDeliveryDay ? DateText(Period.End) : ""},
        {"PeriodDays", IntToStr(DaysBetween(Period.Start, Period.End))},
        {"CouponRate", Fixed(Terms.Coupon, 2)},
        {"CouponFrequency", IntToStr(Terms.Frequency)}};
}

TRows CalcParams(const TBondMarket& Market, const TFields& Params) {
    const auto Bonds = BondsNamed(Market, FieldOf(Params, "Bonds"));
    TRows Rows;
    // Pairs each contract found with each bond found, grouped by contract: two contracts and three
    // bonds give six rows, and none on either side gives no rows.
    for (const TBondContract* Contract : ContractsNamed(Market, FieldOf(Params, "Contracts")))
        for (const TBond* Bond : Bonds)
            Rows.push_back(PairParams(Market, *Contract, *Bond));
    return Rows;
}

// Ties an answer function to a request type, which supplies the function number, so the two cannot
// drift apart at the call.
template <class TRequest>
void Provide(TInfoService& Service, const std::shared_ptr<const TBondMarket>& Market,
             TRows (*Answer)(const TBondMarket&, const TFields&)) {
    // The handler holds its own shared pointer to the market, so the market lives at least as long
    // as the handler does.
    Service.Provide<TRequest>(TRequest::FunctionNo,
                              [Market, Answer](const TFields& Params) { return Answer(*Market, Params); });
}

} // namespace

void ProvideBondFunctions(TInfoService& Service, const std::shared_ptr<const TBondMarket>& Market) {
    Provide<TBondElementsRequest>(Service, Market, BondElements);
    Provide<TContractInfoRequest>(Service, Market, ContractInfo);
    Provide<TInterbankRepoRequest>(Service, Market, InterbankRepo);
    Provide<TValuationRequest>(Service, Market, Valuations);
    Provide<TImpliedRepoHistoryRequest>(Service, Market, PairHistory<TPairFigure::ImpliedRepoPercent>);
    Provide<TBasisHistoryRequest>(Service, Market, PairHistory<TPairFigure::GrossBasis>);
    Provide<TCalcParamsRequest>(Service, Market, CalcParams);
}

} // namespace Vantrel::Sim
