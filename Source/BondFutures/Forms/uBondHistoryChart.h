// The last year of a pair's gross basis or implied repo rate: the host's query and the chart that both chart
// dialogs show. Main thread only.
#pragma once

#include "uBondDrawLine.h"
#include "uBondMonitorIntf.h"

#include <optional>
#include <string>
#include <vector>

class QCheckBox;

namespace Vantrel::Bond {

struct THistoryPoint {
    std::string Date;
    double Value = 0;
};
// The latest day first.
using THistory = std::vector<THistoryPoint>;

// For the contract and the bond in DialogVars. They wait for the host, and answer nothing when it fails or the
// contract has no CTD pair.
std::optional<THistory> QueryBasisHistory(IVantrelMonitor& Monitor);
std::optional<THistory> QueryIRRHistory(IVantrelMonitor& Monitor);

// Sets the area's point count and its range of values, which always takes in 0.
void CalcChartRange(const THistory& History, TChartArea& Area);

// An image and the two check boxes that say which history it shows.
class THistoryChart {
public:
    THistoryChart(TChartImage* Image, QCheckBox* GrossBasis, QCheckBox* ImpliedRepo)
        : FImage(Image), FGrossBasis(GrossBasis), FImpliedRepo(ImpliedRepo) {}

    // Ticking a box clears the other and asks the host; clearing it empties the chart.
    void BoxChanged(QCheckBox* Box);
    // Draws again at the image's present size.
    void Draw();

private:
    TChartImage* FImage;
    QCheckBox* FGrossBasis;
    QCheckBox* FImpliedRepo;
    // Nothing after a failed query, which leaves the bare axes.
    std::optional<THistory> FHistory = THistory();
    bool FLabelled = false;
};

} // namespace Vantrel::Bond
