// Stock baskets: the stored ones of an account pair, and the two live ones that the arbitrage trades.
//
// Any thread may call them. A basket's lock comes after every lock of the position book: while it is held,
// nobody is notified and neither the book nor a held basket is called.
#pragma once

#include "uCoreIntf.h"
#include "uFeeIntf.h"
#include "uNodeIntf.h"
#include "uPriceLevelRec.h"
#include "uQuoteRec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel {
class IRegQuota;
} // namespace Vantrel

namespace Vantrel::Basis {

class IBasisControllor;
class IHoldBasket;
class IHoldItem;

enum class TBasketType : std::uint8_t { Local = 0, Downloaded = 1 };

// The settings of a live basket until its user chooses them.
inline constexpr auto NoPriceType = static_cast<TPriceKind>(255);
inline constexpr Currency NoMultiples = -1;

// One stock of a basket. The setters change the object; SaveToNode writes it to the document.
class IBasketItem : public virtual INodeData {
public:
    static constexpr TGuid IID{"{349927D9-1950-4CA5-980C-6228CB99702A}"};

    virtual int GetAmount() = 0;
    virtual std::string GetCode() = 0;
    virtual std::string GetCodeName() = 0;
    virtual void SetAmount(int Amount) = 0;
    virtual void SetCode(std::string_view Code) = 0;
    virtual void SetCodeName(std::string_view CodeName) = 0;
    virtual std::string GetExchangeType() = 0;
    virtual void SetExchangeType(std::string_view ExchangeType) = 0;
    // The price at which the member stands in the basket's market value.
    virtual Currency GetPrice() = 0;
    virtual void SetPrice(Currency Price) = 0;
    virtual TQuoteState GetStatus() = 0;
    virtual void SetStatus(TQuoteState Status) = 0;
    // The Format pattern of its prices.
    virtual std::string GetFloatFormat() = 0;
    virtual void SetFloatFormat(std::string_view FloatFormat) = 0;
    // Percent of the index.
    virtual Currency GetWeightRate() = 0;
    virtual void SetWeightRate(Currency WeightRate) = 0;
    // Percent against the previous close.
    virtual Currency GetCodeRange() = 0;
    virtual void SetCodeRange(Currency CodeRange) = 0;
    virtual void LoadFromNode() = 0;
    virtual void SaveToNode() = 0;
    // All zero until a quote has arrived.
    virtual TQuoteRec GetQuoteRec() = 0;
    virtual void SetQuoteRec(const TQuoteRec& Rec) = 0;
    // The class of security by which the host's fee list goes: "1" or "0".
    virtual std::string GetClassFlag() = 0;
    virtual void SetFeeParams(IFeeList* FeeList) = 0;
    // Of trading the whole amount at the last quote.
    virtual Currency GetFee(TBuySell Direction) = 0;
};

// The shares and prices of the followed position are copies that the live basket keeps current.
class IBasketItemExt : public virtual IBasketItem {
public:
    static constexpr TGuid IID{"{C14766F7-4546-47CB-9E8E-FBA4833F15CB}"};

    // The amount, except that closing a held position is limited to what can be sold.
    virtual int GetTradableAmount() = 0;
    virtual bool GetSelected() = 0;
    virtual void SetSelected(bool Selected) = 0;
    // Whether shares that the account holds outside every position stand in for a purchase.
    virtual bool GetUseAccountHold() = 0;
    virtual void SetUseAccountHold(bool Use) = 0;
    virtual TPriceKind GetPriceType() = 0;
    virtual void SetPriceType(TPriceKind PriceType) = 0;
    virtual Currency GetEntrustPrice() = 0;
    virtual void SetEntrustPrice(Currency Price) = 0;
    virtual Currency GetMultiples() = 0;
    virtual void SetMultiples(Currency Multiples) = 0;
    // The shares to order.
    virtual int GetEntrustAmount() = 0;
    virtual int GetAccountAmount() = 0;
    // The wanted shares that need not be bought.
    virtual int GetCoveredAmount() = 0;
    virtual std::string GetEntrustProp() = 0;
    virtual void SetEntrustProp(std::string_view EntrustProp) = 0;
    // Index points lost by trading through the book, and the same per weight.
    virtual Currency GetImpactPoint() = 0;
    virtual Currency GetImpactRatio() = 0;
    virtual TArbSide GetDirect() = 0;
    virtual void SetDirect(TArbSide Direct) = 0;
    // Index points by which the member pulls the basket away from the index.
    virtual Currency GetDiffPoint() = 0;
    virtual void CalcImpact() = 0;
    // The extra amount and flag are kept for the host's windows.
    virtual int GetExtraAmount() = 0;
    virtual void SetExtraAmount(int Amount) = 0;
    virtual int GetStillToOrder() = 0;
    virtual void SetStillToOrder(int Amount) = 0;
    virtual int GetDealAmount() = 0;
    virtual void SetDealAmount(int Amount) = 0;
    // Ordered, and neither filled nor cancelled.
    virtual int GetHangAmount() = 0;
    virtual void SetHangAmount(int Amount) = 0;
    virtual Currency GetLastEntrustPrice() = 0;
    virtual void SetLastEntrustPrice(Currency Price) = 0;
    virtual Currency GetDealRate() = 0;
    virtual void SetDealRate(Currency Rate) = 0;
    // What the account holds, and what of that it may sell today.
    virtual int GetHoldAmountAcc() = 0;
    virtual void SetHoldAmountAcc(int Amount) = 0;
    virtual int GetHoldAmountAccE() = 0;
    virtual void SetHoldAmountAccE(int Amount) = 0;
    // What the position holds, and what of that no closing order ties up.
    virtual int GetHoldAmount() = 0;
    virtual void SetHoldAmount(int Amount) = 0;
    virtual int GetFreeAmount() = 0;
    virtual void SetFreeAmount(int Amount) = 0;
    virtual void CalcEntrustAmount() = 0;
    virtual bool GetQuoteReceived() = 0;
    virtual void SetQuoteReceived(bool Received) = 0;
    virtual bool GetAbnormal() = 0;
    virtual void SetAbnormal(bool Abnormal) = 0;
    virtual bool GetExtraFlag() = 0;
    virtual void SetExtraFlag(bool Flag) = 0;
};

class IBasketItemExtNotify : public virtual IInterface {
public:
    static constexpr TGuid IID{"{154A6A29-6DA7-4CC8-A742-5DCBF8D169FE}"};

