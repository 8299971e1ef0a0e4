// The position book of one account pair: its baskets, the check that brings them to the day at start-up, and
// the timer that lets parked pushes go on and saves what has changed. Any thread may call it.
#pragma once

#include "uHoldBasket.h"
#include "uPositionBook.h"
#include "uPushReceiver.h"

namespace Vantrel::Basis {

class THoldBasketList final : public TBookNode, public virtual IPositionBook {
public:
    THoldBasketList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Element, IBasisControllor& Controllor,
                    TPushRoute& Route);

    void Start() override;
    void AwaitStartupCheck() override { FPushes.AwaitQueued(); }
    void ShutDown() override;

    Ref<IHoldBasketEnum> GetBasketEnumerator() override;
    std::vector<Ref<IHoldBasket>> GetBaskets() override { return Members<THoldBasket, IHoldBasket>(); }
    Ref<IHoldBasket> AddBasket(std::string_view Name) override;
    Ref<IHoldBasket> FindBasket(std::string_view Name) override { return FindCachedBasket(Name); }
    Ref<IHoldBasket> GetBasket(int Index) override { return MemberAt<THoldBasket>(Index); }
    bool MergeBasketLocked(IHoldBasket* Source, IHoldBasket* Target, Currency Ratio) override;
    bool RemoveBasket(std::string_view Name) override;
    int SumHoldAmount(std::string_view Code) override;
    int SumEntrustNS(std::string_view Code) override;
    std::string GetTradeDate() override;
    void SaveToNodes() override { WriteBack(); }
    void WriteBack() override;

    bool GetHoldFlag() override { return FPushes.GetHoldFlag(); }
    void SetHoldFlag(bool Value) override { FPushes.SetHoldFlag(Value); }
    void BeginPlacement() override { FPushes.AddPlacements(1); }
    void EndPlacement() override { FPushes.AddPlacements(-1); }
    int GetPushCount() override { return FPushes.Statistics().PushCount; }
    void SetPushCount(int Value) override { FPushes.Statistics().PushCount = Value; }
    int GetAPCTime() override { return FPushes.Statistics().APCTime; }
    void SetAPCTime(int Value) override { FPushes.Statistics().APCTime = Value; }
    int GetHoldAPCTime() override { return FPushes.Statistics().HoldAPCTime; }
    void SetHoldAPCTime(int Value) override { FPushes.Statistics().HoldAPCTime = Value; }
    void AddFundPushHandler() override { FPushes.AddFundPushHandler(); }

    // For the baskets.
    // The day that the book stands on since its start-up check: its orders are of that day unless they say
    // otherwise. The server's date before the check has run.
    int OrderDay() const;
    Ref<THoldBasket> FindCachedBasket(std::string_view Name) { return FindMember<THoldBasket>(Name); }
    TPushReceiver& Pushes() { return FPushes; }

private:
    std::string_view GetClassName() const override { return "THoldBasketList"; }
    std::string_view ItemTag() const override { return BasketNodeName; }
    Ref<IEntrustListGet> GetEntrustListGet() override;
    Ref<TBookNode> MakeMember(const Ref<IXMLDOMNode>& Element) override;
    bool RemoveMember(TBookNode& Member) override;

    // The stock items of that code in the named baskets.
    std::vector<Ref<THoldItem>> NamedItemsOf(std::string_view Code);

    void StartupCheck();
    void RemoveExpiredBaskets(const TStrings& Monitored);
    void PrepareBasket(IHoldBasket& Basket, bool IsNewDay);
    void OnDrainTimer();
    void OnAccountFree(IInterface* Controllor);
    bool TakeUnsaved();

    TPushReceiver FPushes;
    std::atomic<int> FOrderDay{0};
    std::atomic_flag FStarted;
    std::atomic_flag FEnded;
    // These two belong to the timer's thread.
    int FTicks = 0;
    bool FSaveFailed = false;
    TCallGate FGate;
    TWaitableTimer FDrainTimer;
};

} // namespace Vantrel::Basis
