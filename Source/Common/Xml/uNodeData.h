// XML-backed items, and collections whose child elements of one tag are their items. They take no lock.
#pragma once

#include "uPropAccess.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel {

class TNodeData : public TPropAccess, public virtual INodeData, public virtual INodeSelect {
public:
    static constexpr std::string_view TagAttr = "Tag";

    TNodeData(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node)
        : TPropAccess(std::move(Parser), std::move(Node)) {}

    int GetTag() override { return GetInteger(TagAttr); }
    void SetTag(int Tag) override { SetInteger(TagAttr, Tag); }
    std::string GetName() override { return GetValue(NameAttr()); }
    void SetName(std::string_view Name) override { SetValue(NameAttr(), Name); }
    bool Attach() override { return TPropAccess::Attach(); }
    bool Detach() override { return TPropAccess::Detach(); }
    int Save(IXMLParser* Parser) override { return TPropAccess::Save(Parser); }
    bool IsAttached() override { return TPropAccess::IsAttached(); }

    // A null context is this item's element.
    int NodeCount(std::string_view XPath, IXMLDOMNode* Context = nullptr);
    bool SelectNode(std::string_view XPath, IXMLDOMNode* Context) override;
    bool SelectAttrNode(std::string_view Name, IXMLDOMNode* Context) override;
    bool HasAttr(std::string_view Path, std::string_view Name) override;

protected:
    explicit TNodeData(Ref<IXMLParser> Parser) : TPropAccess(std::move(Parser)) {}

    virtual std::string_view NameAttr() const { return "Name"; }
};

// What a collection stands on: an element, or a selection of nodes (a list view). With a list, also an empty
// one, the collection's own element is the one that its GetNodeName names, if any.
struct TNodeSource {
    TNodeSource(Ref<IXMLDOMNode> Element) : Element(std::move(Element)) {}
    TNodeSource(Ref<IXMLDOMNodeList> List) : List(std::move(List)), ByPath(true) {}

    Ref<IXMLDOMNode> Element;
    Ref<IXMLDOMNodeList> List;
    bool ByPath = false;
};

class TNodeTreeData : public TNodeData, public virtual INodeTreeData, public virtual INodeListHolder {
public:
    TNodeTreeData(Ref<IXMLParser> Parser, TNodeSource Source);

    // Further arguments go to T's constructor.
    template <class T = TNodeTreeData, class... TArgs>
    static Ref<T> CreateOnNode(const Ref<IXMLParser>& Parser, Ref<IXMLDOMNodeList> List, TArgs&&... Args) {
        return Make<T>(Parser, TNodeSource(std::move(List)), std::forward<TArgs>(Args)...);
    }
    template <class T = TNodeTreeData, class... TArgs>
    static Ref<T> CreateByPath(const Ref<IXMLParser>& Parser, std::string_view XPath, IXMLDOMNode* Context,
                               TArgs&&... Args) {
        Assert(Parser != nullptr, "A list view needs a parser");
        return CreateOnNode<T>(Parser, Parser->SelectNodes(XPath, Context), std::forward<TArgs>(Args)...);
    }

    int GetCount() override;
    // Walks the element's children up to the index; a loop over all items uses ItemNodes instead.
    Ref<INodeData> Items(int Index) override { return GetItem(Index); }
    Ref<INodeData> FindItemByName(std::string_view Name) override { return FindItemByNameEx(Name, true); }
    Ref<INodeData> FindByXPath(std::string_view XPath) override;
    std::string GetDefault() override { return GetValue("Default"); }
    void SetDefault(std::string_view Name) override { SetValue("Default", Name); }
    Ref<INodeData> GetDefaultItem() override { return FindItemByName(GetDefault()); }
    int FillStrings(TStrings* Strings, bool ClearFirst) override;
    Ref<INodeTreeEnum> GetEnumerator() override;
    Ref<IXMLDOMNodeList> GetNodeList() override { return FNodeList; }

    // AppendNode appends a new, empty item. Not virtual, so that a list may have a typed GetItem of its own.
    Ref<INodeData> GetItem(int Index);
    Ref<INodeData> AddItem() { return GetItem(AppendNode); }
    virtual Ref<INodeData> AddItemNamed(std::string_view Name);

    virtual Ref<INodeData> FindItem(std::string_view Attr, std::string_view Value, bool IgnoreCase);
    Ref<INodeData> FindItemNoCase(std::string_view Attr, std::string_view Value);
    Ref<INodeData> FindItemByNameEx(std::string_view Name, bool IgnoreCase);

    bool DeleteItem(INodeData* Item) { return Item && Item->Detach(); }
    bool DeleteAt(int Index) { return DeleteItem(Items(Index).Get()); }
    void Clear() override;

    // The items' elements in order, in one pass.
    std::vector<Ref<IXMLDOMNode>> ItemNodes();
    Ref<INodeData> ItemOfNode(const Ref<IXMLDOMNode>& Node) { return Node ? WrapItem(Node) : nullptr; }

protected:
    // An override calls this first: it gives a collection that names its element that element.
    void AfterConstruction() override;

    virtual std::string_view GetNodeName() const { return {}; }
    virtual std::string_view ItemTag() const { return "item"; }
    // Makes the object of an item element. A descendant chooses its item class here.
    virtual Ref<INodeData> WrapItem(const Ref<IXMLDOMNode>& Node);

private:
    Ref<IXMLDOMNodeList> FNodeList;
};

} // namespace Vantrel
