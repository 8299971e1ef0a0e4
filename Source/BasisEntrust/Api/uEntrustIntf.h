// The orders of the position book. Any thread may call them. Dates are YYYYMMDD; an empty one is today.
#pragma once

#include "uCodes.h"
#include "uCurrency.h"
#include "uNodeIntf.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Basis {

class IHoldItemAmount;

// An enumerator whose current item has the collection's own type.
template <class IItem>
class INodeItemEnum : public virtual INodeTreeEnum {
public:
    static constexpr TGuid IID{"{225AD87D-AD7F-4B89-BA49-34F0AFBA2062}"};

    virtual Ref<IItem> GetCurrentItem() = 0;
};

// One order of one day. Its amounts and its balance are cumulative.
class IEntrustItem : public virtual INodeData {
public:
    static constexpr TGuid IID{"{1852849A-84C6-48A0-B5CA-FF95E9DD4451}"};

    virtual std::string GetCode() = 0;
    virtual void SetCode(std::string_view Value) = 0;
    virtual std::string GetAccount() = 0;
    virtual void SetAccount(std::string_view Value) = 0;
    // The exchange.
    virtual std::string GetExt() = 0;
    virtual void SetExt(std::string_view Value) = 0;
    virtual std::string GetStockType() = 0;
    virtual void SetStockType(std::string_view Value) = 0;
    virtual TBuySell GetBS() = 0;
    virtual void SetBS(TBuySell Value) = 0;
    virtual TArbSide GetDIR() = 0;
    virtual void SetDIR(TArbSide Value) = 0;
    virtual int GetDeal() = 0;
    virtual void SetDeal(int Value) = 0;
    virtual Currency GetDealBalance() = 0;
    virtual void SetDealBalance(Currency Value) = 0;
    virtual Currency GetDealPrice() = 0;
    virtual void SetDealPrice(Currency Value) = 0;
    virtual int GetEntrust() = 0;
    virtual void SetEntrust(int Value) = 0;
    virtual std::string GetEntrustNo() = 0;
    virtual void SetEntrustNo(std::string_view Value) = 0;
    virtual std::string GetStatus() = 0;
    virtual void SetStatus(std::string_view Value) = 0;
    virtual std::string GetTime() = 0;
    virtual void SetTime(std::string_view Value) = 0;
    // The report number.
    virtual std::string GetRNO() = 0;
    virtual void SetRNO(std::string_view Value) = 0;
    virtual std::string GetStatusN() = 0;
    virtual void SetStatusN(std::string_view Value) = 0;
    // The cancelled amount.
    virtual int GetWithdraw() = 0;
    virtual void SetWithdraw(int Value) = 0;
    // The rejected amount.
    virtual int GetFeiDan() = 0;
    virtual void SetFeiDan(int Value) = 0;
    // The arbitrage number.
    virtual std::string GetTradeId() = 0;
    virtual void SetTradeId(std::string_view Value) = 0;
    virtual Currency GetEntrustPrice() = 0;
    virtual void SetEntrustPrice(Currency Value) = 0;
    virtual bool IsFutures() = 0;
    virtual std::string GetEntrustProp() = 0;
    virtual void SetEntrustProp(std::string_view Value) = 0;
    virtual void LoadFromNode() = 0;
    virtual void SaveToNode() = 0;
};

// How an order learns what became of it. It reports the differences to Hold, which may be null.
class IEntrustItemUpdate : public virtual IInterface {
public:
    static constexpr TGuid IID{"{E8B890FD-F7D6-41A1-9824-811BDD277447}"};

    // Answers the order's side when the record was taken. Without ProcessDeal a futures order takes only the
    // ordered amount.
    virtual std::optional<TArbSide> DoEntrustUpdate(IInterface* Record, IHoldItemAmount* Hold,
                                                    bool ProcessDeal) = 0;
    // The fills of a futures order as its trades give them; the rest counts as cancelled. Always false.
    virtual bool DoDealUpdate(int Deal, IHoldItemAmount* Hold, Currency Balance) = 0;
    // Gives up the unfilled rest in the book alone.
    virtual bool CancelRest(IHoldItemAmount* Hold) = 0;
};

class IEntrustList : public virtual INodeTreeData {
public:
    static constexpr TGuid IID{"{F2AC3640-6507-4A31-BBBA-363CB282EE19}"};

    virtual Ref<INodeItemEnum<IEntrustItem>> GetEntrustEnumerator() = 0;
    virtual Ref<IEntrustItem> GetItemAt(int Index) = 0;
    virtual Ref<IEntrustItem> GetItemsByEntrustNO(std::string_view EntrustNo, std::string_view Date = {}) = 0;
    // The orders as of now, oldest first.
    virtual std::vector<Ref<IEntrustItem>> GetEntrusts() = 0;
};

// The book, a held basket and a hold item each answer Supports for this. A list that it gives holds copies of
// the orders, which do not follow later pushes.
class IEntrustListGet : public virtual IInterface {
public:
    static constexpr TGuid IID{"{6365C682-06CC-4EA9-962A-FBE8EAA7A186}"};

    // Today's, since the orders of earlier days have lapsed. Asked of the book or a basket: the stock orders of
    // the selected hold items.
    virtual Ref<IEntrustList> GetOpenEntrusts(TArbSide Side) = 0;
    // Those of earlier days; null when the host has no server time.
    virtual Ref<IEntrustList> GetOldOpenEntrusts() = 0;
    virtual Ref<IEntrustList> GetOldOpenFutuEntrusts() = 0;
    virtual bool HasOldOpenEntrusts() = 0;
    // Only a hold item has any. Null unless the date has eight digits.
    virtual Ref<IEntrustList> GetEntrustsOfDate(std::string_view Date) = 0;
};

} // namespace Vantrel::Basis
