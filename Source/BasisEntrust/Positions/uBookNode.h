// What the nodes of the position book have in common.
//
// Figures live in memory under their basket's lock, and the document follows: a basket writes all its changed
// elements in one go, under the guard that every save of the file takes. Whoever saves, and whenever, the file
// therefore holds a state that existed.
//
// Locks are taken in this order:
//
//     baskets, by lock name > the save guard > the book's list of baskets
//
// Under them only the host and the controller's getters are called. Notices go out with none of them held.
#pragma once

#include "uControllorTree.h"
#include "uEntrustIntf.h"
#include "uMath.h"
#include "uStoredAttrs.h"

#include <vector>

namespace Vantrel::Basis {

class TBookNode;

// What a basket shares with everything in it: one lock, and the nodes whose elements are out of date.
class TBookScope {
public:
    // Without a name, or without the host's named locks, the lock is the scope's own.
    explicit TBookScope(std::string LockName = {});

    // For copies, which never change the document.
    static std::shared_ptr<TBookScope> MakeClosed();

    void lock() { FNamedLock ? FNamedLock->Lock() : FOwnLock.lock(); }
    void unlock() { FNamedLock ? FNamedLock->Unlock() : FOwnLock.unlock(); }
    bool try_lock() { return FNamedLock ? FNamedLock->TryLock() : FOwnLock.try_lock(); }
    const std::string& GetLockName() const { return FLockName; }

    void WriteBack();
    // Writes back for the last time. From then on the document is somebody else's.
    void Close();
    bool IsClosed() const { return FClosed; }

    // Whether anything that quotes would not bring back has changed since the last call.
    bool TakeUnsaved();

private:
    friend class TBookEdit;
    friend class TBookNode;

    const std::string FLockName;
    const Ref<ILock> FNamedLock;
    TCriticalSection FOwnLock;
    const std::shared_ptr<TCriticalSection> FSaveGuard;
    std::vector<Ref<TBookNode>> FOutOfDate;
    int FEditDepth = 0;
    bool FUnsaved = false;
    TRelaxed<bool> FClosed;
};

// Brackets a change that adds or removes elements, or that spans two baskets. No save sees any of it before the
// end, when it is written back. So it never begins in the middle of another change, unless that is an edit too.
// No further basket may be locked inside.
class TBookEdit {
public:
    explicit TBookEdit(TBookScope& Scope, TBookScope* Other = nullptr);
    ~TBookEdit();
    TBookEdit(const TBookEdit&) = delete;
    TBookEdit& operator=(const TBookEdit&) = delete;

private:
    TBookScope* FFirst;
    TBookScope* FSecond;
};

// A node keeps one object for each of its item elements, its members, and finds them through a complete index.
// Members and owner refer to each other until the member is removed or Release is called.
class TBookNode : public TControllorNodeTreeData {
public:
    // A node that stands alone: the book, or a list of copies.
    TBookNode(Ref<IXMLParser> Parser, TNodeSource Source, Ref<IBasisControllor> Controllor,
              std::shared_ptr<TBookScope> Scope);
    // Without a scope it shares its owner's.
    TBookNode(TBookNode& Owner, Ref<IXMLDOMNode> Element, const std::shared_ptr<TBookScope>& Scope = {});

    int GetCount() override;
    Ref<INodeData> Items(int Index) override { return MemberAt<TBookNode>(Index); }
    bool Detach() override;
    // What has been taken out of the book cannot be put back.
    bool Attach() override { return false; }
    bool IsAttached() override;
    int Save(IXMLParser* Parser) override;
    Ref<IInterface> QueryInterface(const TGuid& Wanted) override;

    TBookScope& Scope() const { return *FScope; }
    // Brings the elements below this node up to date.
    virtual void WriteBack() { FScope->WriteBack(); }
    // A T over copies of the elements that the XPath selects, as they are now.
    template <class T>
    Ref<T> SelectCopies(std::string_view XPath) {
        WriteBack();
        const std::scoped_lock NoWriting(*FScope->FSaveGuard);
        return CreateByPath<T>(GetParser(), XPath, GetNode().Get(), GetControllor(), TBookScope::MakeClosed());
    }
    // Lets go of everything below this node.
    virtual void Release();

protected:
    // Marks a change as one that the next quote or holding push would bring again, so it calls for no save.
    enum class TChange { Lasting, Passing };

    // Loading takes no lock, as nobody else knows the node yet.
    void AfterConstruction() override;
    virtual void ReadElement() {}
    // These three run under the save guard. NoteChanges also has the lock, which WriteElement must not take.
    virtual void NoteChanges() {}
    virtual void WriteElement() {}
    // Makes the next writing a whole one.
    virtual void ForgetWritten() {}
    void Reload();
    void Store();

