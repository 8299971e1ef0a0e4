/*
 * Keeps the basis settings of an account as named elements, each with its value as text in one
 * attribute. A typed getter fetches the text by key through FindElement and parses it, falling
 * back on a default; a setter formats its value and hands it to SetText, which adds the element
 * when there is none. FindElement remembers where a key was last found, so that repeated reads
 * need not walk the children again. Writers of this list take turns under one mutex, while the
 * remembered places have guards of their own.
 */
#include "uBasisParams.h"
#include "uCodeTables.h"
#include "uMath.h"
#include "uNodeData.h"
#include "uParamKeys.h"
#include "uSharedItems.h"
#include "uSync.h"

#include <cmath>
#include <mutex>

namespace Vantrel::Basis {
namespace {

using enum TBasisOtherParam;

// The place of a name is the value of its key, and the same value picks the key's slot in
// FLastFound. The names are matched against stored elements, so even an odd spelling such as
// "opMinYieldYearRatiot" has to stay as it is for saved values to be found.
constexpr auto KeyNames = std::to_array<std::string_view>(
    {"opArbSoundOpen",       "opOffsetSoundOpen",   "opArbSoundPath",      "opOffsetSoundPath",
     "opWaitTime",           "opFundRate",          "opMaxRiskRatio",      "opMaxExposure",
     "opMinYieldYearRatiot", "opArbColor",          "opOffsetColor",       "opSHBuyEntrustType",
     "opSHSellEntrustType",  "opSZBuyEntrustType",  "opSZSellEntrustType", "opQHImpactCost",
     "opXHImpactCost",       "opTrackingError",     "opLogQuota",          "opOpenBasis",
     "opCloseBasis",         "opLevelRatio",        "opYearWarning",       "opCodeWarning",
     "opWarnBasis",          "opOneOBasis",         "opOneCBasis",         "opTwoOBasis",
     "opTwoCBasis",          "opThreeOBasis",       "opThreeCBasis",       "opFourOBasis",
     "opFourCBasis",         "opLeaveBalance",      "opShowSingleEntrust", "opEntrustConfirm",
     "opPermitEntrust",      "opDelayTime",         "opFutuHoldLimit",     "opTradeMode",
     "opInitAsset",          "opFutuEntrustAutoWR", "opExceptRatio",       "opOpenAmountSSWR",
     "opImpactExceptPoint",  "opUseHedgeType"});
// Ties the table to the enum: there are 46 names, so opUseHedgeType must be 45. This proves the
// count and not the order, as two names swapped would still compile. A key added after
// opUseHedgeType needs its name at the end of the table and its own mention here.
static_assert(KeyNames.size() == Ord(opUseHedgeType) + 1);

// SetOther writes under this name and Text reads the same attribute as "@Other", so the two
// spellings have to change together.
constexpr std::string_view OtherAttr = "Other";

constexpr int DefaultWaitMs = 1000;
// Red sits in the low byte, as in a Windows COLORREF. In a value with blue lowest, 255 would be
// blue.
constexpr int Red = 255;
constexpr std::string_view DefaultEntrustType = "U";
constexpr Currency DefaultLeaveBalance = 100'000;
constexpr int DefaultHoldLimit = 100;
constexpr Currency DefaultImpactExceptPoint = 10;

// The defaults that a brokerage can change with the account setting "FutuUseSpecialSet".
struct TDefaults {
    double MaxRiskRatio;
    Currency ExceptRatio;
    bool TradeMode;
};
// The values go by position into the fields of TDefaults, so a field put in between there needs
// its value in both of these lines.
constexpr TDefaults UsualDefaults{30, 0, false};
constexpr TDefaults SpecialDefaults{100, 20, true};

TDefaults DefaultsOf(const TAccountSettings& AccountSettings) {
    // Calling an empty std::function throws, hence the test before the call. An empty function and
    // one that returns null end alike, with UsualDefaults.
    const auto Settings = AccountSettings ? AccountSettings() : nullptr;
    // Only the exact text "1" picks the special set. The three values change together: the risk
    // ratio from 30 to 100, the except ratio from 0 to 20 and the trade mode from false to true.
    return Settings && Settings->GetValue("FutuUseSpecialSet") == "1" ? SpecialDefaults : UsualDefaults;
}

// One that is too large to be reckoned with is as unreadable as a word, or no controller could be made to
// correct it.
double PercentOf(std::string_view Text, double Default = 0) {
    constexpr double Largest = 1e12;
    const double Value = StrToFloatDef(Text, Default);
    // The comparison is put this way round so that a NaN fails it too and gives the default. With
    // a default of 30, "25.5" gives 25.5 and "2000000000000" gives 30, being above 1e12. The sign
    // is not judged: "-40" stays -40.
    return std::abs(Value) <= Largest ? Value : Default;
}

// What is set this way comes back with two decimals at most: 1.234 is stored as "1.23" and read as
// 1.23. The two impact costs are written so as well, while the other Currency setters use
// CurrToStr.
std::string TwoDecimals(TFormatArg Value) {
    return FormatFloat("0.00", Value);
}

class TBasisOtherParamNode final : public TNodeData, public virtual IBasisOtherParamNode {
public:
    using TNodeData::TNodeData;

