// Finds the arbitrage records that a code concerns, ignoring letter case. Any thread may use it; a look-up
// copies nothing, and its guard is a leaf.
#pragma once

#include "uBondArbDataItem.h"

#include <memory>
#include <vector>

namespace Vantrel::Bond {

class TRecordIndex {
public:
    using TRecords = std::vector<Ref<TBondArbDataItem>>;

    // In the order added; never null.
    std::shared_ptr<const TRecords> Find(std::string_view Code) const;
    // A record is listed once for a code, and not for an empty one.
    void Add(std::string_view Code, const Ref<TBondArbDataItem>& Record);
    void Remove(const Ref<TBondArbDataItem>& Record);

private:
    mutable std::mutex FGuard;
    TTextMap<std::shared_ptr<const TRecords>> FByCode;
    const std::shared_ptr<const TRecords> FNone = std::make_shared<TRecords>();
};

} // namespace Vantrel::Bond
