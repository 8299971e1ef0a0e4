// The parameter lists of one account pair. Every getter reads the document and every setter writes it, so any
// thread may call them; the file changes when the document is saved.
#pragma once

#include "uCodes.h"
#include "uCurrency.h"
#include "uNodeIntf.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantrel::Basis {

// A value is stored under its own name.
enum class TBasisOtherParam : std::int8_t {
    None = -1,
    opArbSoundOpen,
    opOffsetSoundOpen,
    opArbSoundPath,
    opOffsetSoundPath,
    opWaitTime,
    opFundRate,
    opMaxRiskRatio,
    opMaxExposure,
    opMinYieldYearRatiot,
    opArbColor,
    opOffsetColor,
    opSHBuyEntrustType,
    opSHSellEntrustType,
    opSZBuyEntrustType,
    opSZSellEntrustType,
    opQHImpactCost,
    opXHImpactCost,
    opTrackingError,
    opLogQuota,
    opOpenBasis,
    opCloseBasis,
    opLevelRatio,
    opYearWarning,
    opCodeWarning,
    opWarnBasis,
    opOneOBasis,
    opOneCBasis,
    opTwoOBasis,
    opTwoCBasis,
    opThreeOBasis,
    opThreeCBasis,
    opFourOBasis,
    opFourCBasis,
    opLeaveBalance,
    opShowSingleEntrust,
    opEntrustConfirm,
    opPermitEntrust,
    opDelayTime,
    opFutuHoldLimit,
    opTradeMode,
    opInitAsset,
    opFutuEntrustAutoWR,
    opExceptRatio,
    opOpenAmountSSWR,
    opImpactExceptPoint,
    opUseHedgeType,
};

class IBasisOtherParamNode : public virtual INodeData {
public:
    static constexpr TGuid IID{"{6D553D63-0E9B-4901-9E40-0A45212E4033}"};

    virtual std::string GetOther() = 0;
    virtual void SetOther(std::string_view Value) = 0;
    virtual TBasisOtherParam GetParamID() = 0;
    virtual void SetParamID(TBasisOtherParam Value) = 0;
};

// A parameter that was never written reads as its default.
class IBasisOtherParamList : public virtual INodeTreeData {
public:
    static constexpr TGuid IID{"{054FF9B3-68FC-4466-8CDE-82AB4BDE7D37}"};

    virtual Ref<IBasisOtherParamNode> AddNode() = 0;
    virtual Ref<IBasisOtherParamNode> AddParam(TBasisOtherParam Key) = 0;
    virtual bool RemoveParam(TBasisOtherParam Key) = 0;
    virtual Ref<IBasisOtherParamNode> GetItem(int Index) = 0;
    virtual Ref<IBasisOtherParamNode> FindParam(TBasisOtherParam Key) = 0;
    virtual Ref<IBasisOtherParamNode> FindByOther(std::string_view Value) = 0;

