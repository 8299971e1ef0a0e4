// What the business logic of both kinds of account has in common.
#pragma once

#include "uInterfaces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vantrel {

// The lists that the host keeps for an account. A futures account has the first four.
enum class TDataKind : std::uint8_t {
    Funds = 0,
    Entrusts = 1,
    Deals = 2,
    Holdings = 3,
    Holders = 7,
    Markets = 8,
    Securities = 9,
    Assets = 10,
};

// A set of kinds: bit n stands for kind n.
using TDataKinds = std::uint16_t;

template <std::same_as<TDataKind>... TKinds>
constexpr TDataKinds DataKinds(TKinds... Kinds) {
    return static_cast<TDataKinds>(((1U << static_cast<unsigned>(Kinds)) | ...));
}

// What trading changes in a stock account.
inline constexpr TDataKinds TradedDataKinds =
    DataKinds(TDataKind::Funds, TDataKind::Entrusts, TDataKind::Holdings, TDataKind::Assets);
static_assert(TradedDataKinds == 1035);

// The host's answer to an order or a cancel.
struct THostReply {
    bool Accepted = false;
    std::string ErrorText;

    explicit operator bool() const { return Accepted; }
};

// The host changes its lists on its own threads, so they are read as a whole.
template <class IRecord>
class IRecordList : public virtual IInterface {
public:
    virtual int GetCount() = 0;
    // The records as they stand now, oldest first.
    virtual std::vector<Ref<IRecord>> GetRecords() = 0;
};

} // namespace Vantrel
