/*
 * Answers path and node queries on one XML document and creates elements and attributes on demand.
 * Path and node operations build a TContext, which picks the document, locks it and holds a
 * current node; Descend or EnterChild move that node, and the operation then reads or writes
 * there. Plain names and @name steps are matched directly on the tree where possible, and other
 * expressions go to the document's Select or Evaluate. A node passed as Context brings its own
 * document, which is then the one locked and searched.
 */
#include "uSimXmlParser.h"

#include "uSimXmlDocument.h"
#include "uText.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

// An empty name matches nothing, and that test has to precede front(), which is undefined on an
// empty view.
bool IsNamed(const char* Actual, std::string_view Name) {
    return !Name.empty() && *Actual == Name.front() && Actual == Name;
}

pugi::xml_attribute FindAttribute(pugi::xml_node Element, std::string_view Name) {
    pugi::xml_attribute Attribute = Element.first_attribute();
    while (Attribute && !IsNamed(Attribute.name(), Name))
        Attribute = Attribute.next_attribute();
    return Attribute;
}

bool IsAttributeStep(std::string_view XPath) {
    return XPath.starts_with('@') && IsXmlName(XPath.substr(1));
}

// One operation's hold on a document, and the node that it starts from.
class TContext {
public:
    // A node brings its own document along.
    TContext(TXmlDocument& Own, IXMLDOMNode* Context) : TContext(Own, TXmlNode::Of(Context), !Context) {}

    TXmlDocument& Document;

    // Goes down the path. When an element is missing and is not created, every later step finds nothing.
    void Descend(std::string_view Path, bool Create, char Delimiter = '/') {
        for (const std::string& Name : Split(Path, Delimiter)) {
            if (Name.empty())
                continue;
            // At the top, a path may leave out the root element. With a root named cfg, "a/b"
            // first steps into cfg and then looks for a, while "cfg/a" stays at the top so that
            // FindChild can match cfg itself. An empty document has no root to enter, and with
            // Create the first name becomes its root.
            if (const auto Root = Document.RootElement();
                FNode == Document.Top() && Root && Root.name() != Name)
                FNode = Root;
            const pugi::xml_node Child = FindChild(Name, 0);
            FNode = Child || !Create ? Child : Document.AppendElement(FNode, Name);
        }
    }

    Ref<IXMLDOMNode> Current() { return Document.Wrap(FNode); }

    TXmlDocument::TNodes SelectAll(std::string_view XPath) const {
        if (!IsXmlName(XPath) || FNode == Document.Top())
            return Document.Select(XPath, FNode);
        TXmlDocument::TNodes Nodes;
        for (const pugi::xml_node Child : FNode.children())
            if (IsNamed(Child.name(), XPath))
                Nodes.emplace_back(Child);
        return Nodes;
    }

    Ref<IXMLDOMNode> SelectOne(std::string_view XPath, int Index) {
        const int Wanted = Index == FirstNode ? 0 : Index;
        if (IsXmlName(XPath))
            return Document.Wrap(FindChild(XPath, Wanted));
        if (IsAttributeStep(XPath) && Wanted == 0) {
            const pugi::xml_attribute Attribute = FindAttribute(FNode, XPath.substr(1));
            return Attribute ? Document.Wrap({Attribute, FNode}) : nullptr;
        }
        const auto Nodes = Document.Select(XPath, FNode);
        // The test against zero has to stay: std::cmp_less(-1, size) is true, and a negative index
        // would reach Nodes.
        return Wanted >= 0 && std::cmp_less(Wanted, Nodes.size()) ? Document.Wrap(Nodes[Wanted]) : nullptr;
    }

    std::string Value(std::string_view XPath, std::string_view Default) const {
        if (IsAttributeStep(XPath)) {
            const pugi::xml_attribute Attribute = FindAttribute(FNode, XPath.substr(1));
            // An attribute that is present but empty gives the empty text; Default stands in only
            // for a missing one.
            return std::string(Attribute ? Attribute.value() : Default);
        }
        std::string Text;
        return FNode && Document.Evaluate(XPath, FNode, Text) ? Text : std::string(Default);
    }

    bool IsNamedSo(std::string_view Element) const { return IsNamed(FNode.name(), Element); }

    void EnterChild(std::string_view Element, int Index) {
        // AppendNode skips the search and so appends. Other negative indexes count as 0, and an
        // index past the last match appends one element, whatever the gap: below an element with
        // two children named item, 1 enters the second, and 2 and 7 both append a third.
        const auto Child = Index == AppendNode ? pugi::xml_node() : FindChild(Element, std::max(Index, 0));
        FNode = Child ? Child : Document.AppendElement(FNode, Element);
    }

    // Attributes that Attrs does not name keep their values. The copies into std::string supply
    // the terminating zero that pugixml expects and a string_view does not promise.
    void SetAttributes(TXMLAttrs Attrs) {
        for (const auto& [Name, Value] : Attrs) {
            pugi::xml_attribute Attribute = FindAttribute(FNode, Name);
            if (!Attribute)
                Attribute = FNode.append_attribute(std::string(Name).c_str());
            Attribute.set_value(std::string(Value).c_str());
        }
    }

private:
    TContext(TXmlDocument& Own, const TXmlNode* Context, bool AtTop)
        : Document(Context ? Context->Document() : Own), FGuard(Document.Lock) {
        if (Context || AtTop)
            FNode = Context ? Context->Element() : Own.Top();
    }

