/*
 * Turns the child elements of one XML element into fare parameters that callers reach by key, by
 * index or by attribute. A key becomes a stored name through KeyNames, and the base TSharedItems
 * finds, adds or deletes the item of that name, wrapping elements in the node class that MakeItem
 * chooses. Attribute values pass through as text, with no parsing and no defaults here.
 */
#include "uBasisParams.h"
#include "uCodeTables.h"
#include "uNodeData.h"
#include "uParamKeys.h"
#include "uSharedItems.h"

namespace Vantrel::Basis {
namespace {

// A name stands at its key's place in TBasisFareParam, so the two orders must agree. The names are
// also the stored form: renaming one leaves elements saved under the old name unfound.
constexpr std::array<std::string_view, 3> KeyNames{"fpStockA", "fpFund", "fpFuture"};

class TBasisFareParamNode final : public TNodeData, public virtual IBasisFareParamNode {
public:
    using TNodeData::TNodeData;

    std::string GetAttr(std::string_view Name) override { return GetValue(Name); }
    void SetAttr(std::string_view Name, std::string_view Value) override { SetValue(Name, Value); }
    TBasisFareParam GetParamID() override { return KeyOfName<TBasisFareParam>(KeyNames, GetName()); }
    void SetParamID(TBasisFareParam Value) override { SetName(NameIn(KeyNames, Value)); }
};

class TBasisFareParamList final : public TSharedItems<TNodeTreeData>, public virtual IBasisFareParamList {
public:
    using TSharedItems::TSharedItems;

    Ref<IBasisFareParamNode> AddNode() override { return Typed(AddItem()); }
    Ref<IBasisFareParamNode> AddParam(TBasisFareParam Key) override {
        return Typed(AddItemNamed(NameIn(KeyNames, Key)));
    }
    bool RemoveParam(TBasisFareParam Key) override { return DeleteItem(FindParam(Key).Get()); }
    Ref<IBasisFareParamNode> GetItem(int Index) override { return Typed(Items(Index)); }
    Ref<IBasisFareParamNode> FindParam(TBasisFareParam Key) override {
        return Typed(FindItemByName(NameIn(KeyNames, Key)));
    }
    Ref<IBasisFareParamNode> FindByAttr(std::string_view Name, std::string_view Value) override;

    void Reload() override {}
    using TNodeTreeData::Save;
    // Declaring Save() hides the base overloads of that name, so the using declaration above is
    // what lets this call reach the one that takes an argument.
    void Save() override { Save(nullptr); }

private:
    static Ref<IBasisFareParamNode> Typed(const Ref<INodeData>& Item) {
        return Supports<IBasisFareParamNode>(Item);
    }

    std::string_view GetNodeName() const override { return FareParamNodeName; }
    Ref<INodeData> MakeItem(const Ref<IXMLDOMNode>& Node) override {
        return Make<TBasisFareParamNode>(GetParser(), Node);
    }
};

Ref<IBasisFareParamNode> TBasisFareParamList::FindByAttr(std::string_view Name, std::string_view Value) {
    return Typed(FindItem(Name, Value, false));
}

} // namespace

Ref<IBasisFareParamList> CreateFareParamList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node) {
    return Make<TBasisFareParamList>(std::move(Parser), std::move(Node));
}

} // namespace Vantrel::Basis
