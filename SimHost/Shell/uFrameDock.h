// The shell's layout form: it keeps the registered frame classes, docks their frames as tabs and carries their
// link messages. Main thread only.
//
// A closed frame is only put away, so it keeps its state and its hold on the controller. FreeFrames must run
// before the library that made them stops.
#pragma once

#include "uLayoutIntf.h"
#include "uShellLayout.h"
#include "uWinControl.h"

#include <QWidget>

#include <array>
#include <functional>
#include <list>
#include <map>

class QTabWidget;

namespace Vantrel::Sim {

class TFrameDock : public QWidget,
                   public TUncountedObject,
                   public virtual ILayoutForm,
                   public virtual ILayoutClassPool {
public:
    // The log pane is docked under the records. Services answers for the host services that frames ask for.
    TFrameDock(QWidget* LogPane, Ref<IFrameParams> Params, IInterface* Services);
    ~TFrameDock() override;

    bool IsRegistered(std::string_view ClassName) const { return FClasses.contains(ClassName); }

    // Opens every registered class of the first layout and shows the first tab of each area.
    void OpenFirstLayout();
    // Brings the frame to the front, making it first if need be. Null when the class is not registered or the
    // frame refuses; what its construction or a hook throws is passed on.
    TWinControl* OpenFrame(std::string_view ClassName);
    // False when the frame refuses.
    bool CloseFrame(std::string_view ClassName);
    // Without closing it first.
    void FreeFrame(std::string_view ClassName);
    // Closes and frees all frames, the latest first, and forgets their classes.
    void FreeFrames();
    // Open or closed; null when there is none.
    TWinControl* FindFrame(std::string_view ClassName);

    void RefreshFrames();

    void RegisterClass(const TFrameClass& Class) override;

    // This host has no use for the numbered calls.
    int LayoutCall4(TLinkParam, TLinkParam, TLinkParam) override { return 0; }
    int LayoutCall6(TLinkParam, TLinkParam, TLinkParam) override { return 0; }
    int LayoutCall7(TLinkParam, TLinkParam, TLinkParam) override { return 0; }
    void LayoutCall8(TLinkParam, TLinkParam, TLinkParam, TLinkParam, TLinkParam) override {}
    int LayoutCall9(TLinkParam, TLinkParam, TLinkParam, TLinkParam, TLinkParam) override { return 0; }

    // Answers the number of frames that it reached.
    int SendLinkMessage(int Target, int MsgId, TLinkParam Param) override;
    Ref<IInterface> GetHostService(const TGuid& Wanted) override { return FServices->QueryInterface(Wanted); }
    bool IsShowing() override { return isVisible(); }
    bool IsFrameShowing(IInterface* Frame) override;
    void BringToFront() override { window()->raise(); }
    Ref<IFrameParams> GetFrameParams() override { return FParams; }
    std::string GetDockClassName() override { return "QSplitter"; }

private:
    struct TDocked {
        TWindowPtr<TWinControl> Frame;
        QTabWidget* Area = nullptr;
        bool Open = false;
        bool Active = false;
    };

    QTabWidget* NewArea(TDockArea Area);
    TDocked* Find(std::string_view ClassName);
    TDocked* Create(std::string_view ClassName);
    void Close(TDocked& Docked);
    void UpdateActive();
    std::vector<TWindowHandle> Handles() const;

    const Ref<IFrameParams> FParams;
    IInterface* const FServices;
    std::map<std::string_view, TFrameClass, std::less<>> FClasses;
    std::array<QTabWidget*, DockAreaCount> FAreas{};
    std::list<TDocked> FFrames;
};

} // namespace Vantrel::Sim
