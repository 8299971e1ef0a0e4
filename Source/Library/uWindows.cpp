#include "uWindows.h"

#include "uCommonDialogs.h"
#include "uWindowEntries.h"
#include "ufrmArbtab.h"
#include "ufrmBasisArbGroup.h"
#include "ufrmBondMonitor_CTD.h"

namespace Vantrel {

void StartWindows() {
    TGUIDesignEntry::Instance();
    RegisterCommonDialogs();

    RegisterLayoutFrame<Bond::TfrmArbtab>();
    RegisterLayoutFrame<Bond::TfrmBasisArbGroup>();
    RegisterLayoutFrame<Bond::TfrmVantrelMonitor>();
    RegisterLayoutFrame<Bond::TfrmBondMonitor_CTD>();
}

void StopWindows() {}

} // namespace Vantrel
