// The listed treasury-bond futures contracts. The quote thread writes their prices while windows read them, so
// every field is shared on its own.
#pragma once

#include "uBondIntf.h"
#include "uContnrs.h"
#include "uText.h"

#include <array>

namespace Vantrel::Bond {

// The last trading day of that month's contract.
TDateTime SecondFriday(int Year, int Month);
// 1 to 4 for a YYYYMMDD text; 0 when it names no month.
int QuarterOfDateText(std::string_view Text);

// The codes of the contracts listed on that day, nearest first: a contract stays listed through its last
// trading day.
TStrings ListedContractCodes(TDateTime Today);

class TBondFutuItem : public TInterfacedObject, public virtual IBondFutuItem {
public:
    static constexpr int InfoTextCount = 36;

    std::string GetCode() override { return FCode.Get(); }
    void SetCode(std::string_view Value) override { FCode.Set(std::string(Value)); }
    TSecurityKind GetMarket() override { return FMarket.Get(); }
    void SetMarket(TSecurityKind Value) override { FMarket.Set(Value); }
    Currency GetPrice() override { return FPrice.Get(); }
    void SetPrice(Currency Value) override { FPrice.Set(Value); }
    int GetRemainDays() override { return FRemainDays.Get(); }
    void SetRemainDays(int Value) override { FRemainDays.Set(Value); }
    std::string GetFutuQueryKey() override { return FFutuQueryKey.Get(); }
    void SetFutuQueryKey(std::string_view Value) override { FFutuQueryKey.Set(std::string(Value)); }
    std::string GetTradeDateText() override { return FTradeDateText.Get(); }
    void SetTradeDateText(std::string_view Value) override { FTradeDateText.Set(std::string(Value)); }
    std::string GetDeliveryDateText() override { return FDeliveryDateText.Get(); }
    void SetDeliveryDateText(std::string_view Value) override { FDeliveryDateText.Set(std::string(Value)); }
    std::string GetLastDeliveryDateText() override { return FLastDeliveryDateText.Get(); }
    void SetLastDeliveryDateText(std::string_view Value) override;
    std::string GetInfoText(int Number) override { return InfoText(Number).Get(); }
    void SetInfoText(int Number, std::string_view Value) override { InfoText(Number).Set(std::string(Value)); }

    TDateTime GetLastDeliveryDate() override { return FLastDeliveryDate; }

private:
    TGuarded<std::string>& InfoText(int Number);

    TGuarded<std::string> FCode;
    TRelaxed<TSecurityKind> FMarket;
    TRelaxed<Currency> FPrice;
    TRelaxed<int> FRemainDays;
    TGuarded<std::string> FFutuQueryKey;
    TGuarded<std::string> FTradeDateText;
    TGuarded<std::string> FDeliveryDateText;
    TGuarded<std::string> FLastDeliveryDateText;
    std::array<TGuarded<std::string>, InfoTextCount> FInfoTexts;
    TRelaxed<TDateTime> FLastDeliveryDate{NoDate};
};

// Making one waits for the host. It is never rebuilt, also not when a contract expires.
class TBondFutuList : public TContnrObjListEx<IBondFutuItem>, public virtual IBondFutuList {
public:
    Ref<IBondFutuItem> GetItem(int Index) override { return Get(Index); }
    int GetCount() override { return TLockedList::GetCount(); }
    Ref<IBondFutuItem> FindByCode(std::string_view Code) override;

    // Counts the days to each contract's last trading day from a later day, as a list made on it would. Any
    // thread.
    void CountDaysFrom(TDateTime Today);

private:
    void AfterConstruction() override { InitContracts(); }
    void InitContracts();
    static void QueryFutuInfo(IBondFutuItem& Item);
};

} // namespace Vantrel::Bond
