// The arbitrage records of a held basket. Guarded by the basket's lock, so that a record is never stored apart
// from the deals that it sums up.
#pragma once

#include "uArbInfoIntf.h"
#include "uBookNode.h"
#include "uNotifier.h"

namespace Vantrel::Basis {

inline constexpr std::string_view ArbInfoNodeName = "ArbInfo";

// One record's figures as a single set, which FChanges can track. TradeDir, TradeAction and
// ArbStatus are enumerations kept as ordinals, and the item's accessors cast both ways without a
// check, so a number that has no enumerator passes through as it is.
struct TArbInfoFields {
    std::string Name;
    int TradeType = 0;
    int TradeDir = 0;
    int TradeAction = 0;
    std::string CombName;
    std::string ConditionID;
    std::string ModelName;

    // No accessor derives one of these flags and counts from another. A caller that sets several
    // does so in separate locked steps, and a reader can see the state in between.
    bool IsFinished = false;
    bool IsProcessed = false;
    bool IsEntrustEnd = false;
    int EntrustNum = 0;
    int FinishedNum = 0;
    int AllNum = 0;
    int StopNum = 0;
    int UpNum = 0;
    int DownNum = 0;
    int CodeAmount = 0;

    Currency FutuBalance;
    Currency FundBalance;
    Currency FinishBasis;
    Currency ReferBasis;
    Currency StopPoint;
    Currency FundPoint;
    Currency BeforeBasis;
    Currency BeforeLevelBasis;
    Currency AfterBasis;
    Currency AfterLevelBasis;
    int TriggerTime = 0;
    Currency TriggerBasis;
    Currency TriggerLevelBasis;

    int ArbStatus = 0;
    std::string ETFInfoLines;
};

// One arbitrage record as a node of the book. Getters copy a field under the basket's lock;
// setters assign under that lock and queue the node, whose element is written later, when the
// basket writes back. Two calls lock twice, so values read one after the other need not belong to
// the same moment unless the caller holds the lock across both.
class TBasisArbInfoItem final : public TBookNode, public virtual IBasisArbInfoItem {
public:
    using TBookNode::TBookNode;

    std::string GetName() override { return Read(FFields.Name); }
    // Uses ChangeKey because IndexKey returns the name. After a plain Change, FindRecord would
    // still find the record under its old name and miss it under the new one.
    void SetName(std::string_view Name) override { ChangeKey(FFields.Name, Name); }
    std::string GetCombName() override { return Read(FFields.CombName); }
    void SetCombName(std::string_view Value) override { Change(FFields.CombName, Value); }
    std::uint8_t GetTradeType() override { return static_cast<std::uint8_t>(Read(FFields.TradeType)); }
    void SetTradeType(std::uint8_t Value) override { Change(FFields.TradeType, Value); }
    TArbSide GetTradeDir() override { return static_cast<TArbSide>(Read(FFields.TradeDir)); }
    void SetTradeDir(TArbSide Value) override { Change(FFields.TradeDir, Ord(Value)); }
    std::string GetConditionID() override { return Read(FFields.ConditionID); }
    void SetConditionID(std::string_view Value) override { Change(FFields.ConditionID, Value); }
    std::string GetModelName() override { return Read(FFields.ModelName); }
    void SetModelName(std::string_view Value) override { Change(FFields.ModelName, Value); }
    bool GetIsFinished() override { return Read(FFields.IsFinished); }
    void SetIsFinished(bool Value) override { Change(FFields.IsFinished, Value); }
    bool GetIsProcessed() override { return Read(FFields.IsProcessed); }
    void SetIsProcessed(bool Value) override { Change(FFields.IsProcessed, Value); }
    int GetEntrustNum() override { return Read(FFields.EntrustNum); }
    void SetEntrustNum(int Value) override { Change(FFields.EntrustNum, Value); }
    int GetFinishedNum() override { return Read(FFields.FinishedNum); }
    void SetFinishedNum(int Value) override { Change(FFields.FinishedNum, Value); }
    int GetAllNum() override { return Read(FFields.AllNum); }
    void SetAllNum(int Value) override { Change(FFields.AllNum, Value); }
    int GetStopNum() override { return Read(FFields.StopNum); }
    void SetStopNum(int Value) override { Change(FFields.StopNum, Value); }
    int GetUpNum() override { return Read(FFields.UpNum); }
    void SetUpNum(int Value) override { Change(FFields.UpNum, Value); }
    int GetDownNum() override { return Read(FFields.DownNum); }
    void SetDownNum(int Value) override { Change(FFields.DownNum, Value); }
    Currency GetFinishBasis() override { return Read(FFields.FinishBasis); }
    void SetFinishBasis(Currency Value) override { Change(FFields.FinishBasis, Value); }
    Currency GetBeforeBasis() override { return Read(FFields.BeforeBasis); }
    void SetBeforeBasis(Currency Value) override { Change(FFields.BeforeBasis, Value); }
    Currency GetBeforeLevelBasis() override { return Read(FFields.BeforeLevelBasis); }
    void SetBeforeLevelBasis(Currency Value) override { Change(FFields.BeforeLevelBasis, Value); }
    Currency GetAfterBasis() override { return Read(FFields.AfterBasis); }
    void SetAfterBasis(Currency Value) override { Change(FFields.AfterBasis, Value); }
    Currency GetAfterLevelBasis() override { return Read(FFields.AfterLevelBasis); }
    void SetAfterLevelBasis(Currency Value) override { Change(FFields.AfterLevelBasis, Value); }
    int GetTriggerTime() override { return Read(FFields.TriggerTime); }
    void SetTriggerTime(int Value) override { Change(FFields.TriggerTime, Value); }
    Currency GetTriggerBasis() override { return Read(FFields.TriggerBasis); }
    void SetTriggerBasis(Currency Value) override { Change(FFields.TriggerBasis, Value); }
    Currency GetTriggerLevelBasis() override { return Read(FFields.TriggerLevelBasis); }
    void SetTriggerLevelBasis(Currency Value) override { Change(FFields.TriggerLevelBasis, Value); }
    Currency GetFutuBalance() override { return Read(FFields.FutuBalance); }
    void SetFutuBalance(Currency Value) override { Change(FFields.FutuBalance, Value); }
    Currency GetFundBalance() override { return Read(FFields.FundBalance); }
    void SetFundBalance(Currency Value) override { Change(FFields.FundBalance, Value); }
    int GetCodeAmount() override { return Read(FFields.CodeAmount); }
    void SetCodeAmount(int Value) override { Change(FFields.CodeAmount, Value); }
    bool GetIsEntrustEnd() override { return Read(FFields.IsEntrustEnd); }
    void SetIsEntrustEnd(bool Value) override { Change(FFields.IsEntrustEnd, Value); }
    TLeg GetTradeAction() override { return static_cast<TLeg>(Read(FFields.TradeAction)); }
    void SetTradeAction(TLeg Value) override { Change(FFields.TradeAction, Ord(Value)); }
    Currency GetReferBasis() override { return Read(FFields.ReferBasis); }
    void SetReferBasis(Currency Value) override { Change(FFields.ReferBasis, Value); }
    Currency GetStopPoint() override { return Read(FFields.StopPoint); }
    void SetStopPoint(Currency Value) override { Change(FFields.StopPoint, Value); }
    Currency GetFundPoint() override { return Read(FFields.FundPoint); }
    void SetFundPoint(Currency Value) override { Change(FFields.FundPoint, Value); }
    TArbStatus GetArbStatus() override { return static_cast<TArbStatus>(Read(FFields.ArbStatus)); }
    void SetArbStatus(TArbStatus Value) override { Change(FFields.ArbStatus, Ord(Value)); }
    std::string GetETFInfo() override { return Read(FETFInfo); }
    void SetETFInfo(std::string_view Value) override { Change(FETFInfo, Value); }
    // Read returns a copy, so the splitting runs without the lock, and the list is a snapshot that
    // later lines do not reach.
    TStrings GetETFInfoList() override { return SplitLines(Read(FFields.ETFInfoLines)); }
    void AddETFInfoLine(std::string_view Line) override;
    // Figures that have not been written back yet are replaced by what the element holds.
    void LoadFromNode() override { Reload(); }
    // Writes the whole element when the outermost edit ends, not just what has changed. It counts
    // as a passing change and so does not by itself mark the basket as unsaved. In a closed scope
    // nothing is queued.
    void SaveToNode() override { Store(); }

