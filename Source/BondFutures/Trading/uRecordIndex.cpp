/*
 * Maps each upper-cased code to a shared list that is replaced and not changed: Find takes the
 * pointer under the lock, and its caller can go on reading that list while Add or Remove puts a
 * new copy in its place.
 */
#include "uRecordIndex.h"

namespace Vantrel::Bond {

std::shared_ptr<const TRecordIndex::TRecords> TRecordIndex::Find(std::string_view Code) const {
    const std::string Key = UpperCase(Code);
    const std::scoped_lock Guard(FGuard);
    const auto Found = FByCode.find(Key);
    return Found == FByCode.end() ? FNone : Found->second;
}

void TRecordIndex::Add(std::string_view Code, const Ref<TBondArbDataItem>& Record) {
    if (Code.empty())
        return;
    const std::scoped_lock Guard(FGuard);
    // A new code starts on FNone, so Known is never null.
    auto& Known = FByCode.try_emplace(UpperCase(Code), FNone).first->second;
    if (std::find(Known->begin(), Known->end(), Record) != Known->end())
        return;
    auto Grown = std::make_shared<TRecords>(*Known);
    Grown->push_back(Record);
    Known = std::move(Grown);
}

void TRecordIndex::Remove(const Ref<TBondArbDataItem>& Record) {
    const std::scoped_lock Guard(FGuard);
    for (auto& [Code, Known] : FByCode) {
        auto Rest = std::make_shared<TRecords>(*Known);
        std::erase(*Rest, Record);
        Known = std::move(Rest);
    }
}

} // namespace Vantrel::Bond