    [[nodiscard]] std::scoped_lock<TBookScope> Locked() const { return std::scoped_lock(*FScope); }
    // These two need the lock held.
    void Touch(TChange Change = TChange::Lasting);
    // Null for a copy, and for a node that has been removed.
    TBookNode* Owner() const { return FRemoved ? nullptr : FOwner; }

    template <class T>
    T Read(const T& Field) const {
        const auto Guard = Locked();
        return Field;
    }
    template <class T, class TValue>
    void Change(T& Field, const TValue& Value) {
        const auto Guard = Locked();
        Field = Value;
        Touch();
    }
    // For the field that IndexKey is made from.
    void ChangeKey(std::string& Field, std::string_view Value);

    // A new object for each query; null for a node that has no orders below it.
    virtual Ref<IEntrustListGet> GetEntrustListGet() { return nullptr; }

    // Null for a node that has no members.
    virtual Ref<TBookNode> MakeMember(const Ref<IXMLDOMNode>&) { return nullptr; }
    // Letter case is ignored. Asked under the node's lock.
    virtual std::string IndexKey() const { return {}; }
    // A new child element with its name and date; null once the scope is closed.
    Ref<IXMLDOMNode> AppendElement(std::string_view NodeName, std::string_view Name, int Date);
    virtual bool RemoveMember(TBookNode& Member);

    template <class T>
    Ref<T> FindMember(std::string_view Key) const {
        const auto Guard = Locked();
        return static_cast<T*>(Lookup(Key));
    }
    template <class T>
    Ref<T> MemberAt(int Index) const {
        const auto Guard = Locked();
        const auto At = static_cast<std::size_t>(Index);
        return At < FMembers.size() ? static_cast<T*>(FMembers[At].Get()) : nullptr;
    }
    // The members as of now, each as an IMember.
    template <class T, class IMember = T>
    std::vector<Ref<IMember>> Members() const {
        const auto Guard = Locked();
        std::vector<Ref<IMember>> Result;
        Result.reserve(FMembers.size());
        for (const auto& Member : FMembers)
            Result.emplace_back(static_cast<T*>(Member.Get()));
        return Result;
    }
    // Null once the scope is closed. Needs the lock held, and an edit unless the bare element is a whole state.
    template <class T>
    Ref<T> AddMember(std::string_view Name, int Date) {
        return static_cast<T*>(Adopt(AppendElement(ItemTag(), Name, Date)));
    }

    Ref<INodeData> WrapItem(const Ref<IXMLDOMNode>& Node) override;

private:
    friend class TBookScope;

    TBookNode* Adopt(const Ref<IXMLDOMNode>& Element);
    TBookNode* Lookup(std::string_view Key) const;
    void Unindex(TBookNode& Member);

    const std::shared_ptr<TBookScope> FScope;
    TBookNode* const FOwner = nullptr; // kept alive as the parent
    std::vector<Ref<TBookNode>> FMembers;
    TTextMap<TBookNode*> FIndex;
    std::string FKey; // in the owner's index, and under the owner's lock
    bool FOutOfDate = false;
    bool FRemoved = false;
};

// Walks the items that a collection had when it was made.
template <class IItem, class IEnum>
class TSnapshotEnum : public TInterfacedObject, public virtual IEnum {
public:
    explicit TSnapshotEnum(std::vector<Ref<IItem>> Items) : FItems(std::move(Items)) {}

    Ref<INodeData> GetCurrent() override { return Current(); }
    bool MoveNext() override { return ++FVisited <= FItems.size(); }

protected:
    Ref<IItem> Current() const { return FVisited - 1 < FItems.size() ? FItems[FVisited - 1] : nullptr; }

private:
    const std::vector<Ref<IItem>> FItems;
    std::size_t FVisited = 0;
};

template <class IItem>
class TItemEnum final : public TSnapshotEnum<IItem, INodeItemEnum<IItem>> {
public:
    using TSnapshotEnum<IItem, INodeItemEnum<IItem>>::TSnapshotEnum;

    Ref<IItem> GetCurrentItem() override { return this->Current(); }
};

// Selects the items made on a day; empty unless the date has eight digits.
std::string ItemsOfDateXPath(std::string_view Date);

// A debug line that ends in the tick count.
void DebugLogAt(std::string_view Source, std::string_view Text, std::string_view More = {});

// The server's date; empty when the host has none.
std::string ServerDateText();

} // namespace Vantrel::Basis
