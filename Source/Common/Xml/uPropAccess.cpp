#include "uPropAccess.h"

#include "uFormat.h"
#include "uHostEntries.h"

namespace Vantrel {
namespace {

std::string AttrPath(std::string_view Name) {
    return std::string("@").append(Name);
}

} // namespace

std::string XPathLiteral(std::string_view Text) {
    // A zero byte would end the expression early, and no attribute can hold one.
    const std::string Value = ReplaceAll(Text, std::string_view("\0", 1), "\uFFFF");
    if (Value.find('\'') == std::string::npos)
        return "'" + Value + "'";
    // XPath 1.0 has no escapes: each apostrophe becomes a piece of its own, in the other kind of quotes.
    return "concat('" + ReplaceAll(Value, "'", R"(', "'", ')") + "')";
}

TPropAccess::TPropAccess(Ref<IXMLParser> Parser) : FParser(std::move(Parser)) {
    Assert(FParser != nullptr, "An element view needs a parser");
}

TPropAccess::TPropAccess(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node) : TPropAccess(std::move(Parser)) {
    SetNode(std::move(Node));
}

void TPropAccess::SetNode(Ref<IXMLDOMNode> Node) {
    if (!Node)
        throw Exception("raise Error: No XMLNode");
    FNodeName = Node->GetNodeName();
    FParentNode = Node->GetParentNode();
    FNode = std::move(Node);
}

std::string TPropAccess::GetValue(std::string_view Name) {
    return FNode ? FParser->GetNodeValue(AttrPath(Name), FNode.Get(), "") : "";
}

void TPropAccess::SetValue(std::string_view Name, std::string_view Value) {
    const TXMLAttr Attr{Name, Value};
    SetValues({&Attr, 1});
}

void TPropAccess::SetValues(TXMLAttrs Attrs) {
    if (FNode)
        FParser->SetNodeValues(FNodeName, FNode.Get(), Attrs, FirstNode);
}

std::string TPropAccess::GetXML() {
    return FNode ? FNode->GetXML() : "";
}

int TPropAccess::GetInteger(std::string_view Name) {
    return StrToIntDef(GetValue(Name));
}

Currency TPropAccess::GetCurrency(std::string_view Name) {
    return StrToCurrDef(GetValue(Name));
}

bool TPropAccess::GetBoolean(std::string_view Name) {
    return StrToBoolDef(GetValue(Name));
}

void TPropAccess::SetInteger(std::string_view Name, std::int64_t Value) {
    SetValue(Name, IntToStr(Value));
}

void TPropAccess::SetCurrency(std::string_view Name, Currency Value) {
    SetValue(Name, CurrToStr(Value));
}

void TPropAccess::SetBoolean(std::string_view Name, bool Value) {
    SetValue(Name, BoolToStr(Value));
}

bool TPropAccess::Attach() {
    const bool Done = FNode && FParentNode && FParentNode->AppendChild(*FNode);
    if (Done)
        FParser->SetModified(true);
    FDetached = !Done;
    return Done;
}

bool TPropAccess::Detach() {
    const bool Done = FNode && FParentNode && FParentNode->RemoveChild(*FNode);
    if (Done) {
        FParser->SetModified(true);
        FDetached = true;
    }
    return Done;
}

int TPropAccess::Save(IXMLParser* Parser) {
    return GetParamEntry().SaveXML(Parser ? Parser : FParser.Get());
}

void TPropAccess::Assign(IInterface* Item) {
    const auto Element = Supports<IPropNode>(Item);
    if (const auto Source = Element ? Element->GetNode() : nullptr) {
        auto Copy = Source->CloneNode();
        Detach();
        FNodeName = Source->GetNodeName();
        FNode = std::move(Copy);
        Attach();
        return;
    }

    const auto View = Supports<INodeListHolder>(Item);
    if (const auto List = View && FNode ? View->GetNodeList() : nullptr) {
        Clear();
        for (int Index = 0; Index < List->GetLength(); ++Index)
            FNode->AppendChild(*List->GetItem(Index)->CloneNode());
    }
}

Ref<IXMLParser> TSysParam::GetParser() {
    return GetParamEntry().DLLParser(FileKey());
}

std::string TSysParam::GetValue(std::string_view Name) {
    return GetNodeValue(AttrPath(Name), nullptr, "");
}

void TSysParam::SetValue(std::string_view Name, std::string_view Value) {
    const TXMLAttr Attr{Name, Value};
    SetNodeValues(GetNodeName(), nullptr, {&Attr, 1}, FirstNode);
}

std::string TSysParam::GetXML() {
    const auto Parser = GetParser();
    return Parser ? Parser->GetXML() : "";
}

std::string TSysParam::GetNodeValue(std::string_view XPath, IXMLDOMNode* Context, std::string_view Default) {
    const auto Parser = GetParser();
    if (!Parser)
        return std::string(Default);
    return Context ? Parser->GetNodeValue(XPath, Context, Default)
                   : Parser->GetPathValue(GetNodeName(), XPath, Default);
}

Ref<IXMLDOMNode> TSysParam::SelectNodeAt(std::string_view XPath, IXMLDOMNode* Context, int Index) {
    const auto Parser = GetParser();
    if (!Parser)
        return nullptr;
    return Context ? Parser->SelectNode(XPath, Context, Index)
                   : Parser->SelectPathNode(GetNodeName(), XPath, Index);
}

Ref<IXMLDOMNode> TSysParam::SetNodeValues(std::string_view Element, IXMLDOMNode* Context, TXMLAttrs Attrs,
                                          int Index) {
    const auto Parser = GetParser();
    if (!Parser)
        return nullptr;
    return Context ? Parser->SetNodeValues(Element, Context, Attrs, Index)
                   : Parser->SetPathValues(GetNodeName(), Element, Attrs, Index);
}

bool TSysParam::SelectNode(IXMLParser* Parser, std::string_view XPath, IXMLDOMNode* Context) {
    return Parser && Parser->SelectNode(XPath, Context, FirstNode);
}

bool TSysParam::SelectAttr(IXMLParser* Parser, std::string_view Name, IXMLDOMNode* Context) {
    return SelectNode(Parser, AttrPath(Name), Context);
}

void TSysParam::Unload() {
    GetParamEntry().RemoveDLLParser(FileKey(), false);
}

void TSysParam::ShutDown() {
    SaveHook();
    Unload();
}

} // namespace Vantrel