    std::string GetOther() override { return GetValue(OtherAttr); }
    void SetOther(std::string_view Value) override { SetValue(OtherAttr, Value); }
    TBasisOtherParam GetParamID() override { return KeyOfName<TBasisOtherParam>(KeyNames, GetName()); }
    void SetParamID(TBasisOtherParam Value) override { SetName(NameIn(KeyNames, Value)); }
};

class TBasisOtherParamList final : public TSharedItems<TNodeTreeData>, public virtual IBasisOtherParamList {
public:
    TBasisOtherParamList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node, TAccountSettings AccountSettings)
        : TSharedItems(std::move(Parser), std::move(Node)), FAccountSettings(std::move(AccountSettings)) {}

    Ref<IBasisOtherParamNode> AddNode() override { return Typed(AddItem()); }
    Ref<IBasisOtherParamNode> AddParam(TBasisOtherParam Key) override {
        return Typed(AddItemNamed(NameIn(KeyNames, Key)));
    }
    // FLastFound needs no clearing here: an element taken out of the tree has no parent, and
    // FindElement then passes over the remembered entry.
    bool RemoveParam(TBasisOtherParam Key) override { return DeleteItem(FindParam(Key).Get()); }
    Ref<IBasisOtherParamNode> GetItem(int Index) override { return Typed(Items(Index)); }
    // Goes through FindElement, and not by name through the base as the fare list does, so that
    // the item returned wraps the very element whose text the getters read, even when two elements
    // bear the same name.
    Ref<IBasisOtherParamNode> FindParam(TBasisOtherParam Key) override {
        return Typed(ItemOfNode(FindElement(Key)));
    }
    Ref<IBasisOtherParamNode> FindByOther(std::string_view Value) override {
        return Typed(FindItem(OtherAttr, Value, false));
    }

    // The typed getters read the document at each call, so they hold no parsed values that would
    // have to be refreshed.
    void Reload() override {}
    using TNodeTreeData::Save;
    void Save() override { Save(nullptr); }

