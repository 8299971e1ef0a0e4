/*
 * Gives a security the terms of its type and exchange from two fixed tables, and keeps the listed
 * securities by code. TSecurityList holds two maps under one lock: FItems has the objects that
 * GetItem hands out through the interface, FSecurities the plain values behind Find and OfType.
 * Add and Remove change both within one hold of the lock, so that other threads see a code in both
 * or in neither.
 */
#include "uSimSecurities.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

struct TTypeTerms {
    TSecurityKind TypeBits;
    std::string_view StockType;
    Currency Tick;
    int Decimals;
    // One tick is worth Tick times Multiplier: 0.2 × 300 = 60 yuan for index futures, 0.005 ×
    // 10,000 = 50 for bond futures.
    int Multiplier;
    Currency PriceLimit;
};

// By TSecurityType.
constexpr TTypeTerms TypeTerms[] = {
    {0x01, "0", 0.01_cur, 2, 1, 0.1_cur},       // stock
    {0x09, "T", 0.001_cur, 3, 1, 0.1_cur},      // ETF
    {0x00, "", 0.01_cur, 2, 1, 0},              // index
    {0x03, "9", 0.001_cur, 3, 1, 0},            // bond
    {0x03, "Z", 0.005_cur, 3, 1, 0},            // repo
    {0x02, "", 0.005_cur, 3, 10'000, 0.02_cur}, // bond futures
    {0x01, "", 0.2_cur, 1, 300, 0.1_cur},       // index futures
};

struct TExchangeTerms {
    TSecurityKind KindBits;
    std::string_view ExchangeType;
};

// By TExchangeId.
constexpr TExchangeTerms ExchangeTerms[] = {
    {STOCK_MARKET | 0x100, "1"}, {STOCK_MARKET | 0x200, "2"}, {FUTURES_MARKET | 0x500, "F4"}};

} // namespace

TSecurity TSecurity::Of(TSecurityType Type, TExchangeId Exchange, std::string_view Code,
                        std::string_view Name) {
    // The enum values are the indexes, so a new type or exchange needs its row at the same
    // position in the table.
    const TTypeTerms& Terms = TypeTerms[static_cast<int>(Type)];
    const TExchangeTerms& Venue = ExchangeTerms[static_cast<int>(Exchange)];
    return {.Code = std::string(Code),
            .Name = std::string(Name),
            .Type = Type,
            .Exchange = Exchange,
            .Kind = static_cast<TSecurityKind>(Venue.KindBits | Terms.TypeBits),
            .ExchangeType = std::string(Venue.ExchangeType),
            .StockType = std::string(Terms.StockType),
            .Tick = Terms.Tick,
            .Decimals = Terms.Decimals,
            .Multiplier = Terms.Multiplier,
            .PriceLimit = Terms.PriceLimit};
}

// Holds its own unchanging copy, so it needs no lock, and an item handed out before an Add or
// Remove goes on answering with the old terms.
class TSecurityList::TItem : public TInterfacedObject, public virtual IStockInfoItem {
public:
    explicit TItem(const TSecurity& Security) : FSecurity(Security) {}

    std::string GetName() override { return FSecurity.Name; }
    std::string GetExchangeType() override { return FSecurity.ExchangeType; }
    std::string GetStockType() override { return FSecurity.StockType; }
    Currency GetPriceStep() override { return FSecurity.Tick; }
    int GetDecimals() override { return FSecurity.Decimals; }

private:
    const TSecurity FSecurity;
};

Ref<IStockInfoItem> TSecurityList::GetItem(std::string_view Code) {
    const std::scoped_lock Guard(FGuard);
    const auto Found = FItems.find(Code);
    return Found == FItems.end() ? nullptr : Found->second;
}

void TSecurityList::Add(const TSecurity& Security) {
    const std::scoped_lock Guard(FGuard);
    FItems[Security.Code] = Make<TItem>(Security);
    FSecurities[Security.Code] = Security;
}

void TSecurityList::Remove(std::string_view Code) {
    const std::scoped_lock Guard(FGuard);
    FItems.erase(std::string(Code));
    FSecurities.erase(std::string(Code));
}

std::optional<TSecurity> TSecurityList::Find(std::string_view Code) const {
    const std::scoped_lock Guard(FGuard);
    const auto Found = FSecurities.find(Code);
    // A copy, as a reference into the map would not be protected once the lock is released.
    return Found == FSecurities.end() ? std::nullopt : std::optional(Found->second);
}

std::vector<TSecurity> TSecurityList::OfType(TSecurityType Type) const {
    std::vector<TSecurity> Found;
    const std::scoped_lock Guard(FGuard);
    for (const auto& [Code, Security] : FSecurities)
        if (Security.Type == Type)
            Found.push_back(Security);
    // Sorted here, so the result does not rest on the order in which the map is walked.
    std::sort(Found.begin(), Found.end(), [](const auto& A, const auto& B) { return A.Code < B.Code; });
    return Found;
}

} // namespace Vantrel::Sim