    // Adds a deal's money to its leg, and works out the points achieved so far.
    void AddDeal(bool IsFutu, Currency Balance, int Multiplier);

private:
    std::string_view GetClassName() const override { return "TBasisArbInfoItem"; }
    void ReadElement() override;
    // Runs under the basket's lock, whereas WriteElement follows without relying on it.
    // WriteElement therefore has to work from what FChanges took over here, and not from FFields,
    // which another thread may be changing by then.
    void NoteChanges() override;
    void WriteElement() override;
    void ForgetWritten() override { FChanges.MarkAll(); }
    std::string IndexKey() const override { return FFields.Name; }

    TArbInfoFields FFields;
    TAttrChanges<TArbInfoFields> FChanges;
    std::string FETFInfo;
};

// The records of one basket, found by name through the base's index. The lookups cast members to
// TBasisArbInfoItem without a check, so MakeMember may return nothing but such items or null.
class TBasisArbInfoList final : public TBookNode, public virtual IBasisArbInfoList {
public:
    using TBookNode::TBookNode;

    Ref<IBasisArbInfoItem> AddItem(std::string_view Name) override;
    // Takes the lock for the lookup itself and gives it back before returning. The reference keeps
    // the record alive but not in the list, from which it may be removed meanwhile. An unknown
    // name gives null, and letter case does not matter.
    Ref<IBasisArbInfoItem> FindItemLocked(std::string_view Name) override { return FindRecord(Name); }
    // An index outside the list gives null. That covers negative ones, as -1 turns into the
    // largest unsigned number and fails the bounds test.
    Ref<IBasisArbInfoItem> GetArbInfoAt(int Index) override { return MemberAt<TBasisArbInfoItem>(Index); }
    // Takes no lock of the basket. Call it after the guard of the change has ended, as a listener
    // that locks another basket would otherwise break the lock order.
    void NotifyChange(TChangeKind Kind, IInterface* Item) override { FNotifier.Notify(Kind, Item); }

    Ref<IInterface> QueryInterface(const TGuid& Wanted) override;

    Ref<TBasisArbInfoItem> FindRecord(std::string_view Name) { return FindMember<TBasisArbInfoItem>(Name); }

private:
    std::string_view GetClassName() const override { return "TBasisArbInfoList"; }
    Ref<TBookNode> MakeMember(const Ref<IXMLDOMNode>& Element) override;
    // A new object for each query.
    Ref<IArbInfoListGet> GetArbInfoListGet();

    TNotifier FNotifier;
};

} // namespace Vantrel::Basis
