/*
 * Runs at load, after StartModuleFrame, as a plain sequence of registrations. If one of them
 * throws, the later ones are skipped; the loader catches the exception and prints it, so the
 * library stays loaded without the remaining frames.
 */
#include "uWindows.h"

#include "uBasisDialogs.h"
#include "uCommonDialogs.h"
#include "uWindowEntries.h"
#include "ufrmArbtab.h"
#include "ufrmBasisArbGroup.h"
#include "ufrmBondMonitor_CTD.h"
#include "ufrmBond_Entrust.h"
#include "ufrmBond_TQBZ.h"
#include "ufrmBond_TQBZ_Entrust.h"

namespace Vantrel {

void StartWindows() {
    TGUIDesignEntry::Instance();
    RegisterCommonDialogs();
    Basis::RegisterBasisDialogs();

    RegisterLayoutFrame<Bond::TfrmArbtab>();
    RegisterLayoutFrame<Bond::TfrmBasisArbGroup>();
    RegisterLayoutFrame<Bond::TfrmVantrelMonitor>();
    RegisterLayoutFrame<Bond::TfrmBondMonitor_CTD>();
    RegisterLayoutFrame<Bond::TfrmBond_TQBZ>();
    RegisterLayoutFrame<Bond::TfrmBond_TQBZ_Entrust>();
    RegisterLayoutFrame<Bond::TfrmBond_Entrust>();
}

} // namespace Vantrel
