// The arbitrage records of a held basket: one for each numbered trade. Any thread may call them.
#pragma once

#include "uCodes.h"
#include "uCurrency.h"
#include "uNodeIntf.h"

#include <string>
#include <string_view>

namespace Vantrel::Basis {

// How far the ETF creation or redemption that ends an arbitrage has come.
enum class TArbStatus : std::uint8_t { Started = 0, Creating = 1, Redeeming = 2, Ended = 3 };

// Its name is the arbitrage number. Fields that the engine does not use are the host's.
class IBasisArbInfoItem : public virtual INodeTreeData {
public:
    static constexpr TGuid IID{"{9A93EFC1-1632-435C-8E72-2B82F88FB761}"};

    virtual std::string GetCombName() = 0;
    virtual void SetCombName(std::string_view Value) = 0;
    virtual std::uint8_t GetTradeType() = 0;
    virtual void SetTradeType(std::uint8_t Value) = 0;
    virtual TArbSide GetTradeDir() = 0;
    virtual void SetTradeDir(TArbSide Value) = 0;
    virtual std::string GetConditionID() = 0;
    virtual void SetConditionID(std::string_view Value) = 0;
    virtual std::string GetModelName() = 0;
    virtual void SetModelName(std::string_view Value) = 0;
    virtual bool GetIsFinished() = 0;
    virtual void SetIsFinished(bool Value) = 0;
    virtual bool GetIsProcessed() = 0;
    virtual void SetIsProcessed(bool Value) = 0;
    virtual int GetEntrustNum() = 0;
    virtual void SetEntrustNum(int Value) = 0;
    virtual int GetFinishedNum() = 0;
    virtual void SetFinishedNum(int Value) = 0;
    virtual int GetAllNum() = 0;
    virtual void SetAllNum(int Value) = 0;
    virtual int GetStopNum() = 0;
    virtual void SetStopNum(int Value) = 0;
    virtual int GetUpNum() = 0;
    virtual void SetUpNum(int Value) = 0;
    virtual int GetDownNum() = 0;
    virtual void SetDownNum(int Value) = 0;
    virtual Currency GetFinishBasis() = 0;
    virtual void SetFinishBasis(Currency Value) = 0;
    virtual Currency GetBeforeBasis() = 0;
    virtual void SetBeforeBasis(Currency Value) = 0;
    virtual Currency GetBeforeLevelBasis() = 0;
    virtual void SetBeforeLevelBasis(Currency Value) = 0;
    virtual Currency GetAfterBasis() = 0;
    virtual void SetAfterBasis(Currency Value) = 0;
    virtual Currency GetAfterLevelBasis() = 0;
    virtual void SetAfterLevelBasis(Currency Value) = 0;
    // hhmmss
    virtual int GetTriggerTime() = 0;
    virtual void SetTriggerTime(int Value) = 0;
    virtual Currency GetTriggerBasis() = 0;
    virtual void SetTriggerBasis(Currency Value) = 0;
    virtual Currency GetTriggerLevelBasis() = 0;
    virtual void SetTriggerLevelBasis(Currency Value) = 0;
    virtual Currency GetFutuBalance() = 0;
    virtual void SetFutuBalance(Currency Value) = 0;
    virtual Currency GetFundBalance() = 0;
    virtual void SetFundBalance(Currency Value) = 0;
    virtual int GetCodeAmount() = 0;
    virtual void SetCodeAmount(int Value) = 0;
    virtual bool GetIsEntrustEnd() = 0;
    virtual void SetIsEntrustEnd(bool Value) = 0;
    virtual TLeg GetTradeAction() = 0;
    virtual void SetTradeAction(TLeg Value) = 0;
    virtual Currency GetReferBasis() = 0;
    virtual void SetReferBasis(Currency Value) = 0;
    virtual Currency GetStopPoint() = 0;
    virtual void SetStopPoint(Currency Value) = 0;
    virtual Currency GetFundPoint() = 0;
    virtual void SetFundPoint(Currency Value) = 0;
    virtual TArbStatus GetArbStatus() = 0;
    virtual void SetArbStatus(TArbStatus Value) = 0;
    // The text as it was loaded. What is stored is the list.
    virtual std::string GetETFInfo() = 0;
    virtual void SetETFInfo(std::string_view Value) = 0;
    // One "code|entrust number" for each ETF order.
    virtual TStrings GetETFInfoList() = 0;
    virtual void LoadFromNode() = 0;
    virtual void SaveToNode() = 0;
    virtual void AddETFInfoLine(std::string_view Line) = 0;
};

// Answers Supports for IChangeNotify, IChangeNotifyEx and IArbInfoListGet.
class IBasisArbInfoList : public virtual INodeTreeData {
public:
    static constexpr TGuid IID{"{736FBB30-5E26-4987-BA07-807AEFF20F39}"};

    // Always a new record; null once the book has been shut down.
    virtual Ref<IBasisArbInfoItem> AddItem(std::string_view Name) = 0;
    // The newest of that name.
    virtual Ref<IBasisArbInfoItem> FindItemLocked(std::string_view Name) = 0;
    virtual Ref<IBasisArbInfoItem> GetArbInfoAt(int Index) = 0;
    virtual void NotifyChange(TChangeKind Kind, IInterface* Item) = 0;
};

class IArbInfoListGet : public virtual IInterface {
public:
    static constexpr TGuid IID{"{90FAC3FC-E4CE-4C55-8DEF-F443DF4785F5}"};

    // Copies of the records made on that day. An empty date is this computer's today; null unless it has eight
    // digits.
    virtual Ref<IBasisArbInfoList> GetArbInfosOfDate(std::string_view Date) = 0;
};

} // namespace Vantrel::Basis
