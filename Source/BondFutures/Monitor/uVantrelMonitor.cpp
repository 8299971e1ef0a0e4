#include "uVantrelMonitor.h"

#include "uBasisCommon.h"
#include "uBondFutuList.h"
#include "uBondList.h"
#include "uCodeTables.h"
#include "uDBModule.h"
#include "uLogs.h"
#include "uMath.h"
#include "uRequests.h"
#include "uSecurityCodes.h"
#include "uVantrelMonitorItem.h"
#include "uWorkThreads.h"

namespace Vantrel::Bond {
namespace {

// How often the timer-callback thread looks whether the date has moved on: a comparison of dates, so the
// figures of the old day's parameters show no longer than this after midnight.
constexpr int DayCheckMs = 1000;

template <class TList, class IList>
Ref<IList> MadeOnFirstUse(TGuarded<Ref<IList>>& Holder) {
    if (!Holder.Get())
        Holder.Set(Make<TList>());
    return Holder.Get();
}

template <class TItems, class TCodeOf>
auto GroupByCode(const TItems& Pairs, TCodeOf CodeOf) {
    TTextMap<TItems> Groups;
    for (const auto& Pair : Pairs)
        Groups[UpperCase(CodeOf(*Pair))].push_back(Pair);

    TTextMap<std::shared_ptr<const TItems>> Index;
    for (auto& [Code, Group] : Groups)
        Index.emplace(Code, std::make_shared<const TItems>(std::move(Group)));
    return Index;
}

double CTDFigure(IVantrelMonitorItem& Pair, TCTDMode Mode) {
    switch (Mode) {
    case TCTDMode::ImpliedRepoRate: return Pair.GetImpliedRepoRate();
    case TCTDMode::GrossBasis: return Pair.GetGrossBasis();
    case TCTDMode::NetBasis: return Pair.GetNetBasis();
    }
    return 0;
}

} // namespace

Ref<IVantrelMonitor> GetVantrelMonitor() {
    return &TSingleton::Instance<TVantrelMonitor>();
}

void TVantrelMonitor::Init() {
    PairContracts();
    FDayTimer.SetTimer(DayCheckMs, DayCheckMs, FGate.Guard([this] { FollowCalendar(); }));
}

void TVantrelMonitor::PairContracts() {
    const auto Contracts = ItemsOf(*GetBondFutuList());
    const auto Bonds = ItemsOf(*GetBondList());
    for (const auto& Contract : Contracts)
        for (const auto& Bond : Bonds)
            if (Contract->GetLastDeliveryDate() <= Bond->GetMaturity())
                Add(Make<TVantrelMonitorItem>(Contract, Bond));
    IndexPairs();
    RequestAllCalcParams();
    ReRegQuota();
}

// The bonds stay as they are, with those entered by hand; the pairs of the old contracts go, and with them
// their parameters, so each pair shows its figures once the new day's have come, as after a restart.
void TVantrelMonitor::ListContractsAnew() {
    const TDateTime Today = Clock::Today();
    if (ListedContractCodes(Today) == ListedContractCodes(FListedDay.Get()))
        return;
    FListedDay = Today;
    FBondFutuList.Set(Make<TBondFutuList>());
    Clear();
    PairContracts();
}

void TVantrelMonitor::ShutDown() {
    FGate.Close();
    FDayTimer.Close();
    if (IRegQuota* RegQuota = FRegQuota.Peek())
        RegQuota->Close();
}

Ref<IBondFutuList> TVantrelMonitor::GetBondFutuList() {
    return MadeOnFirstUse<TBondFutuList>(FBondFutuList);
}

Ref<IBondList> TVantrelMonitor::GetBondList() {
    return MadeOnFirstUse<TBondList>(FBondList);
}

void TVantrelMonitor::IndexPairs() {
    const TItems Pairs = Snapshot();
    FPairsByContract.Set(GroupByCode(Pairs, [](auto& Pair) { return Pair.GetFutuItem()->GetCode(); }));
    FPairsByBond.Set(GroupByCode(Pairs, [](auto& Pair) { return Pair.GetBondItem()->GetCode(); }));
}

TVantrelMonitor::TPairs TVantrelMonitor::PairsOf(TGuarded<TPairIndex>& Index, std::string_view Code) {
    return Index.Update([Key = UpperCase(Code)](const TPairIndex& Groups) {
        const auto Found = Groups.find(Key);
        return Found == Groups.end() ? nullptr : Found->second;
    });
}

Ref<IVantrelMonitorItem> TVantrelMonitor::FindItem(std::string_view BondCode, std::string_view FutuCode) {
    if (const TPairs Pairs = PairsOf(FPairsByBond, BondCode))
        for (const auto& Pair : *Pairs)
            if (IsSameText(Pair->GetFutuItem()->GetCode(), FutuCode))
                return Pair;
    return nullptr;
}

int TVantrelMonitor::AddBond(Ref<IBondItem> Bond) {
    GetDBModule().InsertBondInfo({Bond->GetCode(), Bond->GetFaceValue(), Bond->GetCouponRate(),
                                  Bond->GetVirtualRate(), Bond->GetIssueDate(), Bond->GetValueDate(),
                                  Bond->GetMaturityDate(), Bond->GetCouponFrequency()});
    for (const auto& Contract : ItemsOf(*GetBondFutuList()))
        Add(Make<TVantrelMonitorItem>(Contract, Bond));
    IndexPairs();
    RequestCalcParams({Bond});
    ReRegQuota();
    return -1;
}

void TVantrelMonitor::DeleteBond(std::string_view BondCode) {
    GetDBModule().DeleteBondInfo(BondCode);
    if (const TPairs Pairs = PairsOf(FPairsByBond, BondCode))
        for (const auto& Pair : *Pairs)
            Remove(Pair);
    IndexPairs();

    const Ref<IBondList> Bonds = GetBondList();
    int Index = Bonds->GetCount() - 1;
    while (Index >= 0 && !IsSameText(Bonds->GetItem(Index)->GetCode(), BondCode))
        --Index;
    if (Index >= 0)
        Bonds->Delete(Index);
    ReRegQuota();
}

Ref<IVantrelMonitorItem> TVantrelMonitor::GetCTDItem(std::string_view FutuCode) {
    const std::string Fixed = GetDBModule().GetCTD(FutuCode);
    const auto Pair = Fixed.empty() ? nullptr : FindItem(Fixed, FutuCode);
    return Pair ? Pair : SelectCTD(FutuCode);
}

Ref<IVantrelMonitorItem> TVantrelMonitor::SelectCTD(std::string_view FutuCode) {
    const TPairs Pairs = PairsOf(FPairsByContract, FutuCode);
    if (!Pairs)
        return nullptr;

    const TCTDMode Mode = FCTDMode;
    const bool AnySign = Mode == TCTDMode::ImpliedRepoRate;
    Ref<IVantrelMonitorItem> Cheapest;
    double Best = 0;
    for (const auto& Pair : *Pairs) {
        // The net basis takes the carry, and so the holding period and the repo rate.
        if (Mode == TCTDMode::GrossBasis ? !HasGrossBasis(*Pair)
            : Mode == TCTDMode::NetBasis ? !HasCarry(*Pair, FRepoRate)
                                         : !HasImpliedRepoRate(*Pair))
            continue;
        if (const double Figure = CTDFigure(*Pair, Mode); Figure > Best || (AnySign && !Cheapest)) {
            Best = Figure;
            Cheapest = Pair;
        }
    }
    return Cheapest;
}

void TVantrelMonitor::RequestCalcParams(const std::vector<Ref<IBondItem>>& Bonds) {
    const Ref<IBondFutuList> Contracts = GetBondFutuList();
    if (Contracts->GetCount() == 0)
        return;
    TStrings Keys;
    for (const auto& Bond : Bonds)
        Keys.push_back(Bond->GetMarket() + "," + Bond->GetCode());
    QueryCalcParams(Join(Keys, "|"), Contracts->GetItem(Contracts->GetCount() - 1)->GetFutuQueryKey(),
                    Join(CodesOf(*Contracts), ","));
}

void TVantrelMonitor::RequestAllCalcParams() {
    FParamsDate = TBasisCommon::ServerDateInt();
    RequestCalcParams(ItemsOf(*GetBondList()));
}

bool TVantrelMonitor::HasOldContracts() const {
    return ListedContractCodes(Clock::Today()) != ListedContractCodes(FContractsDay);
}

void TVantrelMonitor::FollowCalendar() {
    if (HasOldContracts() && !FOldContractsTold.exchange(true))
        ReportFailure(OldContractsText);
    if (FCountedDay.TakeNewDay() != 0)
        if (auto* Contracts = dynamic_cast<TBondFutuList*>(GetBondFutuList().Get()))
            Contracts->CountDaysFrom(Clock::Today());
    const bool Relist = ListedContractCodes(Clock::Today()) != ListedContractCodes(FListedDay.Get());
    const int Today = TBasisCommon::ServerDateInt();
    int Asked = FParamsDate;
    const bool NewParams =
        Today > 0 && Asked > 0 && Today > Asked && FParamsDate.compare_exchange_strong(Asked, Today);
    // The pairs show no figures of the old day while the new parameters are on their way; the notices let
    // the windows empty them.
    if (NewParams)
        for (const auto& Pair : Snapshot()) {
            if (auto* Own = dynamic_cast<TVantrelMonitorItem*>(Pair.Get()))
                Own->MarkParamsOutdated();
            NotifyChange(TChangeKind::Quote, *Pair);
        }
    // A listing asks for the parameters of its own pairs.
    if (Relist && IsMainThread())
        ListContractsAnew();
    else if (Relist)
        FListAnew.Request();
    else if (NewParams)
        RequestAllCalcParams();
}

void TVantrelMonitor::QueryCalcParams(std::string_view Bonds, std::string_view Key,
                                      std::string_view FutuCodes) {
    try {
        DebugLog(ModuleName, "查询计算参数开始...");
        const auto Request = CreateRequest<IRequestData724019_Std>();
        if (!Request)
            return;
        DebugLogFmt(ModuleName, "%s,%s,%s", Bonds, Key, FutuCodes);
        Request->SetBonds(Bonds);
        Request->SetQueryKey(Key);
        Request->SetContracts(FutuCodes);
        Request->SetMode(0);
        Request->SendAsync(RequestTimeOutMs, this);
    } catch (const std::exception& Error) {
        DebugLogFmt(ModuleName, "查询计算参数异常, %s", Error.what());
    }
}

void TVantrelMonitor::BaseAsyncCallBack(IRequestData_Std& Request) {
    FGate.Guard([&] {
        try {
            DebugLog(ModuleName, "接收到查询数据...");
            if (!Supports<IRequestData724019_Std>(&Request) || Request.ResultCode() != 0)
                return;
            DebugLog(ModuleName, "查询计算参数成功 ...");
            const Ref<IDataList> Data = Request.ResultData();
            Assert(Data != nullptr, "The reply carries no data");
            DebugLog(ModuleName, "获取返回数据接口成功 ...");
            TAPCWorkThread::QueueWork(FGate.Guard([this, Data] { DoCalcParamList(Data); }));
        } catch (const std::exception& Error) {
            LogCalcParamsFailure(Error.what());
        }
    })();
}

void TVantrelMonitor::DoCalcParamList(const Ref<IDataList>& Data) {
    DebugLogFmt(ModuleName, "返回计算参数列表, 总行数: %d...", Data->GetCount());
    std::vector<Ref<IVantrelMonitorItem>> Applied;
    for (const auto& Row : RowsOf<IAnsItem724019>(Data)) {
        if (auto Pair = FindItem(Row->GetBondCode(), Row->GetFutuCode())) {
            const std::scoped_lock Guard(FCalcLock);
            Pair->SetCalcParams(*Row);
            Applied.push_back(std::move(Pair));
        }
    }
    // In a quiet market no quote may follow for hours, and until one did the pairs would show the figures of
    // no parameters and the contract no CTD. Each pair is worked out from the prices it has once the whole
    // reply is in, since a later row may change its bond, and its notice lets the windows choose the CTD again.
    for (const auto& Pair : Applied)
        ReCalcBasis(*Pair);
}

IRegQuota& TVantrelMonitor::GetRegQuota() {
    return *FRegQuota.Get([this] {
        Ref<IRegQuota> RegQuota = CreateRegQuota(TDeliveryMode::Direct);
        RegQuota->SetOnQuota(FGate.Bind<&TVantrelMonitor::OnQuota>(this));
        return RegQuota;
    });
}

void TVantrelMonitor::RegQuotaList(const TStrings& Codes, TSecurityKind Market) {
    if (!Codes.empty())
        GetRegQuota().RegList(Codes, Market, true);
}

void TVantrelMonitor::ReRegQuota() {
    GetRegQuota().UnRegAll(true);
    RegQuotaList(CodesOf(*GetBondFutuList()), FUTURES_MARKET);
    TStrings SpotCodes = CodesOf(*GetBondList());
    SpotCodes.emplace_back(WeekRepoCode);
    RegQuotaList(SpotCodes, STOCK_MARKET);
}

void TVantrelMonitor::OnQuota(const TQuoteRec& Rec) {
    const std::string_view Code = Rec.Key.CodeText();
    try {
        const Currency Last = PriceFromThousandths(Rec.Prices.Last);
        if (IsFuturesKind(Rec.Key.Kind))
            OnFutuPrice(Code, Last);
        else if (Code == WeekRepoCode)
            OnRepoQuote(Last, PriceFromThousandths(Rec.PrevClose));
        else
            OnBondPrice(Code, Last, PriceFromThousandths(Rec.PrevClose));
    } catch (const std::exception& Error) {
        DebugLogFmt(ClassName, "TVantrelMonitor OnQuota: ACode: %s 异常: %s", Code, Error.what());
    }
}

// Before the repo's first trade of the day its last price is 0, as on the next morning; its close is then the
// rate that money costs, not nothing. A quote with neither leaves the rate as it was.
void TVantrelMonitor::OnRepoQuote(Currency Last, Currency PrevClose) {
    if (const Currency Rate = Last > 0 ? Last : PrevClose; Rate > 0)
        OnRepoRate(Rate / WholePercent);
}

// Every pair's carry is financed at this rate, so a new one works them all out again; on the timer-callback
// thread, since that walks every pair, and once for any number of rates that come while it waits.
void TVantrelMonitor::OnRepoRate(Currency Rate) {
    if (FRepoRate.Get() == Rate)
        return;
    FRepoRate = Rate;
    if (!FRepoRecalcQueued.exchange(true))
        TAPCWorkThread::QueueWork(FGate.Guard([this] { ReCalcAll(); }));
}

void TVantrelMonitor::ReCalcAll() {
    // Cleared first, so that a rate arriving during the walk is worked out by the next one.
    FRepoRecalcQueued = false;
    for (const auto& Pair : Snapshot())
        ReCalcBasis(*Pair);
}

void TVantrelMonitor::OnFutuPrice(std::string_view Code, Currency Price) {
    const TPairs Pairs = PairsOf(FPairsByContract, Code);
    if (Price <= 0 || !Pairs)
        return;
    const Ref<IBondFutuItem> Contract = Pairs->front()->GetFutuItem();
    if (Contract->GetPrice() == Price)
        return;
    Contract->SetPrice(Price);
    for (const auto& Pair : *Pairs)
        ReCalcBasis(*Pair);
}

void TVantrelMonitor::OnBondPrice(std::string_view Code, Currency Price, Currency PrevClose) {
    const TPairs Pairs = PairsOf(FPairsByBond, Code);
    if (!Pairs)
        return;
    Pairs->front()->GetBondItem()->SetPrevClose(PrevClose);
    for (const auto& Pair : *Pairs) {
        // The pairs share their bond, so only the first finds the price changed.
        if (const Ref<IBondItem> Bond = Pair->GetBondItem(); Bond->GetPrice() != Price) {
            const std::scoped_lock Guard(FCalcLock);
            CalcBondFigures(*Pair, Price);
            Bond->SetPrice(Price);
        }
        ReCalcBasis(*Pair);
    }
}

} // namespace Vantrel::Bond
