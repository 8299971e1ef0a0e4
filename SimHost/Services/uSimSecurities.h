// The securities that the host lists. Any thread may use the list.
#pragma once

#include "uCoreIntf.h"
#include "uText.h"

#include <mutex>
#include <optional>
#include <vector>

namespace Vantrel::Sim {

enum class TSecurityType { Stock, ETF, Index, Bond, Repo, BondFutures, IndexFutures };
enum class TExchangeId { Shanghai, Shenzhen, Futures };

struct TSecurity {
    // With the terms that the exchanges give a security of that type.
    static TSecurity Of(TSecurityType Type, TExchangeId Exchange, std::string_view Code, std::string_view Name);

    std::string Code;
    std::string Name;
    TSecurityType Type = TSecurityType::Stock;
    TExchangeId Exchange = TExchangeId::Shanghai;
    TSecurityKind Kind = 0;
    std::string ExchangeType; // "1" Shanghai, "2" Shenzhen, "F4" the futures exchange
    std::string StockType;
    Currency Tick;
    int Decimals = 2;
    int Multiplier = 1;  // yuan a point of price: 10,000 for bond futures, 300 for index futures
    Currency PriceLimit; // the share of the previous close by which a price may move in a day; 0 for no limit

    bool IsFutures() const { return Exchange == TExchangeId::Futures; }
};

class TSecurityList : public TInterfacedObject, public virtual IStockInfoList {
public:
    Ref<IStockInfoItem> GetItem(std::string_view Code) override;

    // Replaces a security of the same code.
    void Add(const TSecurity& Security);
    void Remove(std::string_view Code);

    std::optional<TSecurity> Find(std::string_view Code) const;
    // In the order of their codes.
    std::vector<TSecurity> OfType(TSecurityType Type) const;

private:
    class TItem;

    mutable std::mutex FGuard;
    TTextMap<Ref<IStockInfoItem>> FItems;
    TTextMap<TSecurity> FSecurities;
};

} // namespace Vantrel::Sim
