// How the host writes its codes as text, and what the trader calls them.
#pragma once

#include "uCodes.h"

#include <array>
#include <string_view>

namespace Vantrel {

inline constexpr std::string_view ENTRUST_STATE_CHARS = "0123456789BCDGW ";
inline constexpr std::string_view DIRECTION_CHARS = "12";
inline constexpr std::array<std::string_view, 5> FUTURES_EXCHANGE_CODES{"F1", "F2", "F3", "F4", "F0"};

// The name of a code in a table by number; empty beyond the table.
template <std::size_t Count, class TCode>
constexpr std::string_view NameIn(const std::array<std::string_view, Count>& Names, TCode Code) {
    const auto Index = static_cast<std::size_t>(Code);
    return Index < Count ? Names[Index] : std::string_view();
}

inline constexpr std::array<std::string_view, 8> MARKET_NAMES{"股票", "港股",   "期货", "外盘",
                                                              "外汇", "文交所", "商品", "期权"};
inline constexpr std::array<std::string_view, 16> ENTRUST_STATE_NAMES{
    "未报", "待报", "已报", "已报待撤", "部成待撤", "部撤",     "已撤",   "部成",
    "已成", "废单", "未报", "正报",     "撤废",     "单腿成交", "待确认", "其它"};
inline constexpr std::array<std::string_view, 2> DIRECTION_NAMES{"买入", "卖出"};
inline constexpr std::array<std::string_view, 2> DIRECTION_SHORT_NAMES{"买", "卖"};
inline constexpr std::array<std::string_view, 5> OPEN_CLOSE_NAMES{"开仓", "平仓", "交割", "平今仓", "平仓"};
inline constexpr std::array<std::string_view, 18> PRICE_KINDS{
    "最新价", "卖五价", "卖四价", "卖三价", "卖二价", "卖一价", "买一价", "买二价", "买三价",
    "买四价", "买五价", "涨停价", "跌停价", "今开价", "昨收价", "最高价", "最低价", "自定义"};
inline constexpr std::array<std::string_view, 4> QUOTE_STATE_NAMES{"正常", "停牌", "涨停", "跌停"};
inline constexpr std::array<std::string_view, 6> CHANGE_KIND_NAMES{"增加", "修改",     "删除",
                                                                   "刷新", "行情更新", "计算组合盘口信息"};
inline constexpr std::array<std::string_view, 2> ETF_DIRECTION_NAMES{"赎回", "申购"};
inline constexpr std::array<std::string_view, 4> ETF_STEP_NAMES{"开始", "申购中", "赎回中", "结束"};
inline constexpr std::array<std::string_view, 2> RESULT_TEXTS{"失败", "成功"};
inline constexpr std::array<std::string_view, 3> LEG_NAMES{"期货", "现货", "双边"};
inline constexpr std::array<std::string_view, 2> ARB_SIDE_NAMES{"建仓", "平仓"};
inline constexpr std::array<std::string_view, 2> ARB_SIDE_SHORT_NAMES{"建", "平"};

// Empty for a state beyond the table, which a host's push may carry.
constexpr std::string_view EntrustStateChar(TEntrustState State) {
    const auto Index = static_cast<std::size_t>(State);
    return Index < ENTRUST_STATE_CHARS.size() ? ENTRUST_STATE_CHARS.substr(Index, 1) : std::string_view();
}

// Empty for an unknown direction.
constexpr std::string_view DirectionChar(TBuySell Direction) {
    return Direction == TBuySell::Unknown ? "" : DIRECTION_CHARS.substr(static_cast<std::size_t>(Direction), 1);
}

// Letter case is ignored. Any other text counts as not reported.
constexpr TEntrustState EntrustStateIndexOfChar(std::string_view Text) {
    if (Text.size() != 1)
        return TEntrustState::NotReported;
    const bool IsLower = Text[0] >= 'a' && Text[0] <= 'z';
    const std::size_t Index =
        ENTRUST_STATE_CHARS.find(IsLower ? static_cast<char>(Text[0] - 'a' + 'A') : Text[0]);
    return Index == std::string_view::npos ? TEntrustState::NotReported : static_cast<TEntrustState>(Index);
}

constexpr TBuySell DirectionIndexOfChar(std::string_view Text) {
    if (Text == DirectionChar(TBuySell::Buy))
        return TBuySell::Buy;
    return Text == DirectionChar(TBuySell::Sell) ? TBuySell::Sell : TBuySell::Unknown;
}

constexpr TMarketClass MarketClassOfKind(TSecurityKind Kind) {
    switch (Kind & 0xF000) {
    case STOCK_MARKET: return TMarketClass::Stock;
    case 0x2000: return TMarketClass::HongKong;
    case 0x3000: return TMarketClass::Culture;
    case FUTURES_MARKET: return TMarketClass::Futures;
    case 0x5000: return TMarketClass::Overseas;
    case 0x6000: return TMarketClass::Commodity;
    case 0x7000: return TMarketClass::Option;
    default: return TMarketClass::Unknown;
    }
}

constexpr bool IsFuturesKind(TSecurityKind Kind) {
    return MarketClassOfKind(Kind) == TMarketClass::Futures;
}

constexpr bool IsStockIndexKind(TSecurityKind Kind) {
    const int Exchange = Kind & 0x0F00;
    const int Type = Kind & 0x00FF;
    return MarketClassOfKind(Kind) == TMarketClass::Stock && Exchange != 0 && (Type == 0 || Type == 14);
}

} // namespace Vantrel
