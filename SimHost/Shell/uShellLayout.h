// Where the shell docks each frame class.
#pragma once

#include <string_view>

namespace Vantrel::Sim {

enum class TDockArea { Monitors, Orders, Records };
inline constexpr int DockAreaCount = 3;

struct TFramePlace {
    std::string_view ClassName;
    std::string_view Caption;
    TDockArea Area;
};

// In the order of opening. The basis monitor chooses the accounts that the others trade on, and a list comes
// before the order frame that tells it which orders to show.
inline constexpr TFramePlace FirstLayout[] = {
    {"TfrmVantrelMonitor", "基差监控", TDockArea::Monitors},
    {"TfrmBondMonitor_CTD", "CTD监控", TDockArea::Monitors},
    {"TfrmBond_TQBZ", "套期保值", TDockArea::Monitors},
    {"TfrmBasisArbGroup", "套利持仓", TDockArea::Records},
    {"TfrmBond_TQBZ_Entrust", "套保记录", TDockArea::Records},
    {"TfrmArbtab", "套利下单", TDockArea::Orders},
    {"TfrmBond_Entrust", "套保下单", TDockArea::Orders},
};

} // namespace Vantrel::Sim
