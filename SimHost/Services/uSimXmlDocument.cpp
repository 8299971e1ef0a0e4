/*
 * Presents a pugixml tree as reference-counted node objects whose nodes stay usable after they are
 * removed. Methods of TXmlNode that touch the tree lock the document, let TXmlDocument read or
 * change it and get the results wrapped as new objects. Removed and copied nodes go below FLimbo,
 * which must stay the document's last child; Select and Text leave it out. Each TXmlNode is
 * entered in FObjects while it lives, and MakeRoomInLimbo reads that list to see which removed
 * trees may be freed.
 */
#include "uSimXmlDocument.h"

#include "uErrors.h"
#include "uFormat.h"
#include "uSimLists.h"
#include "uText.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_set>

namespace Vantrel::Sim {
namespace {

// Load drops a source's own declaration, and Text writes UTF-8 whatever the source was, so this
// one fits each saved document.
constexpr std::string_view Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// A saved file indents each level, so one nested without bound would need room by the square of its depth.
constexpr int MostLevels = 256;

class TTextWriter final : public pugi::xml_writer {
public:
    explicit TTextWriter(std::string& Text) : FText(Text) {}

    void write(const void* Data, std::size_t Size) override {
        FText.append(static_cast<const char*>(Data), Size);
    }

private:
    std::string& FText;
};

class TXmlNodeList : public TInterfacedObject, public virtual IXMLDOMNodeList {
public:
    explicit TXmlNodeList(std::vector<Ref<IXMLDOMNode>> Nodes) : FNodes(std::move(Nodes)) {}

    int GetLength() override { return static_cast<int>(FNodes.size()); }
    Ref<IXMLDOMNode> GetItem(int Index) override { return ItemAt(FNodes, Index); }

private:
    const std::vector<Ref<IXMLDOMNode>> FNodes;
};

// A byte from 0x80 on is taken as part of a longer UTF-8 letter and let through unchecked; as a
// plain char it could be negative, hence the unsigned parameter. A colon is not taken, so "a:b" is
// no name here.
bool StartsName(unsigned char Letter) {
    return (Letter >= 'a' && Letter <= 'z') || (Letter >= 'A' && Letter <= 'Z') || Letter == '_' ||
           Letter >= 0x80;
}

// The root element has depth 0, so 256 levels pass and a node on the 257th ends the walk. Text and
// comments count as nodes too.
class TDepthCheck final : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node&) override { return depth() < MostLevels; }
};

bool ContinuesName(unsigned char Letter) {
    return StartsName(Letter) || (Letter >= '0' && Letter <= '9') || Letter == '-' || Letter == '.';
}

// The node itself, or the element that carries the attribute.
pugi::xml_node HolderOf(const pugi::xpath_node& Node) {
    return Node.attribute() ? Node.parent() : Node.node();
}

} // namespace

bool IsXmlName(std::string_view Text) {
    return !Text.empty() && StartsName(Text.front()) && std::all_of(Text.begin(), Text.end(), ContinuesName);
}

TXmlDocument::TXmlDocument() {
    AddLimbo();
}

void TXmlDocument::AddLimbo() {
    FLimbo = FDocument.append_child("limbo");
}

void TXmlDocument::Load(std::string_view Bytes) {
    // Bytes with a UTF-16 mark are no GBK either, and are left to the parser.
    const bool IsUnicode = IsUtf8(Bytes);
    // Converted must live as long as Source, which only views it. UTF-8 is tried first because
    // much of it would also pass as GBK.
    const auto Converted = IsUnicode ? std::nullopt : TryGbkToUtf8(Bytes);
    const std::string_view Source = Converted ? *Converted : Bytes;
    const auto Result =
        FDocument.load_buffer(Source.data(), Source.size(), pugi::parse_default | pugi::parse_comments);
    // The parser has cleared the old tree, limbo included, even when it fails, so the limbo comes
    // back before the throws below.
    AddLimbo();
    if (!Result)
        throw EConvertError(Format("%s at byte %d", Result.description(), Result.offset));
    // The parser would keep such bytes as they are, and the next save would write them as UTF-8 that is none.
    if (Result.encoding == pugi::encoding_utf8 && !IsUnicode && !Converted)
        throw EConvertError("Text neither in UTF-8 nor in GBK");
    if (TDepthCheck Check; !FDocument.traverse(Check))
        throw EConvertError(Format("Elements nested deeper than %d levels", MostLevels));
}

std::string TXmlDocument::Text(pugi::xml_node Node) const {
    std::string Result;
    TTextWriter Writer(Result);
    if (Node != Top()) {
        Node.print(Writer, "", pugi::format_raw);
        return Result;
    }
    Result = Declaration;
    for (const pugi::xpath_node& Child : ChildrenOf(Node))
        Child.node().print(Writer, "  ");
    return Result;
}