    virtual void SetControllor(IBasisControllor* Controllor) = 0;
};

class IBasketItemEnum : public virtual INodeTreeEnum {
public:
    static constexpr TGuid IID{"{D5ACE957-0A8B-4831-9BC7-4E1D54481511}"};

    virtual Ref<IBasketItem> GetCurrentItem() = 0;
};

class IBasketItemExtEnum : public virtual INodeTreeEnum {
public:
    static constexpr TGuid IID{"{3C3B7759-0F57-4ACD-A3A3-EDB829B28677}"};

    virtual Ref<IBasketItemExt> GetCurrentItem() = 0;
};

// Also answers for ILock, IChangeNotify and IChangeNotifyEx. Its own operations hand out the one object of
// each member, which the quotes keep current; those of INodeTreeData hand out copies read from the document.
class IBasket : public virtual INodeTreeData {
public:
    static constexpr TGuid IID{"{52D7844B-1706-4650-9A8C-8819B816EABC}"};

    virtual Ref<IBasketItemEnum> GetItemEnumerator() = 0;
    // The members of this moment, in order.
    virtual std::vector<Ref<IBasketItem>> GetMembers() = 0;
    virtual Ref<IBasketItem> NewItem() = 0;
    // Does not look for a member that has the code already. The market value follows with the first quote.
    virtual Ref<IBasketItem> AddItem(std::string_view Code, std::string_view CodeName, int Amount,
                                     Currency WeightRate) = 0;
    // Empty when there is none.
    virtual Ref<IBasketItem> GetItemByCode(std::string_view Code) = 0;
    virtual Ref<IBasketItem> GetItemAt(int Index) = 0;
    // Takes the member's value out of the market value.
    virtual void RemoveItem(IBasketItem* Item) = 0;
    // Deletes every member; the balances stay.
    virtual void Clear() = 0;
    // The caller registers the codes that it wants current; a live basket registers its own.
    virtual Ref<IRegQuota> GetRegQuota() = 0;
    virtual Currency GetMarketBalance() = 0;
    virtual void SetMarketBalance(Currency Balance) = 0;
    // Moves an amount from one price to the other; with equal prices the amount enters the market value.
    virtual void CaclMarketBalance(int Amount, Currency OldPrice, Currency NewPrice) = 0;
    // Replaces the members by a basket text file's, asking the user about faulty lines: main thread only.
    // False leaves the basket as it was. OtherFormat asks for a format that does not exist.
    virtual bool ImportFromFile(const std::string& FileName, std::string& ErrorText, bool OtherFormat) = 0;
    // False leaves an existing file as it was.
    virtual bool ExportToFile(const std::string& FileName, bool OtherFormat) = 0;
    // The members' value at the previous close.
    virtual void CalcPreMarketBalance() = 0;
    virtual Currency GetPreMarketBalance() = 0;
    virtual void SetPreMarketBalance(Currency Balance) = 0;
    // How many index units the basket stands for.
    virtual int GetIndexNum() = 0;
    virtual void SetIndexNum(int IndexNum) = 0;
    virtual TBasketType GetBasketType() = 0;
    virtual void SetBasketType(TBasketType Type) = 0;
    // The cash component.
    virtual Currency GetBasketBalance() = 0;
    virtual void SetBasketBalance(Currency Balance) = 0;
    virtual void RefreshCodeNames() = 0;
    // Forgets the member objects and the fee totals; the elements stay.
    virtual void ClearItems() = 0;
    // After SetCode gave a member another code: saves it, and finds it by that code from now on.
    virtual void RenameItem(std::string_view OldCode, IBasketItem* Item) = 0;
    virtual Currency GetFeeTotal(TBuySell Direction) = 0;
};

// The working copy of a basket that is bought to open a position or sold to close one. It follows the quotes
// of its members and the held basket of its futures contract.
class IBasketExt : public virtual IBasket {
public:
    static constexpr TGuid IID{"{267B5F47-A4B8-4676-BD90-C1185E88FA0F}"};

