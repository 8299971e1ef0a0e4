#include "uStockFeeTable.h"

#include "uCodeTables.h"

#include <optional>

namespace Vantrel::Basis {
namespace {

std::string KeyOf(std::string_view Direction, std::string_view Market, std::string_view ClassFlag) {
    return std::string(Direction).append(Market).append(ClassFlag);
}

} // namespace

void TStockFeeTable::Load(IFeeList* List) {
    TTextMap<TStockFeeRates> Rates;
    for (int Index = 0, Count = List ? List->GetCount() : 0; Index < Count; ++Index)
        if (const auto Entry = List->GetItem(Index))
            Rates.try_emplace(KeyOf(Entry->GetEntrustBs(), Entry->GetExchangeType(), Entry->GetClassFlag()),
                              RatesOf(*Entry));
    FRates.Set(std::move(Rates));
}

bool TStockFeeTable::IsEmpty() {
    return FRates.Update([](const auto& Rates) { return Rates.empty(); });
}

Currency TStockFeeTable::FeeOf(TBuySell Direction, std::string_view Market, std::string_view StockType,
                               Currency Balance, Currency Amount) {
    const std::string Key = KeyOf(DirectionChar(Direction), Market, StockType == "0" ? "0" : "1");
    const auto Rates = FRates.Update([&](const auto& Table) {
        const auto Found = Table.find(Key);
        return Found == Table.end() ? std::nullopt : std::optional(Found->second);
    });
    return Rates ? StockFee(*Rates, Balance, Amount.ToFloat()) : 0;
}

} // namespace Vantrel::Basis