pugi::xml_node TXmlDocument::RootElement() const {
    for (pugi::xml_node Child = FDocument.first_child(); Child != FLimbo; Child = Child.next_sibling())
        if (Child.type() == pugi::node_element)
            return Child;
    return {};
}

pugi::xml_node TXmlDocument::ParentOf(pugi::xml_node Node) const {
    return Node.parent() == FLimbo ? pugi::xml_node() : Node.parent();
}

TXmlDocument::TNodes TXmlDocument::ChildrenOf(pugi::xml_node Node) const {
    TNodes Children;
    for (const pugi::xml_node Child : Node.children())
        if (Child != FLimbo)
            Children.emplace_back(Child);
    return Children;
}

pugi::xml_node TXmlDocument::RemovedAncestor(pugi::xml_node Node) const {
    // In limbo/a/b, both a and b give a. The climb from a node of the document proper, or from the
    // limbo itself, ends empty above the top.
    while (Node && Node.parent() != FLimbo)
        Node = Node.parent();
    return Node;
}

TXmlDocument::TNodes TXmlDocument::Select(std::string_view XPath, pugi::xml_node Context) const try {
    pugi::xpath_node_set Found = Context.select_nodes(std::string(XPath).c_str());
    Found.sort();
    const pugi::xml_node Realm = RemovedAncestor(Context);
    TNodes Nodes;
    // A path such as //x searches the whole tree, limbo included. Only hits from the context's own
    // realm are kept: the document proper, or the same removed tree. The limbo itself must be
    // tested apart, because its RemovedAncestor is empty like that of a proper node.
    for (const pugi::xpath_node& Node : Found)
        if (HolderOf(Node) != FLimbo && RemovedAncestor(HolderOf(Node)) == Realm)
            Nodes.push_back(Node);
    return Nodes;
} catch (const pugi::xpath_exception&) {
    return {};
}

bool TXmlDocument::Evaluate(std::string_view XPath, pugi::xml_node Context, std::string& Value) const try {
    const pugi::xpath_query Query(std::string(XPath).c_str());
    if (Query.return_type() != pugi::xpath_type_node_set) {
        Value = Query.evaluate_string(Context);
        return true;
    }
    // Node sets go through Select, so that removed nodes stay hidden. Value is left as it was when
    // nothing is found.
    const TNodes Nodes = Select(XPath, Context);
    if (!Nodes.empty())
        Value = pugi::xpath_query(".").evaluate_string(Nodes.front());
    return !Nodes.empty();
} catch (const pugi::xpath_exception&) {
    return false;
}

pugi::xml_node TXmlDocument::AppendElement(pugi::xml_node Parent, std::string_view Name) {
    if (!IsXmlName(Name))
        return {};
    const std::string Terminated(Name);
    if (Parent != Top())
        return Parent.append_child(Terminated.c_str());
    // One root element at most, and placed before the limbo to keep that last.
    return RootElement() ? pugi::xml_node() : Parent.insert_child_before(Terminated.c_str(), FLimbo);
}

pugi::xml_node TXmlDocument::Move(pugi::xml_node Parent, pugi::xml_node Child) {
    if (Parent != Top())
        return Parent.append_move(Child);
    // Moving the root within the top level is allowed, as it stays the only one.
    return RootElement() && RootElement() != Child ? pugi::xml_node()
                                                   : Parent.insert_move_before(Child, FLimbo);
}

pugi::xml_node TXmlDocument::Copy(pugi::xml_node Node) {
    // Swept before the copy arrives: no node object points to it yet, so a sweep afterwards could
    // free it.
    MakeRoomInLimbo();
    return FLimbo.append_copy(Node);
}

bool TXmlDocument::Remove(pugi::xml_node Node) {
    MakeRoomInLimbo();
    return !FLimbo.append_move(Node).empty();
}

// A sweep looks at every node object, so it waits for a number of arrivals that grows with them.
void TXmlDocument::MakeRoomInLimbo() {
    constexpr std::size_t LeastArrivals = 16;
    constexpr std::size_t ObjectsPerArrival = 16;
    // With 1,600 node objects the limit is 16 + 1600 / 16 = 116, so the 116th arrival since the
    // last sweep starts the next.
    if (++FLimboArrivals < LeastArrivals + FObjects.size() / ObjectsPerArrival)
        return;
    FLimboArrivals = 0;

    std::unordered_set<const void*> InUse;
    for (const TXmlNode* Object : FObjects)
        InUse.insert(RemovedAncestor(HolderOf(Object->FNode)).internal_object());
    for (pugi::xml_node Next = FLimbo.first_child(); Next;) {
        const pugi::xml_node Node = std::exchange(Next, Next.next_sibling());
        if (!InUse.contains(Node.internal_object()))
            FLimbo.remove_child(Node);
    }
}