    // Just "1" counts as on, so a missing element means silence. The two sound switches are
    // written as "1" or "0" to match this comparison, while the other switches go through
    // BoolToStr and StrToBoolDef.
    bool GetArbSoundOpen() override { return Text(opArbSoundOpen) == "1"; }
    void SetArbSoundOpen(bool Value) override { SetText(opArbSoundOpen, Value ? "1" : "0"); }
    bool GetOffsetSoundOpen() override { return Text(opOffsetSoundOpen) == "1"; }
    void SetOffsetSoundOpen(bool Value) override { SetText(opOffsetSoundOpen, Value ? "1" : "0"); }
    std::string GetArbSoundPath() override { return Text(opArbSoundPath); }
    void SetArbSoundPath(std::string_view Value) override { SetText(opArbSoundPath, Value); }
    std::string GetOffsetSoundPath() override { return Text(opOffsetSoundPath); }
    void SetOffsetSoundPath(std::string_view Value) override { SetText(opOffsetSoundPath, Value); }
    // A missing element gives empty text, which is no number, so missing and unreadable both end
    // as 1000. A stored 0 or a negative number is returned as it stands.
    int GetWaitTime() override { return StrToIntDef(Text(opWaitTime), DefaultWaitMs); }
    void SetWaitTime(int Value) override { SetText(opWaitTime, IntToStr(Value)); }
    double GetFundRate() override { return PercentOf(Text(opFundRate)); }
    void SetFundRate(double Value) override { SetText(opFundRate, TwoDecimals(Value)); }
    // The default is an argument and so is worked out before the text is judged: the account
    // settings are asked at each read, even when a stored ratio makes the answer needless.
    double GetMaxRiskRatio() override { return PercentOf(Text(opMaxRiskRatio), Defaults().MaxRiskRatio); }
    void SetMaxRiskRatio(double Value) override { SetText(opMaxRiskRatio, TwoDecimals(Value)); }
    double GetMaxExposure() override { return PercentOf(Text(opMaxExposure)); }
    void SetMaxExposure(double Value) override { SetText(opMaxExposure, TwoDecimals(Value)); }
    double GetMinYieldYearRatiot() override { return PercentOf(Text(opMinYieldYearRatiot)); }
    void SetMinYieldYearRatiot(double Value) override { SetText(opMinYieldYearRatiot, TwoDecimals(Value)); }
    int GetArbColor() override { return StrToIntDef(Text(opArbColor), Red); }
    void SetArbColor(int Value) override { SetText(opArbColor, IntToStr(Value)); }
    int GetOffsetColor() override { return StrToIntDef(Text(opOffsetColor), Red); }
    void SetOffsetColor(int Value) override { SetText(opOffsetColor, IntToStr(Value)); }
    // This default is for a missing element only. One that is there with an empty value gives an
    // empty string and not "U", unlike the numeric getters, for which empty text is unreadable and
    // brings the default.
    std::string GetSHBuyEntrustType() override { return Text(opSHBuyEntrustType, DefaultEntrustType); }
    void SetSHBuyEntrustType(std::string_view Value) override { SetText(opSHBuyEntrustType, Value); }
    std::string GetSHSellEntrustType() override { return Text(opSHSellEntrustType, DefaultEntrustType); }
    void SetSHSellEntrustType(std::string_view Value) override { SetText(opSHSellEntrustType, Value); }
    std::string GetSZBuyEntrustType() override { return Text(opSZBuyEntrustType, DefaultEntrustType); }
    void SetSZBuyEntrustType(std::string_view Value) override { SetText(opSZBuyEntrustType, Value); }
    std::string GetSZSellEntrustType() override { return Text(opSZSellEntrustType, DefaultEntrustType); }
    void SetSZSellEntrustType(std::string_view Value) override { SetText(opSZSellEntrustType, Value); }
    Currency GetQHImpactCost() override { return StrToCurrDef(Text(opQHImpactCost)); }
    void SetQHImpactCost(Currency Value) override { SetText(opQHImpactCost, TwoDecimals(Value)); }
    Currency GetXHImpactCost() override { return StrToCurrDef(Text(opXHImpactCost)); }
    void SetXHImpactCost(Currency Value) override { SetText(opXHImpactCost, TwoDecimals(Value)); }
    double GetTrackingError() override { return PercentOf(Text(opTrackingError)); }
    void SetTrackingError(double Value) override { SetText(opTrackingError, TwoDecimals(Value)); }
    Currency GetOpenBasis() override { return StrToCurrDef(Text(opOpenBasis)); }
    void SetOpenBasis(Currency Value) override { SetText(opOpenBasis, CurrToStr(Value)); }
    Currency GetCloseBasis() override { return StrToCurrDef(Text(opCloseBasis)); }
    void SetCloseBasis(Currency Value) override { SetText(opCloseBasis, CurrToStr(Value)); }
    // The text is neither split nor checked here, on reading or on writing, so its users have to
    // cope with a wrong number of parts. The default gives four equal parts.
    std::string GetLevelRatio() override { return Text(opLevelRatio, "1;1;1;1"); }
    void SetLevelRatio(std::string_view Value) override { SetText(opLevelRatio, Value); }
    // True until something else is stored, as with GetEntrustConfirm, so a new account is warned
    // without any setting having been made.
    bool GetYearWarning() override { return StrToBoolDef(Text(opYearWarning), true); }
    void SetYearWarning(bool Value) override { SetText(opYearWarning, BoolToStr(Value)); }
    bool GetCodeWarning() override { return StrToBoolDef(Text(opCodeWarning)); }
    void SetCodeWarning(bool Value) override { SetText(opCodeWarning, BoolToStr(Value)); }
    Currency GetOneOBasis() override { return StrToCurrDef(Text(opOneOBasis)); }
    void SetOneOBasis(Currency Value) override { SetText(opOneOBasis, CurrToStr(Value)); }
    Currency GetOneCBasis() override { return StrToCurrDef(Text(opOneCBasis)); }
    void SetOneCBasis(Currency Value) override { SetText(opOneCBasis, CurrToStr(Value)); }
    Currency GetTwoOBasis() override { return StrToCurrDef(Text(opTwoOBasis)); }
    void SetTwoOBasis(Currency Value) override { SetText(opTwoOBasis, CurrToStr(Value)); }
    Currency GetTwoCBasis() override { return StrToCurrDef(Text(opTwoCBasis)); }
    void SetTwoCBasis(Currency Value) override { SetText(opTwoCBasis, CurrToStr(Value)); }
    Currency GetThreeOBasis() override { return StrToCurrDef(Text(opThreeOBasis)); }
    void SetThreeOBasis(Currency Value) override { SetText(opThreeOBasis, CurrToStr(Value)); }
    Currency GetThreeCBasis() override { return StrToCurrDef(Text(opThreeCBasis)); }
    void SetThreeCBasis(Currency Value) override { SetText(opThreeCBasis, CurrToStr(Value)); }
    Currency GetFourOBasis() override { return StrToCurrDef(Text(opFourOBasis)); }
    void SetFourOBasis(Currency Value) override { SetText(opFourOBasis, CurrToStr(Value)); }
    Currency GetFourCBasis() override { return StrToCurrDef(Text(opFourCBasis)); }
    void SetFourCBasis(Currency Value) override { SetText(opFourCBasis, CurrToStr(Value)); }
    Currency GetLeaveBalance() override { return StrToCurrDef(Text(opLeaveBalance), DefaultLeaveBalance); }
    void SetLeaveBalance(Currency Value) override { SetText(opLeaveBalance, CurrToStr(Value)); }
    bool GetShowSingleEntrust() override { return StrToBoolDef(Text(opShowSingleEntrust)); }
    void SetShowSingleEntrust(bool Value) override { SetText(opShowSingleEntrust, BoolToStr(Value)); }
    bool GetEntrustConfirm() override { return StrToBoolDef(Text(opEntrustConfirm), true); }
    void SetEntrustConfirm(bool Value) override { SetText(opEntrustConfirm, BoolToStr(Value)); }
    // The account settings decide only while nothing readable is stored. Once SetTradeMode has
    // written a value, a change of "FutuUseSpecialSet" no longer alters the answer.
    bool GetTradeMode() override { return StrToBoolDef(Text(opTradeMode), Defaults().TradeMode); }
    void SetTradeMode(bool Value) override { SetText(opTradeMode, BoolToStr(Value)); }
    bool GetPermitEntrust() override { return StrToBoolDef(Text(opPermitEntrust)); }
    void SetPermitEntrust(bool Value) override { SetText(opPermitEntrust, BoolToStr(Value)); }
    int GetFutuHoldLimit() override { return StrToIntDef(Text(opFutuHoldLimit), DefaultHoldLimit); }
    void SetFutuHoldLimit(int Value) override { SetText(opFutuHoldLimit, IntToStr(Value)); }
    bool GetWarnBasis() override { return StrToBoolDef(Text(opWarnBasis)); }
    void SetWarnBasis(bool Value) override { SetText(opWarnBasis, BoolToStr(Value)); }
    Currency GetInitAsset() override { return StrToCurrDef(Text(opInitAsset)); }
    void SetInitAsset(Currency Value) override { SetText(opInitAsset, CurrToStr(Value)); }
    bool GetFutuEntrustAutoWR() override { return StrToBoolDef(Text(opFutuEntrustAutoWR)); }
    void SetFutuEntrustAutoWR(bool Value) override { SetText(opFutuEntrustAutoWR, BoolToStr(Value)); }
    // With nothing stored this is 0, or 20 under the special settings. A stored 0 is a readable
    // value and holds against the 20.
    Currency GetExceptRatio() override { return StrToCurrDef(Text(opExceptRatio), Defaults().ExceptRatio); }
    void SetExceptRatio(Currency Value) override { SetText(opExceptRatio, CurrToStr(Value)); }
    bool GetOpenAmountSSWR() override { return StrToBoolDef(Text(opOpenAmountSSWR)); }
    void SetOpenAmountSSWR(bool Value) override { SetText(opOpenAmountSSWR, BoolToStr(Value)); }
    Currency GetImpactExceptPoint() override {
        return StrToCurrDef(Text(opImpactExceptPoint), DefaultImpactExceptPoint);
    }
    void SetImpactExceptPoint(Currency Value) override { SetText(opImpactExceptPoint, CurrToStr(Value)); }
    bool GetUseHedgeType() override { return StrToBoolDef(Text(opUseHedgeType)); }
    void SetUseHedgeType(bool Value) override { SetText(opUseHedgeType, BoolToStr(Value)); }

private:
    static Ref<IBasisOtherParamNode> Typed(const Ref<INodeData>& Item) {
        return Supports<IBasisOtherParamNode>(Item);
    }