    virtual Ref<IBasketItemExtEnum> GetItemExtEnumerator() = 0;
    virtual std::vector<Ref<IBasketItemExt>> GetMembersExt() = 0;
    virtual Ref<IBasketItemExt> NewItemExt() = 0;
    virtual Ref<IBasketItemExt> GetItemExtByCode(std::string_view Code) = 0;
    virtual Ref<IBasketItemExt> GetItemExtAt(int Index) = 0;
    // Both replace all members. The basket stays empty when the book has no held basket of the contract.
    virtual void ChangeBasket(IBasket* Source, std::string_view FutuCode) = 0;
    virtual void ChangeHoldBasket(IHoldBasket* Hold) = 0;
    virtual void SetPriceType(TPriceKind PriceType) = 0;
    virtual void SetMultiples(Currency Multiples) = 0;
    virtual void SetEntrustProp(std::string_view EntrustProp) = 0;
    virtual int GetSelectedCount() = 0;
    virtual std::string GetFutuCode() = 0;
    // The value of one basket against the order books; 0 until a multiple is set.
    virtual Currency GetUnitLevelBalance() = 0;
    virtual void SetLevelBalance(Currency Balance) = 0;
    virtual TArbSide GetDirect() = 0;
    virtual void SetDirect(TArbSide Direct) = 0;
    virtual TLevelRatios GetLevelRatios() = 0;
    virtual void SetLevelRatios(const TLevelRatios& Ratios) = 0;
    // On after ChangeBasket, off after ChangeHoldBasket.
    virtual bool GetValuationOn() = 0;
    virtual Ref<IHoldBasket> GetHoldBasket() = 0;
    virtual void SetHoldBasket(IHoldBasket* Hold) = 0;
    // Takes a notice about a held basket or a hold item. Safe to call after the basket has ended.
    virtual TChangeHandler GetHoldChangeHandler() = 0;
    virtual void UpdateHoldAmounts(IHoldItem* HoldItem) = 0;
    // Whether every member has been quoted since the last rebuild.
    virtual bool GetAllReceived() = 0;
    virtual void SetAllReceived(bool AllReceived) = 0;
    virtual int GetReceivedCount() = 0;
    virtual void SetReceivedCount(int Count) = 0;
    virtual int GetCodeCount() = 0;
    virtual void SetCodeCount(int Count) = 0;
    virtual bool GetHasAbnormal() = 0;
    virtual void SetHasAbnormal(bool HasAbnormal) = 0;
    virtual int GetAbnormalCount() = 0;
    virtual void SetAbnormalCount(int Count) = 0;
    // Kept for the host's windows.
    virtual bool GetExtraFlag() = 0;
    virtual void SetExtraFlag(bool Flag) = 0;
    virtual int GetExtraCount() = 0;
    virtual void SetExtraCount(int Count) = 0;
    // Appends every member's order book to the day's diagnostic file.
    virtual void WriteCodeHQDetail(Currency ImpactPoint) = 0;
};

class IBasketEnum : public virtual INodeTreeEnum {
public:
    static constexpr TGuid IID{"{0320DC7A-ABC0-466F-A384-5747F5384F95}"};

    virtual Ref<IBasket> GetCurrentBasket() = 0;
};

// Names are compared ignoring case.
class IBasketList : public virtual INodeTreeData {
public:
    static constexpr TGuid IID{"{AA2B101D-2FA8-44AD-9A7D-17BD190259C6}"};

    virtual Ref<IBasketEnum> GetBasketEnumerator() = 0;
    virtual Ref<IBasket> NewBasket() = 0;
    // Does not look for a basket that has the name already.
    virtual Ref<IBasket> CreateBasket(std::string_view Name) = 0;
    // Empty when there is none.
    virtual Ref<IBasket> FindBasket(std::string_view Name) = 0;
    virtual Ref<IBasket> GetBasketAt(int Index) = 0;
    virtual bool BasketExists(std::string_view Name) = 0;
    // Also ends the basket's quotes, so the caller must hold no basket's lock.
    virtual void RemoveBasket(IBasket* Basket) = 0;
    // Empty only when the host has no parser to give.
    virtual Ref<IBasketExt> GetBasketExt(TArbSide Direction) = 0;
    // After a basket was given another name.
    virtual void RenameBasket(std::string_view OldName, IBasket* Basket) = 0;

    // For the owner: ends the baskets' quotes, timers and subscriptions and waits for those under way, so it
    // must hold no lock.
    virtual void ShutDown() = 0;
};

} // namespace Vantrel::Basis
