// The bond combinations, loaded from the database on first use. Window thread only; the figures of the bonds
// that they read may change meanwhile, so a sum can mix two quotes.
#pragma once

#include "uBondCombinIntf.h"
#include "uBondIntf.h"
#include "uContnrs.h"
#include "uMessages.h"
#include "uNotifier.h"

namespace Vantrel::Bond {

struct TCombinMember {
    std::string Code;
    double Weight = 0;
};

// A line without a comma has no code; a weight that is no number is 0.
TCombinMember ParseCombinMember(std::string_view Line);
// What a combination counts a bond at: its last price today, else its last close; 0 without either.
Currency ValuationPrice(IBondItem& Bond);

class TBondCombinItem : public TInterfacedObject, public virtual IBondCombinItem {
public:
    static constexpr int CalcIntervalMs = 5000;

    Ref<IInterface> QueryInterface(const TGuid& Wanted) override { return FNotifier.Query(Wanted); }
    Ref<IChangeNotify> GetChangeNotify() { return FNotifier.Get(); }

    int GetCombinId() override { return FCombinId; }
    void SetCombinId(int Value) override { FCombinId = Value; }
    std::string GetCombinName() override { return FCombinName; }
    void SetCombinName(std::string_view Value) override { FCombinName = Value; }
    int GetMemberCount() override { return static_cast<int>(FMembers.size()); }
    std::string GetMember(int Index) override;
    bool HasMember(std::string_view Line) override;
    TStrings GetMembers() override { return FMembers; }
    void SetMembers(const TStrings& Lines) override;
    Currency GetDuration() override;
    // A figure set is one of the present day.
    void SetDuration(Currency Value) override {
        ForgetAnEarlierDay();
        FDuration = Value;
    }
    // Counted, so that one window letting go does not stop the figures that another still shows.
    void StartCalc() override;
    void StopCalc() override;
    // Stops whoever still asks; a removed combination is recalculated for nobody.
    void EndCalc();
    TDistributeKind GetDistributeKind() override { return FDistributeKind; }
    void SetDistributeKind(TDistributeKind Value) override { FDistributeKind = Value; }
    Currency GetPointValue() override;
    void SetPointValue(Currency Value) override {
        ForgetAnEarlierDay();
        FPointValue = Value.ToFloat();
    }
    Currency GetHoldingPointValue(Currency Invested) override;

private:
    void OnCalcTimer();
    void CalcCombinDuration();
    // The figures rest on the members' parameters of one day. Once the monitor has taken up the next, they are
    // none until they are worked out again, which the timer does within its interval.
    void ForgetAnEarlierDay();
    void NotifyChange(TChangeKind Kind) { FNotifier.Notify(Kind, this); }

    TNotifier FNotifier;
    TStrings FMembers;
    std::string FCombinName;
    int FCombinId = 0;
    Currency FDuration;
    TDistributeKind FDistributeKind = TDistributeKind::Money;
    long double FPointValue = 0; // unrounded: a member may add less than 0.0001 for each yuan
    int FFiguresDay = 0;         // of the parameters that the figures were worked out from
    TWindowTimer FCalcTimer{CalcIntervalMs, [this] { OnCalcTimer(); }};
    int FCalcUsers = 0;
};

class TBondCombin : public TContnrObjList<IBondCombinItem>, public virtual IBondCombin {
public:
    static constexpr std::string_view ClassName = "TBondCombin";
    static TBondCombin& Instance() { return TSingleton::Instance<TBondCombin>(); }

    int GetCount() override { return TLockedList::GetCount(); }
    Ref<IBondCombinItem> GetItem(int Index) override { return Find(Index); }
    int InsertToDB(IBondCombinItem& Item, std::string* Failure = nullptr) override;
    void RemoveItem(IBondCombinItem& Item) override;
    void SaveToDB(IBondCombinItem& Item) override;
    Ref<IBondCombinItem> AddItem() override;

private:
    static void EndCalcOf(IBondCombinItem& Item);
    // Takes the items that Which picks off the list, their recalculation stopped.
    template <class TWhich>
    void Unlist(TWhich Which) {
        for (const auto& Listed : Snapshot())
            if (Which(*Listed)) {
                EndCalcOf(*Listed);
                Remove(Listed);
            }
    }
    void AfterConstruction() override;
    void ShutDown() override;
};

} // namespace Vantrel::Bond
