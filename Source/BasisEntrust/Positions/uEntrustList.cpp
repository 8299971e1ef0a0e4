/*
 * Finds single orders by number and day, and answers wider queries by running XPath from a node of
 * the book. TEntrustList looks an order up under a key made of its number and date, because a
 * number alone may recur on another day. TEntrustListGet keeps its starting node and a level,
 * which decides how much of the path BuildOpenXPath has to spell out before SelectCopies runs it.
 * An empty date given to GetItemsByEntrustNO or GetEntrustsOfDate stands for the server's current
 * day.
 */
#include "uEntrustList.h"

#include "uBasisCommon.h"
#include "uCodeTables.h"
#include "uLogs.h"
#include "uWorkTimer.h"

namespace Vantrel::Basis {

int EntrustDateOf(std::string_view Date) {
    const int Number = StrToIntDef(Date);
    return Number == 0 ? TBasisCommon::ServerDateInt() : Number;
}

Ref<INodeItemEnum<IEntrustItem>> TEntrustList::GetEntrustEnumerator() {
    return Make<TItemEnum<IEntrustItem>>(GetEntrusts());
}

Ref<IEntrustItem> TEntrustList::GetItemsByEntrustNO(std::string_view EntrustNo, std::string_view Date) {
    return FindEntrust(EntrustNo, EntrustDateOf(Date));
}

Ref<TEntrustItem> TEntrustList::FindEntrust(std::string_view EntrustNo, int Date) {
    if (EntrustNo.empty()) {
        DebugLog(GetClassName(), "Basis GetItemsByEntrustNO: EntrustNO is empty");
        return nullptr;
    }
    const TTimedWork Timed(Controllor(), TStatistic::FindEntrust);
    auto Order = FindMember<TEntrustItem>(TEntrustItem::KeyOf(EntrustNo, Date));
    if (!Order)
        DebugLogFmt(GetClassName(), "Basis GetItemsByEntrustNO 未找到: EntrustNO:%s", EntrustNo);
    return Order;
}

Ref<TBookNode> TEntrustList::MakeMember(const Ref<IXMLDOMNode>& Element) {
    return Make<TEntrustItem>(*this, Element);
}

Ref<IEntrustListGet> TEntrustList::GetEntrustListGet() {
    return Make<TEntrustListGet>(*this, TEntrustListGet::TLevel::Entrusts);
}

// An order is open while Deal + Withdraw differs from Entrust and its status is not final: of 500
// ordered, 300 dealt and 200 withdrawn is closed, 300 and 0 is open. XPath finds a comparison with
// a missing attribute false, so the not(...) parts are what keep orders without Entrust or Status
// in the result.
std::string TEntrustListGet::BuildOpenXPath(std::string_view Holder, std::string_view Condition) const {
    std::string Open = Format("((@%s + @%s != @%s) or not(@%2:s))", "Deal", "Withdraw", "Entrust");
    for (std::size_t Index = 0; Index < ENTRUST_STATE_CHARS.size(); ++Index)
        if (const auto State = static_cast<TEntrustState>(Index); IsFinal(State))
            Open += Format(" and ((@%s != %s) or not(@%0:s))", "Status", EntrustStateChar(State));
    const std::string Orders = Format("item[%s%s]", Open, Condition);
    if (FLevel == TLevel::Book)
        return Format("%s/%s/%s", BasketNodeName, Holder, Orders);
    // At the Entrusts level Holder goes unused, as the path starts at the orders themselves.
    return FLevel == TLevel::Basket ? Format("%s/%s", Holder, Orders) : Orders;
}

Ref<IEntrustList> TEntrustListGet::GetOpenEntrusts(TArbSide Side) {
    if (Side != TArbSide::Open && Side != TArbSide::Close)
        return nullptr;
    const std::string Selected = Format("[not(@%s) or @%0:s=\"%1:s\"]", SelectedAttr, BoolToStr(true));
    std::string Condition = Format(" and ((@%s = %d) or not(@%0:s))", "DIR", Ord(Side));
    // An order of an earlier day has lapsed, and the exchange gives its number to another order today.
    if (const std::string Today = ServerDateText(); !Today.empty())
        Condition += Format(" and (@%s = %s)", TNodeData::TagAttr, Today);
    return FOwner->SelectCopies<TEntrustList>(BuildOpenXPath(std::string(HoldNodeName) + Selected, Condition));
}

Ref<IEntrustList> TEntrustListGet::SelectOld(std::string_view Holder) {
    const std::string Today = ServerDateText();
    if (Today.empty())
        return nullptr;
    // An order without a tag counts as old here, whereas GetOpenEntrusts leaves it out once the
    // server date is known.
    const std::string NotToday = Format(" and ((@%s != %s) or not(@%0:s))", TNodeData::TagAttr, Today);
    return FOwner->SelectCopies<TEntrustList>(BuildOpenXPath(Holder, NotToday));
}

bool TEntrustListGet::HasOldOpenEntrusts() {
    const auto Orders = GetOldOpenEntrusts();
    return Orders && Orders->GetCount() > 0;
}

Ref<IEntrustList> TEntrustListGet::GetEntrustsOfDate(std::string_view Date) {
    const std::string XPath = ItemsOfDateXPath(Date.empty() ? ServerDateText() : Date);
    return XPath.empty() ? nullptr : FOwner->SelectCopies<TEntrustList>(XPath);
}

} // namespace Vantrel::Basis