    virtual bool GetArbSoundOpen() = 0;
    virtual void SetArbSoundOpen(bool Value) = 0;
    virtual bool GetOffsetSoundOpen() = 0;
    virtual void SetOffsetSoundOpen(bool Value) = 0;
    virtual std::string GetArbSoundPath() = 0;
    virtual void SetArbSoundPath(std::string_view Value) = 0;
    virtual std::string GetOffsetSoundPath() = 0;
    virtual void SetOffsetSoundPath(std::string_view Value) = 0;
    // Milliseconds between a cancel and its re-order.
    virtual int GetWaitTime() = 0;
    virtual void SetWaitTime(int Value) = 0;
    // Percent a year.
    virtual double GetFundRate() = 0;
    virtual void SetFundRate(double Value) = 0;
    // Percent; 0 switches the risk test off.
    virtual double GetMaxRiskRatio() = 0;
    virtual void SetMaxRiskRatio(double Value) = 0;
    // 0 is no limit.
    virtual double GetMaxExposure() = 0;
    virtual void SetMaxExposure(double Value) = 0;
    // Percent a year.
    virtual double GetMinYieldYearRatiot() = 0;
    virtual void SetMinYieldYearRatiot(double Value) = 0;
    virtual int GetArbColor() = 0;
    virtual void SetArbColor(int Value) = 0;
    virtual int GetOffsetColor() = 0;
    virtual void SetOffsetColor(int Value) = 0;
    // The order types of market orders.
    virtual std::string GetSHBuyEntrustType() = 0;
    virtual void SetSHBuyEntrustType(std::string_view Value) = 0;
    virtual std::string GetSHSellEntrustType() = 0;
    virtual void SetSHSellEntrustType(std::string_view Value) = 0;
    virtual std::string GetSZBuyEntrustType() = 0;
    virtual void SetSZBuyEntrustType(std::string_view Value) = 0;
    virtual std::string GetSZSellEntrustType() = 0;
    virtual void SetSZSellEntrustType(std::string_view Value) = 0;
    // The impact costs of the futures and the stocks, and the tracking error, in percent.
    virtual Currency GetQHImpactCost() = 0;
    virtual void SetQHImpactCost(Currency Value) = 0;
    virtual Currency GetXHImpactCost() = 0;
    virtual void SetXHImpactCost(Currency Value) = 0;
    virtual double GetTrackingError() = 0;
    virtual void SetTrackingError(double Value) = 0;

    virtual void Reload() = 0;
    using INodeData::Save;
    virtual void Save() = 0;

    // The smallest futures premium at which to open, and the largest at which to close.
    virtual Currency GetOpenBasis() = 0;
    virtual void SetOpenBasis(Currency Value) = 0;
    virtual Currency GetCloseBasis() = 0;
    virtual void SetCloseBasis(Currency Value) = 0;
    // Up to five ratios, separated by semicolons.
    virtual std::string GetLevelRatio() = 0;
    virtual void SetLevelRatio(std::string_view Value) = 0;
    virtual bool GetYearWarning() = 0;
    virtual void SetYearWarning(bool Value) = 0;
    virtual bool GetCodeWarning() = 0;
    virtual void SetCodeWarning(bool Value) = 0;
    // The open and close basis of each of the four listed contracts, the nearest first.
    virtual Currency GetOneOBasis() = 0;
    virtual void SetOneOBasis(Currency Value) = 0;
    virtual Currency GetOneCBasis() = 0;
    virtual void SetOneCBasis(Currency Value) = 0;
    virtual Currency GetTwoOBasis() = 0;
    virtual void SetTwoOBasis(Currency Value) = 0;
    virtual Currency GetTwoCBasis() = 0;
    virtual void SetTwoCBasis(Currency Value) = 0;
    virtual Currency GetThreeOBasis() = 0;
    virtual void SetThreeOBasis(Currency Value) = 0;
    virtual Currency GetThreeCBasis() = 0;
    virtual void SetThreeCBasis(Currency Value) = 0;
    virtual Currency GetFourOBasis() = 0;
    virtual void SetFourOBasis(Currency Value) = 0;
    virtual Currency GetFourCBasis() = 0;
    virtual void SetFourCBasis(Currency Value) = 0;
    // Money to keep in the futures account.
    virtual Currency GetLeaveBalance() = 0;
    virtual void SetLeaveBalance(Currency Value) = 0;
    virtual bool GetShowSingleEntrust() = 0;
    virtual void SetShowSingleEntrust(bool Value) = 0;
    virtual bool GetEntrustConfirm() = 0;
    virtual void SetEntrustConfirm(bool Value) = 0;
    virtual bool GetTradeMode() = 0;
    virtual void SetTradeMode(bool Value) = 0;
    // Switches the trading-time check on.
    virtual bool GetPermitEntrust() = 0;
    virtual void SetPermitEntrust(bool Value) = 0;
    // Contracts on one side.
    virtual int GetFutuHoldLimit() = 0;
    virtual void SetFutuHoldLimit(int Value) = 0;
    virtual bool GetWarnBasis() = 0;
    virtual void SetWarnBasis(bool Value) = 0;
    virtual Currency GetInitAsset() = 0;
    virtual void SetInitAsset(Currency Value) = 0;
    virtual bool GetFutuEntrustAutoWR() = 0;
    virtual void SetFutuEntrustAutoWR(bool Value) = 0;
    // Percent of an order's value that may be left unordered.
    virtual Currency GetExceptRatio() = 0;
    virtual void SetExceptRatio(Currency Value) = 0;
    // Round order amounts to the nearest lot instead of down.
    virtual bool GetOpenAmountSSWR() = 0;
    virtual void SetOpenAmountSSWR(bool Value) = 0;
    virtual Currency GetImpactExceptPoint() = 0;
    virtual void SetImpactExceptPoint(Currency Value) = 0;
    virtual bool GetUseHedgeType() = 0;
    virtual void SetUseHedgeType(bool Value) = 0;
};