Ref<IXMLDOMNode> TXmlDocument::Wrap(const pugi::xpath_node& Node) {
    return Node ? Make<TXmlNode>(shared_from_this(), Node) : nullptr;
}

Ref<IXMLDOMNodeList> TXmlDocument::WrapAll(const TNodes& Nodes) {
    std::vector<Ref<IXMLDOMNode>> Objects;
    Objects.reserve(Nodes.size());
    for (const pugi::xpath_node& Node : Nodes)
        Objects.push_back(Wrap(Node));
    return Make<TXmlNodeList>(std::move(Objects));
}

TXmlNode::TXmlNode(std::shared_ptr<TXmlDocument> Document, const pugi::xpath_node& Node)
    : FDocument(std::move(Document)), FNode(Node) {
    Enlist();
}

TXmlNode::~TXmlNode() {
    const std::scoped_lock Guard(FDocument->Lock);
    Delist();
}

void TXmlNode::Enlist() {
    FIndex = FDocument->FObjects.size();
    FDocument->FObjects.push_back(this);
}

void TXmlNode::Delist() {
    auto& Objects = FDocument->FObjects;
    // The last object fills the gap, so nothing else has to shift: delisting A from A, B, C leaves
    // C, B with C's FIndex at 0. For the last object itself the assignments change nothing.
    Objects[FIndex] = Objects.back();
    Objects[FIndex]->FIndex = FIndex;
    Objects.pop_back();
}

TXmlNode* TXmlNode::Of(IXMLDOMNode* Node) {
    if (!Node || typeid(*Node) != typeid(TXmlNode))
        return nullptr;
    // A cast to the whole object reads one offset, where a cast to the class would search its bases.
    // NOLINTNEXTLINE(bugprone-casting-through-void): the whole object is known to be of this class
    return static_cast<TXmlNode*>(dynamic_cast<void*>(Node));
}

const void* TXmlNode::GetIdentity() {
    if (FNode.attribute())
        return FNode.attribute().internal_object();
    return Element().internal_object();
}

std::string TXmlNode::GetNodeName() {
    const std::scoped_lock Guard(FDocument->Lock);
    return FNode.attribute() ? FNode.attribute().name() : Element().name();
}

Ref<IXMLDOMNode> TXmlNode::GetParentNode() {
    const std::scoped_lock Guard(FDocument->Lock);
    return FDocument->Wrap(FDocument->ParentOf(Element()));
}

Ref<IXMLDOMNodeList> TXmlNode::GetChildNodes() {
    const std::scoped_lock Guard(FDocument->Lock);
    return FDocument->WrapAll(FDocument->ChildrenOf(Element()));
}

bool TXmlNode::AppendChild(IXMLDOMNode& Child) {
    TXmlNode* Node = Of(&Child);
    if (!Node)
        return false;
    if (Node->FDocument != FDocument)
        return AdoptForeign(*Node);
    const std::scoped_lock Guard(FDocument->Lock);
    return !FDocument->Move(Element(), Node->Element()).empty();
}

// Nodes cannot move between documents, so the child object goes over to a copy.
bool TXmlNode::AdoptForeign(TXmlNode& Child) {
    // Keeps the old document, and the mutex that Guard has yet to release, alive after
    // Child.FDocument is replaced.
    const std::shared_ptr<TXmlDocument> Source = Child.FDocument;
    // Taking both locks in one step avoids a deadlock when two threads adopt in opposite
    // directions.
    const std::scoped_lock Guard(FDocument->Lock, Source->Lock);
    // If Move refuses, the child stays untouched in its source and the copy waits in the limbo for
    // a sweep.
    const pugi::xml_node Moved = FDocument->Move(Element(), FDocument->Copy(Child.Element()));
    if (!Moved)
        return false;
    // Child is delisted only afterwards, because the sweep within Remove could otherwise free its
    // node.
    Source->Remove(Child.Element());
    Child.Delist();
    Child.FDocument = FDocument;
    Child.FNode = Moved;
    Child.Enlist();
    return true;
}

bool TXmlNode::RemoveChild(IXMLDOMNode& Child) {
    const TXmlNode* Node = Of(&Child);
    if (!Node || Node->FDocument != FDocument)
        return false;
    const std::scoped_lock Guard(FDocument->Lock);
    // Empty handles compare equal, so without the first test an attribute, whose Element is empty,
    // would pass as the parent of a node that has none.
    return Element() && Node->Element().parent() == Element() && FDocument->Remove(Node->Element());
}

Ref<IXMLDOMNode> TXmlNode::CloneNode() {
    const std::scoped_lock Guard(FDocument->Lock);
    return FDocument->Wrap(FDocument->Copy(Element()));
}

std::string TXmlNode::GetXML() {
    const std::scoped_lock Guard(FDocument->Lock);
    return FNode.attribute() ? FNode.attribute().value() : FDocument->Text(Element());
}

} // namespace Vantrel::Sim
