/*
 * Holds the batches of orders and cancels that a caller fills in, and moves them to and from the
 * counter's own types. NewPackage makes an empty package, whose items are added with NewItem and
 * filled through their setters. RequestsIn or OrderNumbersIn then reads them out in order, and for
 * orders Answer writes the placements back by position. Only after that do an item's result
 * getters and GetSuccessCount tell the outcome. Nothing here takes a lock, so a package must not
 * be changed by one thread while another uses it.
 */
#include "uSimPackages.h"

#include "uCodeTables.h"
#include "uHostExports.h"
#include "uSimLists.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

// One order of a batch in two halves: the request that the setters build up, and the counter's
// answer that SetAnswer stores. The two never touch each other, so setting a field after the
// answer leaves the result as it was.
class TEntrustPackItem : public TInterfacedObject, public virtual IEntrustPackItem {
public:
    int GetCoveredAmount() override { return FCovered; }
    void SetCoveredAmount(int Amount) override { FCovered = Amount; }
    std::string GetExchangeType() override { return FRequest.ExchangeType; }
    void SetExchangeType(std::string_view ExchangeType) override { FRequest.ExchangeType = ExchangeType; }
    std::string GetStockAccount() override { return FRequest.HolderID; }
    void SetStockAccount(std::string_view Account) override { FRequest.HolderID = Account; }
    std::string GetStockCode() override { return FRequest.Code; }
    void SetStockCode(std::string_view Code) override { FRequest.Code = Code; }
    std::string GetStockName() override { return FName; }
    void SetStockName(std::string_view Name) override { FName = Name; }
    Currency GetEntrustPrice() override { return FRequest.Price; }
    void SetEntrustPrice(Currency Price) override { FRequest.Price = Price; }
    int GetEntrustAmount() override { return FRequest.Amount; }
    void SetEntrustAmount(int Amount) override { FRequest.Amount = Amount; }
    std::string GetEntrustBs() override { return FEntrustBs; }
    void SetEntrustBs(std::string_view EntrustBs) override { FEntrustBs = EntrustBs; }
    std::string GetEntrustProp() override { return FRequest.EntrustProp; }
    void SetEntrustProp(std::string_view EntrustProp) override { FRequest.EntrustProp = EntrustProp; }

    TEntrustResult GetResult() override { return FAnswer.Result; }
    std::string GetErrorText() override { return FAnswer.ErrorText; }
    // Number, time and report number are empty texts unless the order was accepted, so a caller
    // can't mistake a refused order's figures for real ones.
    std::string GetEntrustNo() override { return IsAccepted() ? IntToStr(FAnswer.No) : ""; }
    std::string GetEntrustTime() override { return IsAccepted() ? IntToStr(FAnswer.Time) : ""; }
    std::string GetReportNo() override { return IsAccepted() ? ReportNoOf(FAnswer.No) : ""; }
    std::string GetEntrustStatus() override {
        return std::string(
            EntrustStateChar(IsAccepted() ? TEntrustState::Reported : TEntrustState::NotReported));
    }
    // The answer is the counter's receipt; fills are pushed.
    Currency GetBusinessAmount() override { return 0; }

    // Works on a copy, so the item keeps what the caller set and can be read again. The side is
    // settled here from the text in FEntrustBs, and the direction follows from it: a buy opens,
    // any other side closes.
    TOrderRequest Request() const {
        TOrderRequest Request = FRequest;
        Request.Side = DirectionIndexOfChar(FEntrustBs);
        Request.Direction = Request.Side == TBuySell::Buy ? TOpenClose::Open : TOpenClose::Close;
        return Request;
    }
    void SetAnswer(const TPlacement& Answer) { FAnswer = Answer; }
    bool IsAccepted() const { return FAnswer.Result == TEntrustResult::Accepted; }

private:
    TOrderRequest FRequest;
    std::string FName;
    // Kept as the caller's text, since FRequest.Side isn't updated until Request makes its copy.
    std::string FEntrustBs;
    // Only stored and handed back; Request doesn't pass it on.
    int FCovered = 0;
    TPlacement FAnswer;
};