enum class TBasisFareParam : std::int8_t { None = -1, fpStockA, fpFund, fpFuture };

class IBasisFareParamNode : public virtual INodeData {
public:
    static constexpr TGuid IID{"{3603E082-3F14-4CEB-A6C0-5DCF3F3DD33D}"};

    virtual std::string GetAttr(std::string_view Name) = 0;
    virtual void SetAttr(std::string_view Name, std::string_view Value) = 0;
    virtual TBasisFareParam GetParamID() = 0;
    virtual void SetParamID(TBasisFareParam Value) = 0;
};

// Free attributes per fee class, kept for the host's windows. The engine's own fees come from the account.
class IBasisFareParamList : public virtual INodeTreeData {
public:
    static constexpr TGuid IID{"{DEF207DD-0706-484F-AF14-93607B9D801F}"};

    virtual Ref<IBasisFareParamNode> AddNode() = 0;
    virtual Ref<IBasisFareParamNode> AddParam(TBasisFareParam Key) = 0;
    virtual bool RemoveParam(TBasisFareParam Key) = 0;
    virtual Ref<IBasisFareParamNode> GetItem(int Index) = 0;
    virtual Ref<IBasisFareParamNode> FindParam(TBasisFareParam Key) = 0;
    virtual Ref<IBasisFareParamNode> FindByAttr(std::string_view Name, std::string_view Value) = 0;
    virtual void Reload() = 0;
    using INodeData::Save;
    virtual void Save() = 0;
};

class ITradeModeETFItem : public virtual INodeData {
public:
    static constexpr TGuid IID{"{FFEC5CD7-9703-4548-93FF-68827D31714E}"};

    virtual std::string GetETFCode() = 0;
    virtual void SetETFCode(std::string_view Value) = 0;
    // Creation units.
    virtual int GetETFNum() = 0;
    virtual void SetETFNum(int Value) = 0;
};

class ITradeModeETFList : public virtual INodeTreeData {
public:
    static constexpr TGuid IID{"{EE25A719-BCED-41D0-AE01-49608FCACFB8}"};

    // Adds nothing: an entry needs its code.
    virtual Ref<ITradeModeETFItem> AddNode() = 0;
    virtual Ref<ITradeModeETFItem> AddETF(std::string_view Code) = 0;
    virtual Ref<ITradeModeETFItem> FindETF(std::string_view Code) = 0;
    virtual Ref<ITradeModeETFItem> GetItem(int Index) = 0;
    virtual bool DeleteItem(ITradeModeETFItem* Item) = 0;
};

// A named template of order settings. A member's amount above the start amount is cut into as many orders as
// the split amount says.
class IBasisTradeModeItem : public virtual INodeData {
public:
    static constexpr TGuid IID{"{83219646-CC3F-4D39-A903-7834F397F466}"};

