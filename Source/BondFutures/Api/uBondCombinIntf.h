// Named baskets of bonds that the hedging windows treat as one position. Window thread only.
#pragma once

#include "uCurrency.h"
#include "uInterfaces.h"
#include "uText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantrel::Bond {

// What the weights of a combination are: fractions of the money invested, or quantities.
enum class TDistributeKind : std::uint8_t { Money = 0, Quantity = 1 };

// Answers for IChangeNotify: TChangeKind::Refresh with itself after each timed recalculation.
class IBondCombinItem : public virtual IInterface {
public:
    static constexpr TGuid IID{"{3C030259-C9D2-439A-91DD-90163FF35636}"};

    // 0 until the combination is stored.
    virtual int GetCombinId() = 0;
    virtual void SetCombinId(int Value) = 0;
    virtual std::string GetCombinName() = 0;
    virtual void SetCombinName(std::string_view Value) = 0;

    // A member is a line of bond code, comma and weight. GetMember throws EListError for an index out of range.
    virtual int GetMemberCount() = 0;
    virtual std::string GetMember(int Index) = 0;
    virtual bool HasMember(std::string_view Line) = 0;
    virtual TStrings GetMembers() = 0;
    virtual void SetMembers(const TStrings& Lines) = 0;

    // 0, as is the point value, while a member has no value: neither a price nor a close, no parameters yet, or
    // a bond no longer listed. A member that has not traded today counts at its last close.
    virtual Currency GetDuration() = 0;
    virtual void SetDuration(Currency Value) = 0;
    // Between the two, duration and point value are recalculated every five seconds.
    virtual void StartCalc() = 0;
    virtual void StopCalc() = 0;
    virtual TDistributeKind GetDistributeKind() = 0;
    virtual void SetDistributeKind(TDistributeKind Value) = 0;
    // What a basis point is worth: for each yuan invested, or for the given quantities.
    virtual Currency GetPointValue() = 0;
    virtual void SetPointValue(Currency Value) = 0;
    // What a basis point is worth to the whole holding; only a money combination needs the amount. Hedges are
    // sized by this, since four decimals leave a single digit of the figure for one yuan.
    virtual Currency GetHoldingPointValue(Currency Invested) = 0;
};

class IBondCombin : public virtual IInterface {
public:
    static constexpr TGuid IID{"{39F2B5A8-ACD2-4ED8-97D5-B8BB310F60F2}"};

    virtual int GetCount() = 0;
    // Empty for an index out of range.
    virtual Ref<IBondCombinItem> GetItem(int Index) = 0;
    // Answers the identifier that the database gave; the caller sets it on the item. Answers -1 when nothing
    // could be stored, with the reason in Failure when it is given, and then takes the item off the list.
    virtual int InsertToDB(IBondCombinItem& Item, std::string* Failure = nullptr) = 0;
    // Deletes the combination from the database, then every item of its identifier from the list. When the
    // database fails, the list is left as it was and the failure passed on.
    virtual void RemoveItem(IBondCombinItem& Item) = 0;
    // Rewrites the stored members.
    virtual void SaveToDB(IBondCombinItem& Item) = 0;
    // Appends an empty combination.
    virtual Ref<IBondCombinItem> AddItem() = 0;
};

} // namespace Vantrel::Bond
