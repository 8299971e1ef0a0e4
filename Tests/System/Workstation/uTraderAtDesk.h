// The real library loaded into the shell, and a trader who takes whatever comes: a frame that refuses to open,
// a disabled button or an error box is noted and is no reason to stop. Main thread only.
#pragma once

#include "uBasisControllorIntf.h"
#include "uHostRig.h"
#include "uWorkstation.h"

#include <QWidget>

#include <set>

namespace Vantrel::System {

class TTraderAtDesk : public QObject {
public:
    explicit TTraderAtDesk(THostRig& Rig);
    ~TTraderAtDesk() override;

    void OpenFrames();
    // Opens every dialog within reach, and stores something in those that store. Then turns back to the monitor
    // and the pairs.
    void VisitDialogs();
    // One pair, through the order frame.
    void TradeBonds();
    // That many stocks of the index, which stay the live basket, against one contract.
    void TradeIndex(std::size_t Stocks);

    Ref<Basis::IBasisControllor> IndexControllor() { return FWorkstation->IndexControllor(); }
    // The classes of the frames and dialogs that have been on the screen.
    const std::set<std::string>& Seen() const { return FSeen; }
    // The texts of the error boxes.
    const TStrings& Errors() const { return FErrors; }

private:
    bool eventFilter(QObject* Target, QEvent* Event) override;
    void Visit(QWidget* Dialog);
    QWidget* Frame(std::string_view ClassName);

    THostRig& FRig;
    std::set<std::string> FSeen;
    TStrings FErrors;
    std::optional<Sim::TWorkstation> FWorkstation;
};

} // namespace Vantrel::System
