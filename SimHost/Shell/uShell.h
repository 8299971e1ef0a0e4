// The stand-in host's main window and the services that need one: layout, skin, scaling, login, message boxes.
// Main thread only. It is made before the library is loaded, which registers its frames with it.
#pragma once

#include "uFrameDock.h"
#include "uShellLook.h"

#include <QMainWindow>

class QLabel;
class QMenu;

namespace Vantrel::Sim {

class TSimHost;

class TShell : public QMainWindow, public TUncountedObject, public virtual IAccountFollower {
public:
    explicit TShell(TSimHost& Host);
    ~TShell() override;

    TFrameDock& Dock() { return *FDock; }
    TShellSettings& Settings() { return *FSettings; }
    TSkin& Skin() { return *FSkin; }
    // For the entries that need the loaded library.
    QMenu* ToolsMenu() const { return FToolsMenu; }

    Ref<IInterface> QueryInterface(const TGuid& Wanted) override;
    void FollowAccount(std::string_view AccountID) override;

private:
    void ProvideServices();
    void OfferServices(bool Offered);
    void BuildMenus();
    void BuildStatusBar();
    void ShowTime();
    bool Login(TAccountKind Kind);

    TSimHost& FHost;
    const Ref<TShellSettings> FSettings = Make<TShellSettings>();
    const Ref<TSkin> FSkin = Make<TSkin>();
    TFrameDock* FDock = nullptr;
    QMenu* FToolsMenu = nullptr;
    QLabel* FAccountLabel = nullptr;
    QLabel* FTimeLabel = nullptr;
    TWindowTimer FClockTimer;
};

} // namespace Vantrel::Sim