class TEntrustPackage : public TInterfacedObject, public virtual IDataList2529 {
public:
    int GetCount() override { return static_cast<int>(Items.size()); }
    Ref<IEntrustPackItem> GetItem(int Index) override { return ItemAt(Items, Index); }
    // The caller and the package share the new item, so what is set on it later still counts in
    // the batch.
    Ref<IEntrustPackItem> NewItem() override { return Items.emplace_back(Make<TEntrustPackItem>()); }
    // Later items move down by one: after deleting index 1 of three, the former index 2 is found
    // at 1. An index for which ItemAt gives nothing is ignored, as erasing there would be
    // undefined.
    void Delete(int Index) override {
        if (ItemAt(Items, Index))
            Items.erase(Items.begin() + Index);
    }
    // This counter treats a batch like so many single orders.
    void SetBatchFlag(bool) override {}
    int GetSuccessCount() override {
        return static_cast<int>(
            std::ranges::count_if(Items, [](const auto& Item) { return Item->IsAccepted(); }));
    }

    // The order matters, because Answer matches placements to items by index.
    std::vector<Ref<TEntrustPackItem>> Items;
};

// The number alone tells this counter which order is meant.
class TWithdrawPackItem : public TInterfacedObject, public virtual IWithdrawPackItem {
public:
    void SetExchangeType(std::string_view) override {}
    void SetStockAccount(std::string_view) override {}
    void SetStockCode(std::string_view) override {}
    void SetEntrustNo(std::string_view EntrustNo) override { No = StrToIntDef(EntrustNo); }

    int No = 0;
};

class TWithdrawPackage : public TInterfacedObject, public virtual IWithdrawPackage {
public:
    int GetCount() override { return static_cast<int>(Items.size()); }
    Ref<IWithdrawPackItem> NewItem() override { return Items.emplace_back(Make<TWithdrawPackItem>()); }

    std::vector<Ref<TWithdrawPackItem>> Items;
};

} // namespace

// Both the id and the interface must match. Any other pair gives nullptr, which the caller has to
// check for.
Ref<IInterface> NewPackage(const TGuid& Wanted, int Id) {
    if (Id == NewDataID && Wanted == IDataList2529::IID)
        return Make<TEntrustPackage>();
    if (Id == NewDataID && Wanted == IWithdrawPackage::IID)
        return Make<TWithdrawPackage>();
    return nullptr;
}

// A package of another class makes the cast throw std::bad_cast. An empty package gives an empty
// vector.
std::vector<TOrderRequest> RequestsIn(IDataList2529& Package) {
    std::vector<TOrderRequest> Requests;
    for (const auto& Item : dynamic_cast<TEntrustPackage&>(Package).Items)
        Requests.push_back(Item->Request());
    return Requests;
}

// Items must not be added in front, deleted or reordered between RequestsIn and this call, or
// answers land on the wrong orders. More placements than items makes at() throw; with fewer, the
// remaining items keep the answer they had.
void Answer(IDataList2529& Package, const std::vector<TPlacement>& Placements) {
    const auto& Items = dynamic_cast<TEntrustPackage&>(Package).Items;
    for (std::size_t Index = 0; Index < Placements.size(); ++Index)
        Items.at(Index)->SetAnswer(Placements[Index]);
}

// Duplicates are kept, and an item whose number was never set contributes 0.
std::vector<int> OrderNumbersIn(IWithdrawPackage& Package) {
    std::vector<int> Numbers;
    for (const auto& Item : dynamic_cast<TWithdrawPackage&>(Package).Items)
        Numbers.push_back(Item->No);
    return Numbers;
}

// Pads to at least seven digits: 42 becomes R0000042, while 12345678 is not cut and becomes
// R12345678. Package items and order records both use it, so an order shows the same number in
// either.
std::string ReportNoOf(int OrderNo) {
    return Format("R%.7d", OrderNo);
}

} // namespace Vantrel::Sim