    pugi::xml_node FindChild(std::string_view Name, int Index) const {
        if (FNode == Document.Top()) {
            const pugi::xml_node Root = Document.RootElement();
            return Index == 0 && IsNamed(Root.name(), Name) ? Root : pugi::xml_node();
        }
        // Index goes down only on a matching name, as && skips the decrement otherwise. Index 2
        // thus passes two matches and returns the third; a negative one finds nothing.
        for (pugi::xml_node Child = FNode.first_child(); Child; Child = Child.next_sibling())
            if (IsNamed(Child.name(), Name) && Index-- == 0)
                return Child;
        return {};
    }

    // Has to stay declared after Document, whose mutex it locks. It is held until the TContext
    // dies, and a temporary one lives to the end of its full expression, so one-line operations
    // also wrap their result under the lock.
    const std::scoped_lock<std::recursive_mutex> FGuard;
    pugi::xml_node FNode;
};

// A name that is none would make the saved file unreadable.
bool AreWritable(TXMLAttrs Attrs) {
    return std::all_of(Attrs.begin(), Attrs.end(), [](const TXMLAttr& Attr) { return IsXmlName(Attr.Name); });
}

class TXmlParser : public TInterfacedObject, public virtual IXMLParser {
public:
    TXmlDocument& Document() { return *FDocument; }

    std::string GetXML() override {
        const std::scoped_lock Guard(FDocument->Lock);
        return FDocument->Text(FDocument->Top());
    }

    Ref<IXMLDOMNode> GetRootNode() override {
        const std::scoped_lock Guard(FDocument->Lock);
        const pugi::xml_node Root = FDocument->RootElement();
        return FDocument->Wrap(Root ? Root : FDocument->AppendElement(FDocument->Top(), "root"));
    }

    // Every save writes the file, changed or not.
    void SetModified(bool) override {}

    int NodeCount(std::string_view XPath, IXMLDOMNode* Context) override {
        return static_cast<int>(TContext(*FDocument, Context).SelectAll(XPath).size());
    }

    Ref<IXMLDOMNode> SelectPathNode(std::string_view Path, std::string_view XPath, int Index) override {
        TContext At(*FDocument, nullptr);
        At.Descend(Path, false);
        return At.SelectOne(XPath, Index);
    }

    std::string GetPathValue(std::string_view Path, std::string_view XPath, std::string_view Default) override {
        TContext At(*FDocument, nullptr);
        At.Descend(Path, false);
        return At.Value(XPath, Default);
    }

    Ref<IXMLDOMNode> SetPathValues(std::string_view Path, std::string_view Element, TXMLAttrs Attrs,
                                   int Index) override {
        // Checked before Descend, so that a refused call leaves no newly created path behind.
        if (!AreWritable(Attrs))
            return nullptr;
        TContext At(*FDocument, nullptr);
        At.Descend(Path, true);
        // With FirstNode the attributes may go on the path's own last node: path "cfg/item" with
        // Element "item" or "cfg/item" writes to that item, while Element "price" enters or
        // creates a price below it. Any other Index works on a child, even if the names agree.
        if (Index != FirstNode || (Element != Path && !At.IsNamedSo(Element)))
            At.EnterChild(Element, Index);
        At.SetAttributes(Attrs);
        return At.Current();
    }

    Ref<IXMLDOMNodeList> SelectNodes(std::string_view XPath, IXMLDOMNode* Context) override {
        const TContext At(*FDocument, Context);
        return At.Document.WrapAll(At.SelectAll(XPath));
    }

    Ref<IXMLDOMNode> SelectNode(std::string_view XPath, IXMLDOMNode* Context, int Index) override {
        return TContext(*FDocument, Context).SelectOne(XPath, Index);
    }

    std::string GetNodeValue(std::string_view XPath, IXMLDOMNode* Context, std::string_view Default) override {
        return TContext(*FDocument, Context).Value(XPath, Default);
    }

    Ref<IXMLDOMNode> SetNodeValues(std::string_view Element, IXMLDOMNode* Context, TXMLAttrs Attrs,
                                   int Index) override {
        if (!AreWritable(Attrs))
            return nullptr;
        TContext At(*FDocument, Context);
        const bool OnContext = Index == FirstNode && At.IsNamedSo(Element);
        if (!OnContext)
            At.EnterChild(Element, Index);
        At.SetAttributes(Attrs);
        // On the context itself, the caller gets back the very node it passed in instead of a
        // newly wrapped one.
        return OnContext ? Context : At.Current();
    }

    Ref<IXMLDOMNode> ForcePath(std::string_view Path, IXMLDOMNode* Context, char Delimiter) override {
        TContext At(*FDocument, Context);
        At.Descend(Path, true, Delimiter);
        return At.Current();
    }

private:
    const std::shared_ptr<TXmlDocument> FDocument = std::make_shared<TXmlDocument>();
};

} // namespace

Ref<IXMLParser> NewXMLParser() {
    return Make<TXmlParser>();
}

Ref<IXMLParser> ParseXML(std::string_view Bytes) {
    auto Parser = Make<TXmlParser>();
    // Load comes before the parser is handed out, so when it throws the caller gets no half-filled
    // parser.
    Parser->Document().Load(Bytes);
    return Parser;
}

} // namespace Vantrel::Sim
