#include "uStockPlacement.h"

#include "uBasisCommon.h"
#include "uCodeTables.h"
#include "uControllorLog.h"
#include "uLastError.h"
#include "uOrderPackages.h"
#include "uStockLogicIntf.h"
#include "uSystemFunc.h"
#include "uWorkThreads.h"

#include <algorithm>

namespace Vantrel::Basis {
namespace {

// The longest that the main thread leaves its messages waiting.
constexpr int WaitRoundMs = 10;
// How the debug log names the two ends of a wait.
constexpr int WaitSignalled = 0;
constexpr int WaitTimedOut = 258;

// Shared by the controllers of all account pairs.
class TOrderThread final : public TAPCWorkThread {
public:
    TOrderThread() : TAPCWorkThread("stock orders") {}
};

TThreadHandle APCThread() {
    return TAPCWorkThread::ThreadOfClass<TOrderThread>();
}

std::string_view SideName(TArbSide Direct) {
    return NameIn(ARB_SIDE_NAMES, Direct == TArbSide::Open ? TArbSide::Open : TArbSide::Close);
}

TLogLevel LevelOf(bool Ok) {
    return Ok ? TLogLevel::Success : TLogLevel::Failure;
}

template <class IList>
int CountOf(const Ref<IList>& List) {
    return List ? List->GetCount() : 0;
}

struct TEntrustChangeData {
    Ref<IHoldBasket> HoldBasket;
    Ref<IChangeNotifyEx> Notify;
    std::string Code; // of a package's only order
};

void NotifyEntrustAPC(const TEntrustChangeData& Change) {
    Change.Notify->Notify(TChangeKind::Refresh, Change.HoldBasket.Get());
    if (const auto Item = Change.Code.empty() ? nullptr : Change.HoldBasket->GetHoldItem(Change.Code))
        Change.Notify->Notify(TChangeKind::Added, Item.Get());
}

} // namespace

std::string StillPending(TArbSide Direct) {
    return Format("上一笔%s委托尚未结束！", SideName(Direct));
}

// One package on its way. Whoever places it writes the outcome, and the caller reads it once Done is set.
struct TStockPlacement::TEntrust {
    Ref<IHoldBasket> HoldBasket;
    Ref<IDataList2529> Package;
    TEntrustKind Kind = TEntrustKind::First;
    TArbSide Direct = TArbSide::Open;

