// Why the calling thread's last order operation was refused. One text for each thread, shared by all
// controllers.
#pragma once

#include "uCodes.h"

#include <functional>
#include <string>
#include <string_view>

namespace Vantrel::Basis {

inline constexpr std::string_view NoStockAccountText = "股票账户未登录";
inline constexpr std::string_view NoFuturesAccountText = "期货账户未登录";
inline constexpr std::string_view NothingHeldText = "当前无持仓！";

std::string GetLastErrorText();
// The empty text clears it.
void SetLastErrorText(std::string Text);
// Sets the text and answers false.
bool Refuse(std::string_view Reason);

// Acts on the chosen legs, the stocks first, and answers whether either action succeeded. The text then holds
// the reason of each that did not, under the leg's name.
bool OnLegs(TLeg Which, const std::function<bool()>& OnStocks, const std::function<bool()>& OnFutures);

} // namespace Vantrel::Basis
