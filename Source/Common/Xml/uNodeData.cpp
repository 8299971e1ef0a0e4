/*
 * Presents XML elements as data nodes and as collections of items. A collection works either over
 * a node list it was given or over its own element, where the parser is queried anew on each call
 * for the nodes that ItemTag selects. Counting, lookup and clearing follow whichever of the two is
 * present, the list coming first, and DOM nodes are turned into items through ItemOfNode.
 */
#include "uNodeData.h"

#include "uEnumerable.h"
#include "uFormat.h"

namespace Vantrel {
namespace {

// Keeps a reference to the collection, which therefore lives as long as the enumerator. The count
// is taken once, at the start, but items are fetched by index as they are asked for, so adding or
// deleting items during a walk does not adjust its end.
class TNodeTreeEnumerator final : public TInterfacedObject, public virtual INodeTreeEnum {
public:
    explicit TNodeTreeEnumerator(INodeTreeData& List) : FList(&List), FCursor(List.GetCount()) {}

    Ref<INodeData> GetCurrent() override { return FList->Items(FCursor.Index()); }
    bool MoveNext() override { return FCursor.MoveNext(); }

private:
    const Ref<INodeTreeData> FList;
    TIndexCursor FCursor;
};

} // namespace

int TNodeData::NodeCount(std::string_view XPath, IXMLDOMNode* Context) {
    return GetParser()->NodeCount(XPath, Context ? Context : GetNode().Get());
}

bool TNodeData::SelectNode(std::string_view XPath, IXMLDOMNode* Context) {
    return TSysParam::SelectNode(GetParser().Get(), XPath, Context ? Context : GetNode().Get());
}

bool TNodeData::SelectAttrNode(std::string_view Name, IXMLDOMNode* Context) {
    return TSysParam::SelectAttr(GetParser().Get(), Name, Context ? Context : GetNode().Get());
}

bool TNodeData::HasAttr(std::string_view Path, std::string_view Name) {
    return GetParser()->SelectPathNode(Path, Format("@%s", Name), FirstNode) != nullptr;
}

TNodeTreeData::TNodeTreeData(Ref<IXMLParser> Parser, TNodeSource Source)
    : TNodeData(std::move(Parser)), FNodeList(std::move(Source.List)) {
    // A source given by path brings no element; AfterConstruction obtains it from GetNodeName.
    if (Source.ByPath)
        return;
    Assert(Source.Element != nullptr, "A collection needs an element");
    SetNode(std::move(Source.Element));
}

void TNodeTreeData::AfterConstruction() {
    if (!GetNode() && !GetNodeName().empty())
        SetNode(GetParser()->ForcePath(GetNodeName(), nullptr));
}

int TNodeTreeData::GetCount() {
    if (FNodeList)
        return FNodeList->GetLength();
    return GetNode() ? NodeCount(ItemTag()) : 0;
}

Ref<INodeData> TNodeTreeData::GetItem(int Index) {
    // An index outside the list is not refused here: it falls through to the element, if the
    // collection has one.
    if (FNodeList && Index >= 0 && Index < FNodeList->GetLength())
        return ItemOfNode(FNodeList->GetItem(Index));
    const auto Element = GetNode();
    if (!Element || Index < 0)
        return nullptr;
    return ItemOfNode(Index == AppendNode ? GetParser()->SetNodeValues(ItemTag(), Element.Get(), {}, AppendNode)
                                          : GetParser()->SelectNode(ItemTag(), Element.Get(), Index));
}

Ref<INodeData> TNodeTreeData::AddItemNamed(std::string_view Name) {
    auto Item = AddItem();
    if (Item)
        Item->SetName(Name);
    return Item;
}

Ref<INodeData> TNodeTreeData::FindByXPath(std::string_view XPath) {
    if (XPath.empty())
        return nullptr;
    // An XPath query needs an element to start from, so a collection over a list refuses it; an
    // empty path has already been answered with null.
    if (FNodeList)
        throw Exception("This Method is not Supported When Use IXMLDOMNodeList !");
    const auto Element = GetNode();
    return Element ? ItemOfNode(GetParser()->SelectNode(XPath, Element.Get(), FirstNode)) : nullptr;
}

// Over a list the items are compared one at a time in order; over an element a single XPath query
// finds the first match.
Ref<INodeData> TNodeTreeData::FindItem(std::string_view Attr, std::string_view Value, bool IgnoreCase) {
    if (FNodeList) {
        for (const auto& Node : ItemNodes()) {
            auto Item = ItemOfNode(Node);
            const std::string Stored = Item->GetValue(Attr);
            if (IgnoreCase ? IsSameText(Stored, Value) : Stored == Value)
                return Item;
        }
        return nullptr;
    }
    // An empty name would leave a bare @ in the expression, which is not valid XPath.
    if (Attr.empty())
        return nullptr;
    if (!IgnoreCase)
        return FindByXPath(Format("%s[@%s=%s]", ItemTag(), Attr, XPathLiteral(Value)));
    // XPath 1.0 has no lower-case function, so translate lowers the stored A to Z and the sought
    // value is lowered here: a stored AbC and a sought aBc meet as abc.
    return FindByXPath(
        Format("%s[translate(@%s, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') = %s]", ItemTag(),
               Attr, XPathLiteral(LowerCase(Value))));
}

Ref<INodeData> TNodeTreeData::FindItemNoCase(std::string_view Attr, std::string_view Value) {
    return FindItem(Attr, Value, true);
}

Ref<INodeData> TNodeTreeData::FindItemByNameEx(std::string_view Name, bool IgnoreCase) {
    return FindItem(NameAttr(), Name, IgnoreCase);
}

int TNodeTreeData::FillStrings(TStrings* Strings, bool ClearFirst) {
    const auto Nodes = ItemNodes();
    // With null Strings the call merely counts the items.
    if (Strings) {
        if (ClearFirst)
            Strings->clear();
        for (const auto& Node : Nodes)
            Strings->push_back(ItemOfNode(Node)->GetName());
    }
    return static_cast<int>(Nodes.size());
}

Ref<INodeTreeEnum> TNodeTreeData::GetEnumerator() {
    return Make<TNodeTreeEnumerator>(*this);
}

void TNodeTreeData::Clear() {
    // The nodes are gathered before the first deletion, so that removing one does not shift those
    // still to be visited.
    const auto Nodes = ItemNodes();
    for (auto Node = Nodes.rbegin(); Node != Nodes.rend(); ++Node)
        DeleteItem(ItemOfNode(*Node).Get());
}

std::vector<Ref<IXMLDOMNode>> TNodeTreeData::ItemNodes() {
    const auto Element = GetNode();
    // Without a list and an element List is null, and the result is empty.
    const auto List = FNodeList || !Element ? FNodeList : GetParser()->SelectNodes(ItemTag(), Element.Get());
    std::vector<Ref<IXMLDOMNode>> Nodes;
    for (int Index = 0, Count = List ? List->GetLength() : 0; Index < Count; ++Index)
        Nodes.push_back(List->GetItem(Index));
    return Nodes;
}

Ref<INodeData> TNodeTreeData::WrapItem(const Ref<IXMLDOMNode>& Node) {
    return Make<TNodeData>(GetParser(), Node);
}

} // namespace Vantrel
