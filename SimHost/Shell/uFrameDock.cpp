/*
 * Lays out three tab areas and the log pane in nested splitters and carries a docked frame from
 * its first opening to its end. Opening and closing ask the frame's own hooks, which may refuse,
 * and tell it of the steps by window messages. The list of docked frames is the shared state:
 * lookups, link messages and the active flags all work from it. A class has to be registered
 * before a frame of it can be made.
 */
#include "uFrameDock.h"

#include "uControls.h"
#include "uMath.h"
#include "uProperties.h"
#include "uSync.h"
#include "uToolkit.h"
#include "uWindowIntf.h"

#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Vantrel::Sim {
namespace {

// The opening sizes, in pixels.
constexpr int MonitorsHeight = 280;
constexpr int OrdersWidth = 370;
constexpr int RecordsWidth = 980;
constexpr int RecordsHeight = 283;
constexpr int LogHeight = 117;

// A class that the layout does not know goes among the monitors, under its own name.
TFramePlace PlaceOf(std::string_view ClassName) {
    for (const TFramePlace& Place : FirstLayout)
        if (Place.ClassName == ClassName)
            return Place;
    // This place only views the caller's text and must not outlive it.
    return {ClassName, ClassName, TDockArea::Monitors};
}

QSplitter* Split(Qt::Orientation Orientation, QWidget* First, int FirstSize, QWidget* Second, int SecondSize) {
    auto* Splitter = new QSplitter(Orientation);
    Splitter->setChildrenCollapsible(false);
    Splitter->addWidget(First);
    Splitter->addWidget(Second);
    Splitter->setSizes({FirstSize, SecondSize});
    return Splitter;
}

void Command(TWinControl& Frame, TLayoutCommand Number, TLinkParam Param = 0) {
    SendMessage(Frame.Handle(), {WM_LAYOUT_COMMAND, Ord(Number), Param});
}

} // namespace

TFrameDock::TFrameDock(QWidget* LogPane, Ref<IFrameParams> Params, IInterface* Services)
    : FParams(std::move(Params)), FServices(Services) {
    // A larger window gives its room to the grids.
    auto* Books = Split(Qt::Vertical, NewArea(TDockArea::Records), RecordsHeight, LogPane, LogHeight);
    auto* Trading = Split(Qt::Horizontal, NewArea(TDockArea::Orders), OrdersWidth, Books, RecordsWidth);
    Trading->setStretchFactor(1, 1);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(4, 4, 4, 0);
    // The lower part gets 283 + 117 = 400, the sum of the two heights inside it, so records and
    // log open near their own sizes.
    Layout->addWidget(
        Split(Qt::Vertical, NewArea(TDockArea::Monitors), MonitorsHeight, Trading, RecordsHeight + LogHeight));
}

// The tab areas are child widgets, deleted later by the base destructor, so frames are closed
// while their areas still exist.
TFrameDock::~TFrameDock() {
    FreeFrames();
}

QTabWidget* TFrameDock::NewArea(TDockArea Area) {
    auto* Tabs = FAreas.at(Ord(Area)) = new QTabWidget;
    Tabs->setTabsClosable(true);
    // Qt only reports a click on the cross. The tab stays until CloseFrame removes it, which is
    // what lets a frame refuse.
    connect(Tabs, &QTabWidget::tabCloseRequested, this,
            [this, Tabs](int Index) { RunHandler([&] { CloseFrame(ClassNameOf(Tabs->widget(Index))); }); });
    // Qt also emits this when a first tab is added or the current one is removed, so UpdateActive
    // can run in the middle of OpenFrame and Close.
    connect(Tabs, &QTabWidget::currentChanged, this, [this] { RunHandler([this] { UpdateActive(); }); });
    return Tabs;
}

void TFrameDock::RegisterClass(const TFrameClass& Class) {
    // A second registration of a name replaces the class, but the key goes on viewing the first
    // one's text, which must last until FreeFrames clears the map.
    FClasses.insert_or_assign(Class.ClassName, Class);
}

void TFrameDock::OpenFirstLayout() {
    for (const TFramePlace& Place : FirstLayout)
        RunHandler([&] { OpenFrame(Place.ClassName); });
    // Each opening brought its own tab to the front, so without this the last one would be left
    // showing.
    for (QTabWidget* Area : FAreas)
        Area->setCurrentIndex(0);
}

// The pointer stays good while other frames come and go, because a std::list never moves its
// entries.
TFrameDock::TDocked* TFrameDock::Find(std::string_view ClassName) {
    for (TDocked& Docked : FFrames)
        if (Docked.Frame->GetClassName() == ClassName)
            return &Docked;
    return nullptr;
}

TWinControl* TFrameDock::FindFrame(std::string_view ClassName) {
    const TDocked* Docked = Find(ClassName);
    return Docked ? Docked->Frame.get() : nullptr;
}

