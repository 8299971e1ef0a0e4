/*
 * Keeps the book's objects and their document elements in step. A change sets a field under the
 * basket's lock and calls Touch, which queues the node once in its scope; WriteBack empties that
 * queue, notes the changes under the lock and then writes the elements under the save guard.
 * Adding or removing a member alters the document at once, so it belongs inside a TBookEdit, which
 * holds off saves until the queue is written. Once a scope is closed, changes stay in memory.
 */
#include "uBookNode.h"

#include "uBasisCommon.h"
#include "uHostEntries.h"
#include "uLogs.h"
#include "uSystemFunc.h"

#include <algorithm>

namespace Vantrel::Basis {

TBookScope::TBookScope(std::string LockName)
    : FLockName(std::move(LockName)),
      FNamedLock(FLockName.empty() ? nullptr : TBasisCommon::GetLocker(FLockName)),
      FSaveGuard(GetParamEntry().GetSaveGuard()) {}

std::shared_ptr<TBookScope> TBookScope::MakeClosed() {
    auto Scope = std::make_shared<TBookScope>();
    Scope->FClosed = true;
    return Scope;
}

// The writing is the slow part, and neither pushes nor quotes wait for it.
void TBookScope::WriteBack() {
    std::unique_lock Guard(*this);
    if (FOutOfDate.empty())
        return;
    const std::scoped_lock NoSave(*FSaveGuard);
    // The queue and the flags are cleared before the lock is released, so a change made during the
    // writing queues its node again and is not lost.
    const auto Nodes = std::exchange(FOutOfDate, {});
    for (const auto& Node : Nodes) {
        Node->NoteChanges();
        Node->FOutOfDate = false;
    }
    // Gives back one level only. When Close or the end of an edit calls this, the basket stays
    // locked by the caller during the writing.
    Guard.unlock();
    for (const auto& Node : Nodes)
        Node->WriteElement();
}

// The lock spans both steps, so no change can slip in after the last writing and before the flag.
void TBookScope::Close() {
    const std::scoped_lock Guard(*this);
    WriteBack();
    FClosed = true;
}

bool TBookScope::TakeUnsaved() {
    const std::scoped_lock Guard(*this);
    return std::exchange(FUnsaved, false);
}

// The lock names decide the order, not the arguments: edits on (B, A) and on (A, B) both lock A
// first and cannot block each other. With a single scope both pointers are equal, so it is locked
// twice and its depth rises by two.
TBookEdit::TBookEdit(TBookScope& Scope, TBookScope* Other) : FFirst(&Scope), FSecond(Other ? Other : &Scope) {
    if (FSecond->FLockName < FFirst->FLockName)
        std::swap(FFirst, FSecond);
    for (TBookScope* Each : {FFirst, FSecond}) {
        Each->lock();
        ++Each->FEditDepth;
    }
    FFirst->FSaveGuard->lock();
}

TBookEdit::~TBookEdit() {
    // An edit inside another leaves the depth above zero, and the outer one writes. For a single
    // scope the depth goes 2, 1, 0, so the second pass writes.
    for (TBookScope* Each : {FFirst, FSecond})
        if (--Each->FEditDepth == 0)
            Each->WriteBack();
    FFirst->FSaveGuard->unlock();
    FSecond->unlock();
    FFirst->unlock();
}

TBookNode::TBookNode(Ref<IXMLParser> Parser, TNodeSource Source, Ref<IBasisControllor> Controllor,
                     std::shared_ptr<TBookScope> Scope)
    : TControllorNodeTreeData(std::move(Parser), std::move(Source), std::move(Controllor)),
      FScope(std::move(Scope)) {}

// Nobody releases a list of copies, so a copy must not refer to its list.
TBookNode::TBookNode(TBookNode& Owner, Ref<IXMLDOMNode> Element, const std::shared_ptr<TBookScope>& Scope)
    : TControllorNodeTreeData(Owner.GetParser(), std::move(Element), Owner.GetControllor()),
      FScope(Scope ? Scope : Owner.FScope), FOwner(Owner.FScope->IsClosed() ? nullptr : &Owner) {
    SetParent(FOwner);
}

void TBookNode::AfterConstruction() {
    TControllorNodeTreeData::AfterConstruction();
    ReadElement();
    for (const auto& Element : ItemNodes())
        Adopt(Element);
}

TBookNode* TBookNode::Adopt(const Ref<IXMLDOMNode>& Element) {
    auto Member = Element ? MakeMember(Element) : nullptr;
    if (!Member)
        return nullptr;
    Member->FKey = LowerCase(Member->IndexKey());
    // Of two members with the same key the later one takes the entry, while the earlier stays in
    // FMembers.
    FIndex[Member->FKey] = Member.Get();
    return FMembers.emplace_back(std::move(Member)).Get();
}

TBookNode* TBookNode::Lookup(std::string_view Key) const {
    const auto Found = FIndex.find(LowerCase(Key));
    return Found == FIndex.end() ? nullptr : Found->second;
}

void TBookNode::Unindex(TBookNode& Member) {
    if (Lookup(Member.FKey) == &Member)
        FIndex.erase(Member.FKey);
}

Ref<IXMLDOMNode> TBookNode::AppendElement(std::string_view NodeName, std::string_view Name, int Date) {
    if (FScope->IsClosed())
        return nullptr;
    FScope->FUnsaved = true;
    const std::string Tag = IntToStr(Date);
    const TXMLAttr Attrs[] = {{NameAttr(), Name}, {TagAttr, Tag}};
    return GetParser()->SetNodeValues(NodeName, GetNode().Get(), Attrs, AppendNode);
}

bool TBookNode::RemoveMember(TBookNode& Member) {
    // Keeps the member alive when FMembers lets go of it.
    const Ref<TBookNode> Kept = &Member;
    const TBookEdit Edit(Member.Scope());
    const auto Guard = Locked();
    // The qualified call detaches the element itself; the virtual Detach would lead back here.
    if (FScope->IsClosed() || Member.Owner() != this || !Member.TControllorNodeTreeData::Detach())
        return false;
    Member.FRemoved = true;
    Member.Release();
    FScope->FUnsaved = true;
    Unindex(Member);
    // Members mostly leave from the end.
    const auto Found = std::find_if(FMembers.rbegin(), FMembers.rend(),
                                    [&](const auto& Each) { return Each.Get() == &Member; });
    // The base of a reverse iterator lies one past its element: for the last of three members,
    // next(Found).base() points at index 2.
    if (Found != FMembers.rend())
        FMembers.erase(std::next(Found).base());
    return true;
}

void TBookNode::Release() {
    std::vector<Ref<TBookNode>> Former;
    {
        const auto Guard = Locked();
        Former.swap(FMembers);
        FIndex.clear();
    }
    for (const auto& Member : Former)
        Member->Release();
}

int TBookNode::GetCount() {
    const auto Guard = Locked();
    return static_cast<int>(FMembers.size());
}

Ref<INodeData> TBookNode::WrapItem(const Ref<IXMLDOMNode>& Node) {
    for (const auto& Member : Members<TBookNode>())
        if (Member->GetNode()->GetIdentity() == Node->GetIdentity())
            return Member;
    return TControllorNodeTreeData::WrapItem(Node);
}

bool TBookNode::Detach() {
    return FOwner && FOwner->RemoveMember(*this);
}

bool TBookNode::IsAttached() {
    return !Read(FRemoved);
}

Ref<IInterface> TBookNode::QueryInterface(const TGuid& Wanted) {
    if (Wanted == IEntrustListGet::IID)
        return GetEntrustListGet();
    return TControllorNodeTreeData::QueryInterface(Wanted);
}

int TBookNode::Save(IXMLParser* Parser) {
    WriteBack();
    return TControllorNodeTreeData::Save(Parser);
}

void TBookNode::Touch(TChange Change) {
    if (FScope->IsClosed())
        return;
    FScope->FUnsaved |= Change == TChange::Lasting;
    if (!std::exchange(FOutOfDate, true))
        FScope->FOutOfDate.emplace_back(this);
}

void TBookNode::ChangeKey(std::string& Field, std::string_view Value) {
    const auto Guard = Locked();
    Change(Field, Value);
    if (!Owner())
        return;
    const auto OwnerGuard = FOwner->Locked();
    if (FOwner->FScope->IsClosed())
        return;
    // A member hidden by a namesake must not take over the entry when it is renamed. Unindex needs
    // the old FKey, so the new one is set after it.
    const bool WasIndexed = FOwner->Lookup(FKey) == this;
    FOwner->Unindex(*this);
    FKey = LowerCase(IndexKey());
    if (WasIndexed)
        FOwner->FIndex[FKey] = this;
}

void TBookNode::Reload() {
    const TBookEdit Edit(*FScope);
    ReadElement();
    ForgetWritten();
}

void TBookNode::Store() {
    const TBookEdit Edit(*FScope);
    ForgetWritten();
    Touch(TChange::Passing);
}

std::string ItemsOfDateXPath(std::string_view Date) {
    constexpr std::size_t DateDigits = 8;
    // 20240115 passes; 2024-1-5 has eight characters too, but its dashes rule it out.
    if (Date.size() != DateDigits || Date.find_first_not_of("0123456789") != Date.npos)
        return {};
    return Format("%s[@%s=%s]", "item", TNodeData::TagAttr, Date);
}

void DebugLogAt(std::string_view Source, std::string_view Text, std::string_view More) {
    if (IsDebugLogOn())
        DebugLog(Source, Format("%s%s%d", Text, More, GetTickCountEx()));
}

std::string ServerDateText() {
    const int Today = TBasisCommon::ServerDateInt();
    return Today == 0 ? std::string() : IntToStr(Today);
}

} // namespace Vantrel::Basis
