// Numbered requests to the host's information service.
#pragma once

#include "uRequestIntf.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Vantrel {

inline constexpr int RequestTimeOutMs = 30000;

Ref<IInterface> CreateRequestObject(int FunctionNo);

// Empty when the host cannot make it.
template <class I>
Ref<I> CreateRequest(int FunctionNo = I::FunctionNo) {
    return Supports<I>(CreateRequestObject(FunctionNo));
}

// The rows of an answered request; empty when the reply is not valid.
Ref<IDataList> ValidReply(IRequestData_Std& Request);

// Sends and waits, then writes the arrival and the row count to the debug log under the caller's source.
// Empty when the request timed out or failed.
Ref<IDataList> SendAndWait(IRequestData_Std& Request, int FunctionNo, std::string_view LogSource);

// The reply's rows that offer the function's row interface.
template <class IRow>
std::vector<Ref<IRow>> RowsOf(const Ref<IDataList>& Reply) {
    std::vector<Ref<IRow>> Rows;
    for (int Index = 0, Count = Reply ? Reply->GetCount() : 0; Index < Count; ++Index)
        if (auto Row = Supports<IRow>(Reply->GetItem(Index)))
            Rows.push_back(std::move(Row));
    return Rows;
}

} // namespace Vantrel