    std::string_view GetNodeName() const override { return OtherParamNodeName; }
    // The class made here has to implement IBasisOtherParamNode, since Typed asks each item for
    // that interface before handing it out.
    Ref<INodeData> MakeItem(const Ref<IXMLDOMNode>& Node) override {
        return Make<TBasisOtherParamNode>(GetParser(), Node);
    }

    Ref<IXMLDOMNode> FindElement(TBasisOtherParam Key);
    std::string Text(TBasisOtherParam Key, std::string_view WhenMissing = {});
    void SetText(TBasisOtherParam Key, std::string_view Value);

    TDefaults Defaults() const { return DefaultsOf(FAccountSettings); }

    // Set in the constructor and const from then on, so getters call it without a lock. The
    // function itself must bear being called from whichever threads read the parameters.
    const TAccountSettings FAccountSettings;
    // Where each key was last found, since some are read with every fill. Others may change the document, so an
    // entry is checked before it is believed.
    std::array<TGuarded<Ref<IXMLDOMNode>>, KeyNames.size()> FLastFound;
    // Two first writers of a key add one element.
    std::mutex FWriteGuard;
};

// Tries the remembered element first, then the children in document order, and returns null if
// none bears the key's name. Both readers and SetText come through here, the latter by way of
// FindParam.
Ref<IXMLDOMNode> TBasisOtherParamList::FindElement(TBasisOtherParam Key) {
    const std::string_view Name = NameIn(KeyNames, Key);
    // Has to come before FLastFound is indexed: the array has one slot for each name in the table,
    // so a key without a name has no slot either.
    if (Name.empty())
        return nullptr;
    // Reads the name from the element itself, so a search makes no item for the elements it
    // passes.
    const auto IsNamed = [&](const Ref<IXMLDOMNode>& Node) {
        return IsSameText(GetParser()->GetNodeValue("@Name", Node.Get(), {}), Name);
    };

    auto& LastFound = FLastFound[static_cast<std::size_t>(Key)];
    // The parent shows that the element has not been removed, and the name that it has not been
    // given to another key. If SetParamID turns a remembered opFundRate into opMaxExposure, the
    // name no longer matches and the walk below starts afresh. The local Ref holds the element
    // even if another thread replaces the entry meanwhile.
    if (auto Node = LastFound.Get(); Node && Node->GetParentNode() && IsNamed(Node))
        return Node;
    for (const auto& Node : ItemNodes()) {
        if (IsNamed(Node)) {
            // The first match wins, and it stays the answer while it passes the check above, even
            // if a second element of that name is later put before it.
            LastFound.Set(Node);
            return Node;
        }
    }
    // A miss is not remembered. A key that was never stored costs a full walk at each read, but an
    // element added later by anyone is found by the next one.
    return nullptr;
}

std::string TBasisOtherParamList::Text(TBasisOtherParam Key, std::string_view WhenMissing) {
    const auto Node = FindElement(Key);
    // WhenMissing serves only when there is no element at all. Defaults for text that cannot be
    // parsed are up to the getter, which sees the text as it is stored.
    return Node ? GetParser()->GetNodeValue("@Other", Node.Get(), {}) : std::string(WhenMissing);
}

void TBasisOtherParamList::SetText(TBasisOtherParam Key, std::string_view Value) {
    // Taken before the search, because the answer that there is no such element must still hold
    // when AddParam acts on it. The mutex is not recursive, so nothing called below may call a
    // setter of this list on the same thread.
    const std::scoped_lock Guard(FWriteGuard);
    auto Param = FindParam(Key);
    if (!Param)
        Param = AddParam(Key);
    // If no element could be added, the value is not stored and the setter returns as usual.
    if (Param)
        Param->SetOther(Value);
}

} // namespace

Ref<IBasisOtherParamList> CreateOtherParamList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node,
                                               TAccountSettings AccountSettings) {
    return Make<TBasisOtherParamList>(std::move(Parser), std::move(Node), std::move(AccountSettings));
}

} // namespace Vantrel::Basis
