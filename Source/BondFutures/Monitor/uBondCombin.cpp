#include "uBondCombin.h"

#include "uDBModule.h"
#include "uLogs.h"
#include "uMath.h"
#include "uVantrelMonitor.h"

#include <optional>

namespace Vantrel::Bond {
namespace {

constexpr std::string_view LogSource = "CalcCombinDuration";

// A member with its bond's figures as they were at one moment.
struct TPricedMember {
    std::string Code;
    double Weight = 0;
    double Price = 0;
    double Duration = 0;
    double PointValue = 0;
    double Convexity = 0;
};
using TPricedMembers = std::vector<TPricedMember>;

// A bond that has traded today counts at its last price and the figures worked out from it. One that has not
// counts at its last close, with the host's overnight figures, which are those of that close; the basis-point
// value is the host's in either case. Without a price, a close or a duration it has no value, nor without the
// parameters of today, which every one of its figures rests on.
std::optional<TPricedMember> PricedMember(IBondItem& Bond, const TCombinMember& Member) {
    if (!TVantrelMonitor::HasHostFigures(Bond))
        return std::nullopt;
    TPricedMember Priced{.Code = Member.Code, .Weight = Member.Weight, .PointValue = Bond.GetPointValue()};
    Priced.Price = ValuationPrice(Bond).ToDouble();
    if (Bond.GetPrice() > 0) {
        Priced.Duration = Bond.GetRealModifiedDuration();
        Priced.Convexity = Bond.GetRealConvexity();
    } else {
        Priced.Duration = Bond.GetModifiedDuration();
        Priced.Convexity = Bond.GetConvexity();
    }
    if (Priced.Price <= 0 || Priced.Duration <= 0)
        return std::nullopt;
    return Priced;
}

// Every member valued, or nothing: the sums of the others would pass for the figures of the whole combination
// while its list still shows the member's weight. A line without a code is no member.
std::optional<TPricedMembers> PricedMembers(const TStrings& Lines) {
    const Ref<IBondList> Bonds = GetVantrelMonitor()->GetBondList();
    TPricedMembers Members;
    bool IsWhole = true;
    for (const std::string& Line : Lines) {
        const TCombinMember Member = ParseCombinMember(Line);
        if (Member.Code.empty())
            continue;
        const Ref<IBondItem> Bond = Bonds->FindByCode(Member.Code);
        if (auto Priced = Bond ? PricedMember(*Bond, Member) : std::nullopt) {
            Members.push_back(std::move(*Priced));
        } else {
            DebugLogFmt(LogSource, "组合国债代码:%s无价格", Member.Code);
            IsWhole = false;
        }
    }
    if (!IsWhole)
        return std::nullopt;
    return Members;
}

template <class TTerm>
long double Sum(const TPricedMembers& Members, TTerm Term) {
    long double Total = 0;
    for (const TPricedMember& Member : Members)
        Total += Term(Member);
    return Total;
}

// Rounded to four decimals after each addition.
template <class TTerm>
Currency RoundedSum(const TPricedMembers& Members, TTerm Term) {
    Currency Total;
    for (const TPricedMember& Member : Members)
        Total = Currency::FromFloat(Total.ToFloat() + Term(Member));
    return Total;
}

Currency DurationByMarketValue(const TPricedMembers& Members) {
    const Currency Value = RoundedSum(Members, [](const auto& Member) { return Member.Price * Member.Weight; });
    if (Value == 0)
        return 0;
    return RoundedSum(Members, [&](const auto& Member) {
        return Member.Duration * Member.Price * Member.Weight / Value.ToDouble();
    });
}

} // namespace

Currency ValuationPrice(IBondItem& Bond) {
    const Currency Last = Bond.GetPrice();
    return Last > 0 ? Last : std::max(Bond.GetPrevClose(), Currency(0));
}

TCombinMember ParseCombinMember(std::string_view Line) {
    const std::size_t Comma = Line.find(',');
    if (Comma == std::string_view::npos)
        return {};
    return {std::string(Line.substr(0, Comma)), StrToFloatDef(Line.substr(Comma + 1))};
}

std::string TBondCombinItem::GetMember(int Index) {
    if (Index < 0 || Index >= GetMemberCount())
        throw EListError(Format("List index out of bounds (%d)", Index));
    return FMembers[static_cast<std::size_t>(Index)];
}

bool TBondCombinItem::HasMember(std::string_view Line) {
    return std::any_of(FMembers.begin(), FMembers.end(),
                       [Line](const std::string& Member) { return IsSameText(Member, Line); });
}

// The figures of the former members must not pass for those of the new ones: they are worked out again at once
// for the windows that show them, and are none until then otherwise.
void TBondCombinItem::SetMembers(const TStrings& Lines) {
    if (Lines == FMembers)
        return;
    FMembers = Lines;
    FDuration = 0;
    FPointValue = 0;
    if (FCalcUsers > 0)
        OnCalcTimer();
}

void TBondCombinItem::ForgetAnEarlierDay() {
    auto* Monitor = TSingleton::Existing<TVantrelMonitor>();
    if (!Monitor)
        return;
    Monitor->FollowCalendar();
    if (const int Day = Monitor->ParamsDay(); Day != FFiguresDay) {
        FFiguresDay = Day;
        FDuration = 0;
        FPointValue = 0;
    }
}

Currency TBondCombinItem::GetDuration() {
    ForgetAnEarlierDay();
    return FDuration;
}

Currency TBondCombinItem::GetPointValue() {
    ForgetAnEarlierDay();
    if (FDistributeKind == TDistributeKind::Quantity && FPointValue <= 0)
        if (const auto Members = PricedMembers(FMembers))
            FPointValue = Sum(*Members, [](const auto& Member) { return Member.Weight * Member.PointValue; });
    return Currency::FromFloat(FPointValue);
}

Currency TBondCombinItem::GetHoldingPointValue(Currency Invested) {
    ForgetAnEarlierDay();
    return FDistributeKind == TDistributeKind::Money ? Currency::FromFloat(FPointValue * Invested.ToFloat())
                                                     : GetPointValue();
}

void TBondCombinItem::StartCalc() {
    ++FCalcUsers;
    FCalcTimer.SetEnabled(true);
}

void TBondCombinItem::StopCalc() {
    FCalcUsers = std::max(FCalcUsers - 1, 0);
    FCalcTimer.SetEnabled(FCalcUsers > 0);
}

void TBondCombinItem::EndCalc() {
    FCalcUsers = 0;
    FCalcTimer.SetEnabled(false);
}

void TBondCombinItem::OnCalcTimer() {
    // A subscriber may remove the combination.
    const Ref<TBondCombinItem> Self = this;
    try {
        CalcCombinDuration();
    } catch (const EMathError& Error) {
        DebugLog(LogSource, Error.what());
    }
    NotifyChange(TChangeKind::Refresh);
}

void TBondCombinItem::CalcCombinDuration() {
    DebugLog(LogSource, "计算组合久期值开始...");
    // The members' figures of the old day's parameters count no longer once a new day has begun.
    TSingleton::Instance<TVantrelMonitor>().FollowCalendar();
    ForgetAnEarlierDay();
    // A quantity combination works its point value out when it is read. A member without a value leaves both
    // figures at 0, as for a combination without members.
    FDuration = 0;
    FPointValue = 0;
    const TPricedMembers Members = PricedMembers(FMembers).value_or(TPricedMembers());
    for (const TPricedMember& Member : Members)
        DebugLogFmt(LogSource, "组合国债代码:%s久期值:%.4f组合基点值:%.4f权重：%.2f", Member.Code,
                    Member.Duration, Member.Convexity, Member.Weight);

    if (FDistributeKind == TDistributeKind::Money) {
        FDuration = RoundedSum(Members, [](const auto& Member) { return Member.Duration * Member.Weight; });
        FPointValue =
            Sum(Members, [](const auto& Member) { return Member.PointValue * Member.Weight / Member.Price; });
    } else if (FDistributeKind == TDistributeKind::Quantity) {
        FDuration = DurationByMarketValue(Members);
    }
    DebugLogFmt(LogSource, "组合久期值:%.4f组合基点值:%.4f", FDuration, Currency::FromFloat(FPointValue));
}

void TBondCombin::EndCalcOf(IBondCombinItem& Item) {
    if (auto* Own = dynamic_cast<TBondCombinItem*>(&Item))
        Own->EndCalc();
    else
        Item.StopCalc();
}

// A list that could not be loaded is not kept: it would show none of the stored combinations, and one made
// again under its old name would stand beside the stored one. The next window that asks loads it again.
void TBondCombin::AfterConstruction() {
    for (const TBondCombinRow& Row : GetDBModule().LoadBondCombin()) {
        const Ref<IBondCombinItem> Item = AddItem();
        Item->SetCombinId(Row.CombinId);
        Item->SetCombinName(Row.CombinName);
        Item->SetDistributeKind(static_cast<TDistributeKind>(Row.DistributeKind));
        Item->SetMembers(Row.Members);
    }
}

void TBondCombin::ShutDown() {
    for (const auto& Item : Snapshot())
        EndCalcOf(*Item);
}

int TBondCombin::InsertToDB(IBondCombinItem& Item, std::string* Failure) {
    const int CombinId =
        GetDBModule().InsertBondCombin({.CombinName = Item.GetCombinName(),
                                        .DistributeKind = static_cast<std::uint8_t>(Item.GetDistributeKind()),
                                        .Members = Item.GetMembers()},
                                       Failure);
    // Nothing of it is stored, so it would be gone after a restart, and a hedge ordered for it would carry an
    // identifier that another combination may get.
    if (CombinId < 0)
        Unlist([&](IBondCombinItem& Listed) { return &Listed == &Item; });
    return CombinId;
}

void TBondCombin::RemoveItem(IBondCombinItem& Item) {
    const int CombinId = Item.GetCombinId();
    // A combination that the file still holds would be back after a restart, so it stays listed until the
    // file has let it go.
    GetDBModule().DeleteBondCombin(CombinId);
    Unlist([&](IBondCombinItem& Listed) { return Listed.GetCombinId() == CombinId; });
}

void TBondCombin::SaveToDB(IBondCombinItem& Item) {
    GetDBModule().UpdateBondCombinSub(Item.GetCombinId(), Item.GetMembers());
}

Ref<IBondCombinItem> TBondCombin::AddItem() {
    Ref<IBondCombinItem> Item = Make<TBondCombinItem>();
    Add(Item);
    return Item;
}

} // namespace Vantrel::Bond
