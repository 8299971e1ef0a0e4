/*
 * Gives typed access to the parameter sets of automatic arbitrage and to the trading conditions
 * inside each set, all stored in XML nodes. The list wraps its child nodes as sets and a set wraps
 * its own as conditions, with MakeItem choosing the class at each level. The accessors go to the
 * node data by name, and the classes here hold no copy of a value. Callers start from
 * CreateAutoArbParamList and see the interfaces alone.
 */
#include "uBasisParams.h"
#include "uCodeTables.h"
#include "uControllorTree.h"
#include "uMath.h"
#include "uNotifier.h"
#include "uSharedItems.h"

namespace Vantrel::Basis {
namespace {

// The three defaults are in milliseconds and apply when the stored text is not a whole number; a
// stored 0 is kept as 0.
constexpr int DefaultFuturesWaitMs = 2000;
constexpr int DefaultStockWaitMs = 3000;
constexpr int DefaultAutoCETimeMs = 5000;

// One condition of a parameter set. The quoted names are the keys of the stored values, so
// renaming one cuts the accessor off from what was saved under the old name.
class TBasisConditionItem final : public TNodeData, public virtual IBasisConditionItem {
public:
    using TNodeData::TNodeData;

    int GetID() override { return GetInteger("ID"); }
    void SetID(int Value) override { SetInteger("ID", Value); }
    Currency GetBasis() override { return GetCurrency("Basis"); }
    void SetBasis(Currency Value) override { SetCurrency("Basis", Value); }
    Currency GetLevelBasis() override { return GetCurrency("LevelBasis"); }
    void SetLevelBasis(Currency Value) override { SetCurrency("LevelBasis", Value); }
    int GetTotalHold() override { return GetInteger("TotalHold"); }
    void SetTotalHold(int Value) override { SetInteger("TotalHold", Value); }
    // Any stored number other than 0 reads as Close, so this never yields a side outside the two.
    TArbSide GetDirect() override { return GetInteger("Direct") == 0 ? TArbSide::Open : TArbSide::Close; }
    void SetDirect(TArbSide Value) override { SetInteger("Direct", Ord(Value)); }
    int GetEntrustAmount() override { return GetInteger("EntrustAmount"); }
    void SetEntrustAmount(int Value) override { SetInteger("EntrustAmount", Value); }
    int GetAllEntrustAmount() override { return GetInteger("AllEntrustAmount"); }
    void SetAllEntrustAmount(int Value) override { SetInteger("AllEntrustAmount", Value); }
};

class TBasisAutoArbParamItem final : public TSharedItems<TControllorNodeTreeData>,
                                     public virtual IBasisAutoArbParamItem {
public:
    using TSharedItems::TSharedItems;

    int GetMaxHold() override { return GetInteger("MaxHold"); }
    void SetMaxHold(int Value) override { SetInteger("MaxHold", Value); }
    int GetMinHold() override { return GetInteger("MinHold"); }
    void SetMinHold(int Value) override { SetInteger("MinHold", Value); }
    // Read as text and parsed here, so that this value can have its own default of 2000;
    // GetInteger takes no default.
    int GetQHAutoWRTime() override { return StrToIntDef(GetValue("QHAutoWRTime"), DefaultFuturesWaitMs); }
    void SetQHAutoWRTime(int Value) override { SetInteger("QHAutoWRTime", Value); }
    int GetXHAutoWRTime() override { return StrToIntDef(GetValue("XHAutoWRTime"), DefaultStockWaitMs); }
    void SetXHAutoWRTime(int Value) override { SetInteger("XHAutoWRTime", Value); }
    int GetAutoCETime() override { return StrToIntDef(GetValue("AutoCETime"), DefaultAutoCETimeMs); }
    void SetAutoCETime(int Value) override { SetInteger("AutoCETime", Value); }
    // Text that cannot be read as a boolean counts as true, here and in GetIgnoreRisk.
    bool GetEntrustPrompt() override { return StrToBoolDef(GetValue("EntrustPrompt"), true); }
    void SetEntrustPrompt(bool Value) override { SetBoolean("EntrustPrompt", Value); }
    bool GetIgnoreRisk() override { return StrToBoolDef(GetValue("IgnoreRisk"), true); }
    void SetIgnoreRisk(bool Value) override { SetBoolean("IgnoreRisk", Value); }

    // Adds a condition without a key or values, which the caller has to fill in; AddCondition does
    // both in one call.
    Ref<IBasisConditionItem> AddNode() override { return Supports<IBasisConditionItem>(AddItem()); }
    Ref<IBasisConditionItem> AddCondition(std::string_view Basis, std::string_view LevelBasis,
                                          std::string_view TotalHold, std::string_view Direct) override;
    Ref<IBasisConditionItem> GetCondition(int Index) override {
        return Supports<IBasisConditionItem>(Items(Index));
    }
    // The base class must be named: a plain DeleteItem would find this override and call itself
    // without end.
    bool DeleteItem(IBasisConditionItem* Item) override { return TSharedItems::DeleteItem(Item); }
    void NotifyChange(TChangeKind Kind, IInterface* Item) override { FNotifier.Notify(Kind, Item); }

    // The notifier is asked first, so that the interfaces it answers for are reached through the
    // parameter set; all others go on to the tree data.
    Ref<IInterface> QueryInterface(const TGuid& Wanted) override {
        const auto Notifier = FNotifier.Query(Wanted);
        return Notifier ? Notifier : TControllorNodeTreeData::QueryInterface(Wanted);
    }

private:
    std::string_view GetClassName() const override { return "TBasisAutoArbParamItem"; }
    // A condition gets just the parser and its node, as it is plain node data without a tie to the
    // controller.
    Ref<INodeData> MakeItem(const Ref<IXMLDOMNode>& Node) override {
        return Make<TBasisConditionItem>(GetParser(), Node);
    }

    TNotifier FNotifier;
};

// Takes the fields as text, names the new node after them and then stores them parsed. Gives null,
// with nothing written, when no item could be added under that key.
Ref<IBasisConditionItem> TBasisAutoArbParamItem::AddCondition(std::string_view Basis,
                                                              std::string_view LevelBasis,
                                                              std::string_view TotalHold,
                                                              std::string_view Direct) {
    const int Side = StrToIntDef(Direct);
    // Has to come before the node is added: Side picks the name that starts the key and is cast to
    // TArbSide at the end, and another number would fit neither.
    Assert(Side == Ord(TArbSide::Open) || Side == Ord(TArbSide::Close), "A condition's direction is 0 or 1");

    // Basis 10, level basis 8 and hold 5 give the side's name followed by 10&8&5. The key uses the
    // texts as they were passed, so 10 and 10.0 make different keys although they parse to the
    // same amount.
    const std::string Key = Format("%s%s&%s&%s", NameIn(ARB_SIDE_NAMES, Side), Basis, LevelBasis, TotalHold);
    auto Condition = Supports<IBasisConditionItem>(AddItemNamed(Key));
    if (Condition) {
        Condition->SetBasis(StrToCurrDef(Basis));
        Condition->SetLevelBasis(StrToCurrDef(LevelBasis));
        Condition->SetTotalHold(StrToIntDef(TotalHold));
        Condition->SetDirect(static_cast<TArbSide>(Side));
    }
    return Condition;
}

// The top level: parameter sets that are found and added by name, next to the warning settings
// shared by all sets.
class TBasisAutoArbParamList final : public TSharedItems<TControllorNodeTreeData>,
                                     public virtual IBasisAutoArbParamList {
public:
    using TSharedItems::TSharedItems;

    Ref<IBasisAutoArbParamItem> AddNode() override { return Supports<IBasisAutoArbParamItem>(AddItem()); }
    Ref<IBasisAutoArbParamItem> AddParamSet(std::string_view Name) override {
        return Supports<IBasisAutoArbParamItem>(AddItemNamed(Name));
    }
    Ref<IBasisAutoArbParamItem> FindParamSet(std::string_view Name) override {
        return Supports<IBasisAutoArbParamItem>(FindItemByName(Name));
    }
    Ref<IBasisAutoArbParamItem> GetItem(int Index) override {
        return Supports<IBasisAutoArbParamItem>(Items(Index));
    }
    bool DeleteItem(IBasisAutoArbParamItem* Item) override { return TSharedItems::DeleteItem(Item); }
    void ShutDown() override { ForgetItems(); }

    std::string GetFirstWarnFile() override { return GetValue("FirstWarnFile"); }
    void SetFirstWarnFile(std::string_view Value) override { SetValue("FirstWarnFile", Value); }
    std::string GetSecondWarnFile() override { return GetValue("SecondWarnFile"); }
    void SetSecondWarnFile(std::string_view Value) override { SetValue("SecondWarnFile", Value); }
    std::string GetEntrustFile() override { return GetValue("EntrustFile"); }
    void SetEntrustFile(std::string_view Value) override { SetValue("EntrustFile", Value); }
    // The three warning switches count as on when their stored text cannot be read, so a warning
    // is silenced only by a stored value that reads as false. The file names above have no such
    // default.
    bool GetFirstWarn() override { return StrToBoolDef(GetValue("FirstWarn"), true); }
    void SetFirstWarn(bool Value) override { SetBoolean("FirstWarn", Value); }
    bool GetSecondWarn() override { return StrToBoolDef(GetValue("SecondWarn"), true); }
    void SetSecondWarn(bool Value) override { SetBoolean("SecondWarn", Value); }
    bool GetEntrustWarn() override { return StrToBoolDef(GetValue("EntrustWarn"), true); }
    void SetEntrustWarn(bool Value) override { SetBoolean("EntrustWarn", Value); }

private:
    std::string_view GetClassName() const override { return "TBasisAutoArbParamList"; }
    std::string_view GetNodeName() const override { return AutoArbNodeName; }
    // The tag of the child nodes that hold the sets. TBasisAutoArbParamItem overrides neither this
    // nor GetNodeName, so its conditions use what the base class gives.
    std::string_view ItemTag() const override { return "Param"; }
    // Goes through WrapBound, unlike the conditions, because a set is itself controller tree data
    // with items of its own.
    Ref<INodeData> MakeItem(const Ref<IXMLDOMNode>& Node) override {
        return WrapBound<TBasisAutoArbParamItem>(Node);
    }
};

} // namespace

// The references are taken by value and moved into the list, so a caller that still needs them
// must keep its own.
Ref<IBasisAutoArbParamList> CreateAutoArbParamList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node,
                                                   Ref<IBasisControllor> Controllor) {
    return Make<TBasisAutoArbParamList>(std::move(Parser), std::move(Node), std::move(Controllor));
}

} // namespace Vantrel::Basis
