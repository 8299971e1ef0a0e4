// The orders of one security, and the queries that pick orders out of any part of the book. Guarded by the
// basket's lock.
#pragma once

#include "uEntrustItem.h"

namespace Vantrel::Basis {

inline constexpr std::string_view BasketNodeName = "Basket";
inline constexpr std::string_view HoldNodeName = "Hold";
inline constexpr std::string_view FutuHoldNodeName = "FutuHold";
inline constexpr std::string_view SelectedAttr = "Selected";

// A date as the interfaces take it, as the number in an order's Tag.
int EntrustDateOf(std::string_view Date);

class TEntrustList : public TBookNode, public virtual IEntrustList {
public:
    using TBookNode::TBookNode;

    Ref<INodeItemEnum<IEntrustItem>> GetEntrustEnumerator() override;
    Ref<IEntrustItem> GetItemAt(int Index) override { return MemberAt<TEntrustItem>(Index); }
    Ref<IEntrustItem> GetItemsByEntrustNO(std::string_view EntrustNo, std::string_view Date) override;
    std::vector<Ref<IEntrustItem>> GetEntrusts() override { return Members<TEntrustItem, IEntrustItem>(); }

protected:
    std::string_view GetClassName() const override { return "TEntrustList"; }
    Ref<IEntrustListGet> GetEntrustListGet() override;
    Ref<TBookNode> MakeMember(const Ref<IXMLDOMNode>& Element) override;

    Ref<TEntrustItem> FindEntrust(std::string_view EntrustNo, int Date);
};

class TEntrustListGet final : public TInterfacedObject, public virtual IEntrustListGet {
public:
    enum class TLevel { Book, Basket, Entrusts };

    TEntrustListGet(TBookNode& Owner, TLevel Level) : FOwner(&Owner), FLevel(Level) {}

    Ref<IEntrustList> GetOpenEntrusts(TArbSide Side) override;
    Ref<IEntrustList> GetOldOpenEntrusts() override { return SelectOld(HoldNodeName); }
    Ref<IEntrustList> GetOldOpenFutuEntrusts() override { return SelectOld(FutuHoldNodeName); }
    bool HasOldOpenEntrusts() override;
    Ref<IEntrustList> GetEntrustsOfDate(std::string_view Date) override;

private:
    // Holder selects the hold items, and Condition narrows down their open orders.
    std::string BuildOpenXPath(std::string_view Holder, std::string_view Condition) const;
    Ref<IEntrustList> SelectOld(std::string_view Holder);

    const Ref<TBookNode> FOwner;
    const TLevel FLevel;
};

} // namespace Vantrel::Basis