    virtual std::string GetOpenCode() = 0;
    virtual void SetOpenCode(std::string_view Value) = 0;
    virtual int GetOpenCodeAmount() = 0;
    virtual void SetOpenCodeAmount(int Value) = 0;
    virtual std::string GetOpenCombStock() = 0;
    virtual void SetOpenCombStock(std::string_view Value) = 0;
    virtual Currency GetOpenCombStockAmount() = 0;
    virtual void SetOpenCombStockAmount(Currency Value) = 0;
    virtual std::string GetOpenStockLevelPrice() = 0;
    virtual void SetOpenStockLevelPrice(std::string_view Value) = 0;
    virtual Currency GetOpenStockPYPrice() = 0;
    virtual void SetOpenStockPYPrice(Currency Value) = 0;
    virtual std::string GetOpenFutuLevelPrice() = 0;
    virtual void SetOpenFutuLevelPrice(std::string_view Value) = 0;
    virtual Currency GetOpenFutuPYPrice() = 0;
    virtual void SetOpenFutuPYPrice(Currency Value) = 0;
    virtual bool GetOpenEntrustOrder() = 0;
    virtual void SetOpenEntrustOrder(bool Value) = 0;
    virtual int GetOpenEntrustDelay() = 0;
    virtual void SetOpenEntrustDelay(int Value) = 0;
    virtual int GetOpenStartAmount() = 0;
    virtual void SetOpenStartAmount(int Value) = 0;
    virtual int GetOpenSplitAmount() = 0;
    virtual void SetOpenSplitAmount(int Value) = 0;

    virtual std::string GetCloseCode() = 0;
    virtual void SetCloseCode(std::string_view Value) = 0;
    virtual int GetCloseCodeAmount() = 0;
    virtual void SetCloseCodeAmount(int Value) = 0;
    virtual std::string GetCloseCombStock() = 0;
    virtual void SetCloseCombStock(std::string_view Value) = 0;
    virtual Currency GetCloseCombStockAmount() = 0;
    virtual void SetCloseCombStockAmount(Currency Value) = 0;
    virtual std::string GetCloseStockLevelPrice() = 0;
    virtual void SetCloseStockLevelPrice(std::string_view Value) = 0;
    virtual Currency GetCloseStockPYPrice() = 0;
    virtual void SetCloseStockPYPrice(Currency Value) = 0;
    virtual std::string GetCloseFutuLevelPrice() = 0;
    virtual void SetCloseFutuLevelPrice(std::string_view Value) = 0;
    virtual Currency GetCloseFutuPYPrice() = 0;
    virtual void SetCloseFutuPYPrice(Currency Value) = 0;
    virtual bool GetCloseEntrustOrder() = 0;
    virtual void SetCloseEntrustOrder(bool Value) = 0;
    virtual int GetCloseEntrustDelay() = 0;
    virtual void SetCloseEntrustDelay(int Value) = 0;
    virtual int GetCloseStartAmount() = 0;
    virtual void SetCloseStartAmount(int Value) = 0;
    virtual int GetCloseSplitAmount() = 0;
    virtual void SetCloseSplitAmount(int Value) = 0;

    virtual Ref<ITradeModeETFList> GetETFList() = 0;
    // The opening ends with an ETF step.
    virtual bool GetOpenUseETFSS() = 0;
    virtual void SetOpenUseETFSS(bool Value) = 0;
    // On for a creation, off for a redemption.
    virtual bool GetOpenETFSS() = 0;
    virtual void SetOpenETFSS(bool Value) = 0;
    // Percent of the basket that may be left unbought before a creation.
    virtual Currency GetOpenLessRatio() = 0;
    virtual void SetOpenLessRatio(Currency Value) = 0;
};

class IBasisTradeModeList : public virtual INodeTreeData {
public:
    static constexpr TGuid IID{"{EE25A719-BCED-41D0-AE01-49608FCACFB8}"};

    virtual Ref<IBasisTradeModeItem> AddNode() = 0;
    // Does not look for a template of that name.
    virtual Ref<IBasisTradeModeItem> AddMode(std::string_view Name) = 0;
    virtual Ref<IBasisTradeModeItem> FindMode(std::string_view Name) = 0;
    virtual Ref<IBasisTradeModeItem> GetItem(int Index) = 0;
    virtual bool DeleteItem(IBasisTradeModeItem* Item) = 0;

    // For the owner: lets go of the templates that the list keeps, which hold it as their parent.
    virtual void ShutDown() = 0;
};

// A trigger of automatic arbitrage. The host's form evaluates it.
class IBasisConditionItem : public virtual INodeData {
public:
    static constexpr TGuid IID{"{4BAA520F-74BD-4717-9383-F56E1C739E04}"};