TFrameDock::TDocked* TFrameDock::Create(std::string_view ClassName) {
    const auto Class = FClasses.find(ClassName);
    if (Class == FClasses.end())
        return nullptr;
    const TFramePlace Place = PlaceOf(ClassName);
    TDocked Docked{TWindowPtr<TWinControl>(Class->second.Create(this)), FAreas.at(Ord(Place.Area))};
    QWidget& Widget = *Docked.Frame->Widget();
    // The layout file may have given it a caption already.
    if (Widget.windowTitle().isEmpty())
        SetProperty(Widget, "Caption", std::string(Place.Caption));
    Widget.setParent(Docked.Area);

    // A frame enters the list only once InitFrame accepts it. A refused one ends with the local
    // entry, and the next OpenFrame starts again with a new one.
    if (!Supports<ILayoutFrameEx>(Docked.Frame.get())->InitFrame())
        return nullptr;
    return &FFrames.emplace_back(std::move(Docked));
}

// A frame that is already open just comes to the front, without BeforeShow or AfterShow. One that
// refuses BeforeShow stays in the list as closed and is asked again next time.
TWinControl* TFrameDock::OpenFrame(std::string_view ClassName) {
    TDocked* Docked = Find(ClassName);
    if (!Docked)
        Docked = Create(ClassName);
    if (!Docked)
        return nullptr;
    TWinControl& Frame = *Docked->Frame;
    const bool WasOpen = Docked->Open;
    if (!WasOpen) {
        if (!Supports<ILayoutFrameEx>(&Frame)->BeforeShow())
            return nullptr;
        // Set before addTab, whose signal may run UpdateActive at once, and that counts only open
        // frames as active.
        Docked->Open = true;
        Docked->Area->addTab(Frame.Widget(), Frame.Widget()->windowTitle());
    }
    Docked->Area->setCurrentWidget(Frame.Widget());
    if (!WasOpen)
        Command(Frame, TLayoutCommand::AfterShow);
    return &Frame;
}

// An unknown or put-away frame counts as closed and gives true.
bool TFrameDock::CloseFrame(std::string_view ClassName) {
    TDocked* Docked = Find(ClassName);
    if (!Docked || !Docked->Open)
        return true;
    if (!Supports<ILayoutFrameEx>(Docked->Frame.get())->LayoutQuery())
        return false;
    Close(*Docked);
    return true;
}

void TFrameDock::Close(TDocked& Docked) {
    // Runs on leaving the scope, so the tab goes even if the message or SaveParam throws. Open is
    // cleared first because removeTab may run UpdateActive. The widget itself survives removeTab.
    const TFinally PutAway([&] {
        Docked.Open = false;
        Docked.Area->removeTab(Docked.Area->indexOf(Docked.Frame->Widget()));
    });
    Command(*Docked.Frame, TLayoutCommand::BeforeClose);
    Supports<ISaveParam>(Docked.Frame.get())->SaveParam();
}

void TFrameDock::FreeFrame(std::string_view ClassName) {
    // Out of the list first: the frame's tab goes with it, and that makes the dock look at its frames.
    TDocked* Docked = Find(ClassName);
    if (!Docked)
        return;
    // Moving the frame out leaves its entry null, which is how the next line finds it.
    const auto Frame = std::move(Docked->Frame);
    FFrames.remove_if([](const TDocked& Each) { return !Each.Frame; });
}

void TFrameDock::FreeFrames() {
    // All frames are closed before the first is freed, so closing hooks still find the others in
    // the list.
    for (auto Docked = FFrames.rbegin(); Docked != FFrames.rend(); ++Docked)
        if (Docked->Open)
            RunHandler([&] { Close(*Docked); });
    while (!FFrames.empty())
        FreeFrame(FFrames.back().Frame->GetClassName());
    FClasses.clear();
}

void TFrameDock::UpdateActive() {
    for (TDocked& Docked : FFrames) {
        const bool Active = Docked.Open && Docked.Area->currentWidget() == Docked.Frame->Widget();
        // The flag is stored before the message goes out, so a frame that calls IsFrameShowing
        // from its handler gets the new answer. Changing tabs within an area sends two messages,
        // one to the frame left and one to the frame shown.
        if (std::exchange(Docked.Active, Active) != Active)
            Command(*Docked.Frame, TLayoutCommand::Cmd2);
    }
}

bool TFrameDock::IsFrameShowing(IInterface* Frame) {
    return std::any_of(FFrames.begin(), FFrames.end(),
                       [=](const TDocked& Docked) { return Docked.Active && Docked.Frame.get() == Frame; });
}

// A handler may open or free frames, so a round goes by handle.
std::vector<TWindowHandle> TFrameDock::Handles() const {
    std::vector<TWindowHandle> Result;
    for (const TDocked& Docked : FFrames)
        Result.push_back(Docked.Frame->Handle());
    return Result;
}

// The target is ignored: put-away frames and the sender's own get the message too. The answer
// counts the handles gathered at the start.
int TFrameDock::SendLinkMessage(int, int MsgId, TLinkParam Param) {
    const auto Receivers = Handles();
    for (const TWindowHandle Receiver : Receivers)
        RunHandler([&] { SendMessage(Receiver, {WM_LAYOUT_LINKMSG, MsgId, Param}); });
    return static_cast<int>(Receivers.size());
}

void TFrameDock::RefreshFrames() {
    for (const TWindowHandle Handle : Handles()) {
        SendMessage(Handle, {WM_UPDATE_VIEW});
        if (const auto Frame = Supports<IReflash>(FindControl(Handle)))
            Frame->RefreshFrame();
    }
}

} // namespace Vantrel::Sim
