/*
 * Plays a trader who works the windows through their controls. An event filter on the application
 * notices each dialog that opens and queues Visit, which does the deeds listed for its class and
 * then closes it, so that the code waiting for a modal dialog goes on. What handlers throw is
 * gathered in FErrors and the windows met in FSeen, for the tests to judge at the end. Trading and
 * visiting come after OpenFrames, which also gives the first quotes time to arrive.
 */
#include "uTraderAtDesk.h"

#include "uBasketIntf.h"
#include "uControls.h"
#include "uPositionIntf.h"
#include "uShell.h"
#include "uToolkit.h"
#include "uUserInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QTimer>

namespace Vantrel::System {
namespace {

constexpr std::string_view IndexContract = "IF2405";
constexpr int FirstQuotesMs = 1000;
constexpr int BookingMs = 2000;
constexpr int ClockStepMs = 200;

// A button is pressed and a menu entry picked; a list gets its first row chosen, an edit the text.
struct TDeed {
    std::string_view Window;
    const char* Control;
    const char* Text = nullptr;
};

// The deeds of one window are done from top to bottom, so the order counts: TfrmBondCTD_Group_info
// gets its name before OK is pressed. A dialog with no entry here is merely shown and cancelled.
constexpr TDeed Deeds[] = {
    {"TfrmAccountLogin", "btnOK"},
    {"TfrmArbtab", "btnParamSet"},
    {"TfrmArbtab", "btnDataSyn"},
    {"TfrmBondMonitor_CTD", "ADGridBasisMonitor"},
    {"TfrmBondMonitor_CTD", "CTD1"},
    {"TfrmBondMonitor_CTD", "N1"},
    {"TfrmBondMonitor_CTD", "N2"},
    {"TfrmBondMonitor_CTD", "btn1"},
    {"TfrmBondMonitor_CTD", "btn2"},
    {"TfrmBond_TQBZ", "btn1"},
    {"TfrmBond_TQBZ_Entrust", "btn2"},
    {"TfrmBond_Entrust", "btnfutu"},
    {"TfrmBondCTD_Group", "btnAddGroup"},
    {"TfrmBondCTD_Group", "btnFutuAdd"},
    {"TfrmBondCTD_Group", "btnSave"},
    {"TfrmBondCTD_Group_info", "edtGroupName", "五年期"},
    {"TfrmBondCTD_Group_info", "btnOK"},
    {"TfrmCombSet", "CombAdd"},
    {"TfrmCombSet", "lbCombList"},
    {"TfrmCombSet", "DetailAdd"},
    {"TfrmCombSet", "advGridBasket"},
    {"TfrmCombSet", "miCodeStatus"},
    {"TfrmCombSet", "miETFImport"},
    {"TfrmCombSet", "CombDownload"},
    {"TfrmCombInfoEdit", "edtCombName", "mine"},
    {"TfrmCombInfoEdit", "btnOK"},
    {"TfrmBasisDownServerSel", "lvDownServerList"},
    {"TfrmBasisDownServerSel", "btnOK"},
};

void Use(QWidget* Window, const char* Name, const char* Text = nullptr) {
    // Looks for a QObject, because a menu entry is a QAction and no widget.
    auto* Control = Window->findChild<QObject*>(Name);
    Assert(Control, std::string("There is no control ") + Name);
    if (auto* Entry = qobject_cast<QAction*>(Control)) {
        if (Entry->isEnabled())
            Entry->trigger();
    } else if (auto* Button = qobject_cast<QAbstractButton*>(Control)) {
        Button->click();
    } else if (auto* Box = qobject_cast<QComboBox*>(Control)) {
        // Without a text the first row is taken, and an empty box is left alone. Qt sends
        // activated only when a user chooses, so it is sent by hand for the handlers that wait for
        // it.
        if (Text ? SelectItem(Box, Text) : Box->count() > 0 && SelectItem(Box, Box->itemText(0).toStdString()))
            Q_EMIT Box->activated(Box->currentIndex());
    } else if (auto* List = qobject_cast<QAbstractItemView*>(Control)) {
        if (List->model()->rowCount() > 0)
            ClickItem(Window, Name, 0);
    } else {
        SetText(qobject_cast<QWidget*>(Control), Text);
    }
    // Lets the effects of this deed arrive before the next one builds on them.
    THostRig::Settle();
}

void UseAll(QWidget* Window) {
    // Visibility is tested again for each deed, since one such as btnOK may close the window; the
    // rest are then skipped.
    for (const TDeed& Deed : Deeds)
        if (Deed.Window == ClassNameOf(Window) && Window->isVisible())
            Use(Window, Deed.Control, Deed.Text);
}

} // namespace

TTraderAtDesk::TTraderAtDesk(THostRig& Rig) : FRig(Rig) {
    SetExceptionListener([this](std::string_view Text) { FErrors.emplace_back(Text); });
    qApp->installEventFilter(this);
    // The listener and the filter are in place first, so that an exception or a dialog during the
    // start is not missed.
    FWorkstation.emplace(Rig.Host());
    // Takes the default button, except that a question which defaults to No is answered Yes.
    // Otherwise the trader would back out of what he has just asked for.
    Rig.MessageBoxes().SetPresenter([](const Sim::TMessageBox& Box) {
        return Box.DefaultButton() == TModalResult::No ? TModalResult::Yes : Box.DefaultButton();
    });
}

TTraderAtDesk::~TTraderAtDesk() {
    // The workstation goes while the listener is still set, since closing it may throw too.
    FWorkstation.reset();
    SetExceptionListener({});
}

bool TTraderAtDesk::eventFilter(QObject* Target, QEvent* Event) {
    auto* Dialog = Event->type() == QEvent::Show ? qobject_cast<QDialog*>(Target) : nullptr;
    // A spontaneous event comes from the window system, as when a window is restored, and is no
    // new dialog. The timer puts the visit off until the dialog runs its own message loop, and
    // with the dialog as its context the call lapses if that is destroyed first.
    if (Dialog && !Event->spontaneous())
        QTimer::singleShot(0, Dialog, [=, this] { Visit(Dialog); });
    return false;
}

void TTraderAtDesk::Visit(QWidget* Dialog) {
    FSeen.emplace(ClassNameOf(Dialog));
    RunHandler([&] {
        FRig.Pass(ClockStepMs, ClockStepMs);
        UseAll(Dialog);
    });
    // A dialog that its deeds left open would hold up whoever opened it.
    if (Dialog->isVisible())
        static_cast<QDialog*>(Dialog)->reject();
}

void TTraderAtDesk::OpenFrames() {
    FWorkstation->OpenFrames();
    FRig.Pass(FirstQuotesMs, ClockStepMs);
}

// In front; null when it did not open.
QWidget* TTraderAtDesk::Frame(std::string_view ClassName) {
    Sim::TFrameDock& Dock = FWorkstation->Shell().Dock();
    TWinControl* Opened = nullptr;
    // A class that the dock does not find gives null and no error, so callers have to check.
    if (Dock.FindFrame(ClassName))
        RunHandler([&] { Opened = Dock.OpenFrame(ClassName); });
    FRig.Settle();
    if (Opened)
        FSeen.emplace(ClassName);
    return Opened ? Opened->Widget() : nullptr;
}

void TTraderAtDesk::VisitDialogs() {
    for (const Sim::TFramePlace& Place : Sim::FirstLayout)
        if (QWidget* Opened = Frame(Place.ClassName))
            UseAll(Opened);
    // Dialogs opened from here are worked by Visit while the entry is still being triggered.
    for (QAction* Entry : FWorkstation->Shell().ToolsMenu()->actions())
        Entry->trigger();
    Frame("TfrmVantrelMonitor");
    Frame("TfrmBasisArbGroup");
}

void TTraderAtDesk::TradeBonds() {
    QWidget* Orders = Frame("TfrmArbtab");
    // No frame means no order and no failure here; the tests see it from the exchange.
    if (!Orders)
        return;
    Use(Orders, "cbbFutuContract");
    Use(Orders, "cbbStockCombList");
    Use(Orders, "cbbFutuLevel", "买一价");
    Use(Orders, "cbbStockLevel", "卖一价");
    SetText(Control(Orders, "edtFutuAmount"), "1");
    SetText(Control(Orders, "edtFundAmount"), "1");
    Use(Orders, "btnStockAndFutu");
    // Ten steps of the clock, in which the orders can be sent, filled and booked.
    FRig.Pass(BookingMs, ClockStepMs);
}

// A host's own trading form would show what the engine throws.
void TTraderAtDesk::TradeIndex(std::size_t Stocks) {
    RunHandler([&] {
        const auto Controllor = IndexControllor();
        FRig.Settle();
        // Each step needs the one before. If one is missing, as when a host library is not
        // offered, the trader gives up quietly.
        const auto Held = Controllor ? Controllor->GetHoldBasketList()->AddBasket(IndexContract) : nullptr;
        const auto Live = Held ? Controllor->GetBasketList()->GetBasketExt(TArbSide::Open) : nullptr;
        if (!Live)
            return;

        // The count makes the name new on each call: with two baskets in the list it ends in 2.
        const std::string Name = Format("成分股%d", Controllor->GetBasketList()->GetCount());
        const auto Stored = Controllor->GetBasketList()->CreateBasket(Name);
        Stored->SetIndexNum(1);
        // Stocks must not exceed the size of the index basket, or first() reads past its end.
        for (const auto& [Code, Amount] : std::span(FRig.Market().IndexBasket()).first(Stocks))
            Stored->AddItem(Code, Code, Amount, 0);
        Live->ChangeBasket(Stored.Get(), IndexContract);
        FRig.Settle();
        Live->SetPriceType(TPriceKind::Ask1);
        Live->SetMultiples(1);
        // The basket has just changed, so its stocks need quotes before they can be priced.
        FRig.Pass(FirstQuotesMs, ClockStepMs);

        const TPriceLevelRec Prices{
            .FutuPrice = 0, .FutuLevel = TPriceKind::Bid1, .BondLevel = TPriceKind::Ask1};
        // Prepares the position for both legs, so it comes before either order.
        Controllor->InitArbNoCounter(Held.Get(), TArbSide::Open, TLeg::Both, 0);
        Controllor->BuyStockBasket(Held.Get(), Prices, nullptr);
        Controllor->DoFutuEntrust(IndexContract, Prices, 1, TArbSide::Open);
    });
    // The early return above leaves only the handler, so this time passes even when nothing was
    // traded.
    FRig.Pass(BookingMs, ClockStepMs);
}

} // namespace Vantrel::System