    virtual int GetID() = 0;
    virtual void SetID(int Value) = 0;
    virtual Currency GetBasis() = 0;
    virtual void SetBasis(Currency Value) = 0;
    virtual Currency GetLevelBasis() = 0;
    virtual void SetLevelBasis(Currency Value) = 0;
    virtual int GetTotalHold() = 0;
    virtual void SetTotalHold(int Value) = 0;
    virtual TArbSide GetDirect() = 0;
    virtual void SetDirect(TArbSide Value) = 0;
    // Contracts per order, and in all.
    virtual int GetEntrustAmount() = 0;
    virtual void SetEntrustAmount(int Value) = 0;
    virtual int GetAllEntrustAmount() = 0;
    virtual void SetAllEntrustAmount(int Value) = 0;
};

// A named set of conditions. It also answers for IChangeNotify and IChangeNotifyEx.
class IBasisAutoArbParamItem : public virtual INodeTreeData {
public:
    static constexpr TGuid IID{"{83219646-CC3F-4D39-A903-7834F397F466}"};

    virtual int GetMaxHold() = 0;
    virtual void SetMaxHold(int Value) = 0;
    virtual int GetMinHold() = 0;
    virtual void SetMinHold(int Value) = 0;
    // The three waits are in milliseconds.
    virtual int GetQHAutoWRTime() = 0;
    virtual void SetQHAutoWRTime(int Value) = 0;
    virtual int GetXHAutoWRTime() = 0;
    virtual void SetXHAutoWRTime(int Value) = 0;
    virtual int GetAutoCETime() = 0;
    virtual void SetAutoCETime(int Value) = 0;
    virtual bool GetEntrustPrompt() = 0;
    virtual void SetEntrustPrompt(bool Value) = 0;
    virtual bool GetIgnoreRisk() = 0;
    virtual void SetIgnoreRisk(bool Value) = 0;

    virtual Ref<IBasisConditionItem> AddNode() = 0;
    // The texts as the user typed them; they make the condition's name. Throws unless the direction is 0 or 1.
    virtual Ref<IBasisConditionItem> AddCondition(std::string_view Basis, std::string_view LevelBasis,
                                                  std::string_view TotalHold, std::string_view Direct) = 0;
    virtual Ref<IBasisConditionItem> GetCondition(int Index) = 0;
    virtual bool DeleteItem(IBasisConditionItem* Item) = 0;
    virtual void NotifyChange(TChangeKind Kind, IInterface* Item) = 0;
};

class IBasisAutoArbParamList : public virtual INodeTreeData {
public:
    static constexpr TGuid IID{"{EE25A719-BCED-41D0-AE01-49608FCACFB8}"};

    virtual Ref<IBasisAutoArbParamItem> AddNode() = 0;
    // Does not look for a set of that name.
    virtual Ref<IBasisAutoArbParamItem> AddParamSet(std::string_view Name) = 0;
    virtual Ref<IBasisAutoArbParamItem> FindParamSet(std::string_view Name) = 0;
    virtual Ref<IBasisAutoArbParamItem> GetItem(int Index) = 0;
    virtual bool DeleteItem(IBasisAutoArbParamItem* Item) = 0;

    virtual std::string GetFirstWarnFile() = 0;
    virtual void SetFirstWarnFile(std::string_view Value) = 0;
    virtual std::string GetSecondWarnFile() = 0;
    virtual void SetSecondWarnFile(std::string_view Value) = 0;
    virtual std::string GetEntrustFile() = 0;
    virtual void SetEntrustFile(std::string_view Value) = 0;
    virtual bool GetFirstWarn() = 0;
    virtual void SetFirstWarn(bool Value) = 0;
    virtual bool GetSecondWarn() = 0;
    virtual void SetSecondWarn(bool Value) = 0;
    virtual bool GetEntrustWarn() = 0;
    virtual void SetEntrustWarn(bool Value) = 0;

    // For the owner: lets go of the sets that the list keeps, which hold it as their parent.
    virtual void ShutDown() = 0;
};

} // namespace Vantrel::Basis