    bool Changed = false; // the held basket
    bool Ok = false;
    std::string Error;
    TEvent Done;
};

// On the caller's thread

TOrderResult TStockPlacement::BuyStockBasket(IHoldBasket* HoldBasket, const TPriceLevelRec& Prices,
                                             IBasisTradeModeItem* Mode) {
    ControllorLog("期现套利票买入委托开始: %d", GetTickCountEx());
    WriteBizLog(FControllor, "股票买入：委托开始", TLogLevel::Success);
    TOrderResult Result = PlaceLiveBasket(HoldBasket, TArbSide::Open, Prices, Mode);
    ControllorLog("期现套利票买入委托结束: %d", GetTickCountEx());
    return Result;
}

TOrderResult TStockPlacement::SellStockBasket(IHoldBasket* HoldBasket, const TPriceLevelRec& Prices,
                                              IBasisTradeModeItem* Mode) {
    const TStopwatch Stopwatch;
    FControllor.StockLogicMessage(Format("股票卖出委托开始:%d", GetTickCountEx()));
    WriteBizLog(FControllor, "股票卖出: 开始委托", TLogLevel::Success);
    TOrderResult Result = PlaceLiveBasket(HoldBasket, TArbSide::Close, Prices, Mode);
    FControllor.StockLogicMessage(
        Format("股票卖出委托结束: %d 用时=%d", GetTickCountEx(), Stopwatch.ElapsedMs()));
    return Result;
}

TOrderResult TStockPlacement::PlaceLiveBasket(IHoldBasket* HoldBasket, TArbSide Direct,
                                              const TPriceLevelRec& Prices, IBasisTradeModeItem* Mode) {
    const auto Live = FControllor.GetBasketList()->GetBasketExt(Direct);
    const bool Ok = DoEntrust0(HoldBasket, Live.Get(), Direct, Prices, Mode);
    const std::string Error = GetLastErrorText();
    const std::string Ended = Direct == TArbSide::Open ? "股票买入：委托结束 " : "股票卖出：委托结束 ";
    WriteBizLog(FControllor, Format("%s%s", Ended, NameIn(RESULT_TEXTS, Ok)), LevelOf(Ok));
    if (!Ok)
        WriteBizLog(FControllor, "失败原因：" + Error, TLogLevel::Failure);
    return {Ok, Error};
}

bool TStockPlacement::DoEntrust0(IHoldBasket* HoldBasket, IBasketExt* Live, TArbSide Direct,
                                 const TPriceLevelRec& Prices, IBasisTradeModeItem* Mode) {
    const TStopwatch Stopwatch;
    ControllorLog("期现套利委托0开始: %d", GetTickCountEx());
    SetLastErrorText({});
    bool Ok = false;
    if (HoldBasket && Live) {
        if (Live->GetSelectedCount() == 0)
            return Refuse(Format("无选中的%s股票！", SideName(Direct)));
        ControllorLog("期现套利委托0组包前检查结束: %d", GetTickCountEx());
        const auto Package = Packages::PrepareEntrustData(FControllor, *Live, Direct, Prices, Mode);
        if (!Package)
            return Refuse(Format("取%s委托信息失败！", SideName(Direct)));
        if (Package->GetCount() == 0)
            return Refuse(Format("无%s委托信息！", SideName(Direct)));
        ControllorLog("期现套利委托0组包后检查结束: %d", GetTickCountEx());

        Ok = DoEntrust1(HoldBasket, Package.Get(), Direct, TEntrustKind::First);
        // A member that was cut into several orders is still one member.
        if (const int Members = Live->GetCodeCount(); FControllor.GetDirCount(Direct) > Members)
            FControllor.SetDirCount(Direct, Members);
    }
    ControllorLog("期现套利委托0结束: %d 用时=%d", GetTickCountEx(), Stopwatch.ElapsedMs());
    return Ok;
}

bool TStockPlacement::DoEntrust1(IHoldBasket* HoldBasket, IDataList2529* Package, TArbSide Direct,
                                 TEntrustKind Kind) {
    const TStopwatch Stopwatch;
    ControllorLog("期现套利委托1开始: %d", GetTickCountEx());
    const auto Entrust = std::make_shared<TEntrust>();
    Entrust->HoldBasket = HoldBasket;
    Entrust->Package = Package;
    Entrust->Kind = Kind;
    Entrust->Direct = Direct;

    if (!IsMainThread()) {
        FGate.Guard([&] { DoEntrustAPC(*Entrust); })();
        Entrust->Done.SetEvent();
    } else if (DirectionOf(Direct).MainThreadWaits.exchange(true)) {
        // A window has acted while this thread waits for its earlier order.
        return Refuse(StillPending(Direct));
    } else {
        HandToOrderThread(Entrust);
    }
    WaitFor(*Entrust);

    SetLastErrorText(Entrust->Error);
    ControllorLog("期现套利委托1 FEntrustPSArray result: %s", Entrust->Ok ? "True" : "False");
    ControllorLog("期现套利委托1结束: %d 用时=%d", GetTickCountEx(), Stopwatch.ElapsedMs());
    return Entrust->Ok;
}

void TStockPlacement::BetweenPlacements(const TCall& Work) {
    const std::scoped_lock Turns(DirectionOf(TArbSide::Open).Turn, DirectionOf(TArbSide::Close).Turn);
    Work();
}

bool TStockPlacement::IsPendingHere(TArbSide Direct) {
    const TDirection& Direction = DirectionOf(Direct);
    return IsMainThread() ? Direction.MainThreadWaits.load() : Direction.Placer == CurrentThreadId();
}

bool TStockPlacement::IsHoldingUpOthers() {
    const auto OrderThread = APCThread();
    const bool OnOrderThread = OrderThread && OrderThread->IsCurrent();
    return std::ranges::any_of(FDirections, [&](const TDirection& Direction) {
        return Direction.Placer == CurrentThreadId() || (OnOrderThread && Direction.MainThreadWaits);
    });
}

// The caller is released also when the controller has ended before the work's turn has come.
void TStockPlacement::HandToOrderThread(const std::shared_ptr<TEntrust>& Entrust) {
    const auto Release = [Entrust, &Direction = DirectionOf(Entrust->Direct)] {
        Direction.MainThreadWaits = false;
        Entrust->Done.SetEvent();
    };
    auto Work = FGate.Guard([this, Entrust] { DoEntrustAPC(*Entrust); });
    if (!QueueAPCProc(APCThread(), [Work, Release]() mutable {
            const TFinally Released(Release);
            Work();
        }))
        Release();
}

void TStockPlacement::WaitFor(const TEntrust& Entrust) {
    const auto Try = [this](std::string_view Failure, const auto& Step) {
        try {
            Step();
        } catch (const std::exception& Error) {
            WriteBizLog(FControllor, std::string(Failure) + Error.what(), TLogLevel::Abnormal);
        }
    };
    bool Signalled = false;
    do {
        Try("委托发生等待异常：", [&] { Signalled = Entrust.Done.WaitFor(WaitRoundMs); });
        if (!Signalled)
            Try("委托发生处理消息异常：", ProcessMessagesIfMainThread);
    } while (!Entrust.Done.IsSet());
    ControllorLog("期现套利委托1 wait result: %d", Signalled ? WaitSignalled : WaitTimedOut);
}

// On the thread that places

void TStockPlacement::DoEntrustAPC(TEntrust& Entrust) {
    const TStopwatch Stopwatch;
    ControllorLog("期现套利委托2开始: %d", GetTickCountEx());
    if (Entrust.HoldBasket && CountOf(Entrust.Package) > 0) {
        TDirection& Direction = DirectionOf(Entrust.Direct);
        const std::scoped_lock Turn(Direction.Turn);
        if (Direction.Placer.exchange(CurrentThreadId()) != NoThread) {
            // A handler that this thread's own placement has called is ordering.
            Entrust.Error = StillPending(Entrust.Direct);
        } else {
            const TFinally Placed([&] { Direction.Placer = NoThread; });
            PlaceAndAnnounce(Entrust);
        }
    }
    const int Elapsed = Stopwatch.ElapsedMs();
    ControllorLog("期现套利委托2结束: %d 用时=%d", GetTickCountEx(), Elapsed);
    TBasisCommon::Log(Format("TBasisControllor.DoEntrustAPC 用时=%d", Elapsed));
}

void TStockPlacement::PlaceAndAnnounce(TEntrust& Entrust) {
    FControllor.SetDirCount(Entrust.Direct, 0);
    const auto Notifier = Supports<IChangeNotifyEx>(Entrust.HoldBasket);
    if (Notifier)
        Notifier->BeginUpdate();
    try {
        Place(Entrust);
    } catch (const std::exception& Error) {
        Entrust.Error = Format("现货委托异常：%s", Error.what());
        WriteBizLog(FControllor, Entrust.Error, TLogLevel::Failure);
    }

    ControllorLog("期现套利委托2通知消息开始: %d", GetTickCountEx());
    if (Notifier)
        Notifier->EndUpdate();
    if (Notifier && Entrust.Changed) {
        IDataList2529& Package = *Entrust.Package;
        const TEntrustChangeData Change{Entrust.HoldBasket, Notifier,
                                        Package.GetCount() == 1 ? Package.GetItem(0)->GetStockCode() : ""};
        QueueAPCProc(APCThread(), FGate.Guard([Change] { NotifyEntrustAPC(Change); }));
    }
    ControllorLog("期现套利委托2通知消息结束: %d", GetTickCountEx());
}

void TStockPlacement::Place(TEntrust& Entrust) {
    IDataList2529& Package = *Entrust.Package;
    const auto Record = [&](TEntrustKind Stage, bool Before) {
        FMembers.AwaitRenewal();
        Entrust.Changed |= Entrust.HoldBasket->ProcessEntrustReplies(Package, Stage, Before);
    };
    const auto Logic = FControllor.GetStockLogic();
    if (!Logic) {
        Entrust.Error = NoStockAccountText;
        return Report(Entrust);
    }

    const bool IsReEntrust = Entrust.Kind == TEntrustKind::ReEntrust;
    Record(TEntrustKind::TakeOver, true);
    if (IsReEntrust)
        Record(TEntrustKind::ReEntrust, true);
    const int Count = Package.GetCount();

    const TPlacementScope Placing(FControllor.GetHoldBasketList());
    FControllor.InitHoldBasketList();
    THostReply Reply;
    try {
        Reply = Send(*Logic, Package);
    } catch (const std::exception&) {
        // What the host had taken by then is out, and what a re-order has not placed is wanted again.
        if (IsReEntrust || Package.GetSuccessCount() > 0)
            Record(Entrust.Kind, false);
        throw;
    }
    if (Reply)
        FControllor.SetDirCount(Entrust.Direct, std::min(Package.GetSuccessCount(), Count));
    if (Reply || IsReEntrust)
        Record(Entrust.Kind, false);

    Entrust.Ok = Reply.Accepted || Count == 0;
    Entrust.Error = Reply.ErrorText;
    Report(Entrust);
}

THostReply TStockPlacement::Send(IBusinessLogicIntf& Logic, IDataList2529& Package) {
    Logic.AddMessage(Format("业务逻辑：委托=%d 成交=%d 持仓=%d", CountOf(Logic.GetEntrustList()),
                            CountOf(Logic.GetDealList()), CountOf(Logic.GetHoldList())),
                     TLogicMessageKind::Trace);
    const TStopwatch Stopwatch;
    ControllorLog("期现套利委托2调用业务逻辑前: %d", GetTickCountEx());
    WriteBizLog(FControllor, "委托开始", TLogLevel::Progress);
    THostReply Reply = Package.GetCount() > 0 ? Logic.BatchEntrust(Package) : THostReply();
    WriteBizLog(FControllor, "委托结束", TLogLevel::Progress);
    if (Reply)
        ControllorLog("期现套利委托2调用业务逻辑后成功: %d 用时=%d", GetTickCountEx(), Stopwatch.ElapsedMs());
    return Reply;
}

// An order that timed out may still have reached the exchange, so it is listed also when the batch failed.
void TStockPlacement::Report(const TEntrust& Entrust) {
    IDataList2529& Package = *Entrust.Package;
    std::string TimedOut;
    for (int Index = 0; Index < Package.GetCount(); ++Index) {
        const auto Item = Package.GetItem(Index);
        const TEntrustResult Result = Item->GetResult();
        if (Result == TEntrustResult::TimedOut)
            TimedOut += Format("%s,%s,%s,%d委托超时%s", Item->GetStockCode(), Item->GetStockName(),
                               Item->GetEntrustPrice(), Item->GetEntrustAmount(), LineBreak);
        else if (Entrust.Ok && Result == TEntrustResult::Refused && !Item->GetErrorText().empty())
            WriteBizLog(FControllor, Item->GetErrorText(), TLogLevel::Failure);
    }
    WriteBizLog(FControllor,
                Format("委托结果：%s 委托笔数：%d 成功笔数：%d", NameIn(RESULT_TEXTS, Entrust.Ok),
                       Package.GetCount(), Package.GetSuccessCount()),
                LevelOf(Entrust.Ok));
    if (!Entrust.Error.empty())
        WriteBizLog(FControllor, Entrust.Error, TLogLevel::Failure);
    if (!TimedOut.empty())
        WriteBizLog(FControllor, TimedOut, TLogLevel::TimedOut);
    ControllorLog("期现套利委托2输出委托结果: %d", GetTickCountEx());
}

} // namespace Vantrel::Basis
