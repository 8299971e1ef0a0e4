// One member of a basket. Any thread may use it: its fields stand behind one guard, under which no other lock
// of the engine is taken.
#pragma once

#include "uBasisCommon.h"
#include "uBasketFormulas.h"
#include "uBasketIntf.h"
#include "uNodeData.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace Vantrel::Basis {

// Raised by a member whose element was renamed, taken out or put back, so that its basket indexes anew.
using TStaleFlag = std::shared_ptr<std::atomic<bool>>;

struct TMemberAttrs {
    std::string Code;
    int Amount = 0;
    std::string CodeName;
    Currency Price;
    std::string FloatFormat;
    Currency WeightRate;
    Currency CodeRange;
    int Status = 0;
    std::string ExchangeType;
};

// What one quote means for the sums of the member's basket.
struct TQuoteEffect {
    int Amount = 0;
    Currency OldPrice;
    Currency NewPrice;
    Currency LastPrice; // 0 where NewPrice falls back on the previous close
    Currency BuyFeeDiff;
    Currency SellFeeDiff;
};

class TBasketItem : public TNodeData, public virtual IBasketItem {
public:
    TBasketItem(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node, TStaleFlag IndexStale);

    void SetName(std::string_view Name) override;
    bool Attach() override;
    bool Detach() override;

    int GetAmount() override { return Read(FAttrs.Amount); }
    std::string GetCode() override { return Read(FAttrs.Code); }
    std::string GetCodeName() override { return Read(FAttrs.CodeName); }
    void SetAmount(int Amount) override;
    void SetCode(std::string_view Code) override;
    void SetCodeName(std::string_view CodeName) override { Write(FAttrs.CodeName, CodeName); }
    std::string GetExchangeType() override { return Read(FAttrs.ExchangeType); }
    void SetExchangeType(std::string_view ExchangeType) override;
    Currency GetPrice() override { return Read(FAttrs.Price); }
    void SetPrice(Currency Price) override { Write(FAttrs.Price, Price); }
    TQuoteState GetStatus() override { return static_cast<TQuoteState>(Read(FAttrs.Status)); }
    void SetStatus(TQuoteState Status) override { Write(FAttrs.Status, static_cast<int>(Status)); }
    std::string GetFloatFormat() override;
    void SetFloatFormat(std::string_view FloatFormat) override { Write(FAttrs.FloatFormat, FloatFormat); }
    Currency GetWeightRate() override { return Read(FAttrs.WeightRate); }
    void SetWeightRate(Currency WeightRate) override { Write(FAttrs.WeightRate, WeightRate); }
    Currency GetCodeRange() override { return Read(FAttrs.CodeRange); }
    void SetCodeRange(Currency CodeRange) override { Write(FAttrs.CodeRange, CodeRange); }
    void LoadFromNode() override;
    void SaveToNode() override;
    TQuoteRec GetQuoteRec() override { return Read(FQuote); }
    void SetQuoteRec(const TQuoteRec& Rec) override;
    std::string GetClassFlag() override { return Read(FClassFlag); }
    void SetFeeParams(IFeeList* FeeList) override;
    Currency GetFee(TBuySell Direction) override;

    // Takes all of a quote but its price, which the basket sets once it has dealt with the old one.
    TQuoteEffect TakeQuote(const TQuoteRec& Rec, IFeeList* FeeList);
    // Sets the price in the element too, and with it the change, which only a new price renews.
    void StorePrice(Currency Price);
    // What its fees have changed by since the basket's totals last counted them, which count them now; with
    // Leaving, all that the totals hold of it, which then hold nothing more.
    std::pair<Currency, Currency> TakeFeeChange(bool Leaving = false);

protected:
    void AfterConstruction() override { LoadFromNode(); }

    template <class T>
    T Read(const T& Field) const {
        const std::scoped_lock Guard(FGuard);
        return Field;
    }
    template <class T, class TValue>
    void Write(T& Field, const TValue& Value) {
        const std::scoped_lock Guard(FGuard);
        Field = Value;
    }

    mutable std::mutex FGuard;
    TMemberAttrs FAttrs;
    TPriceUnit FUnit;
    TQuoteRec FQuote;

private:
    struct TSideFee {
        std::optional<TStockFeeRates> Rates;
        Currency Fee;
        Currency InTotal; // as the basket's total last counted it
    };

    // A list that had no entry for the member is searched again only when the host has added to it.
    struct TSearchedFees {
        const IFeeList* List = nullptr; // only compared
        int Count = 0;

        bool operator==(const TSearchedFees&) const = default;
    };

    // These three expect the guard to be held.
    void ChooseFeeRates(IFeeList* FeeList);
    void ForgetFeeRates();
    void RecalcFees();

    const TStaleFlag FIndexStale;
    std::string FClassFlag;
    TSideFee FBuy;
    TSideFee FSell;
    TSearchedFees FSearchedFees;
};

} // namespace Vantrel::Basis
