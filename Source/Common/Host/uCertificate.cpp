#include "uCertificate.h"

#include "uClock.h"
#include "uFiles.h"
#include "uHostEntries.h"
#include "uSystemConst.h"

namespace Vantrel {
namespace {

constexpr std::string_view PasswordSetting = "CertKeyPassword";
constexpr std::string_view DefaultPassword = "842097";

// What is agreed with the brokerage's certificate library.
constexpr const char* CertLibrary = "marvok.dll";
constexpr TExport<int(const char* Key, char* Password)> GetCertInfo{"getCertinfo"};
constexpr std::size_t PasswordBytes = 32;
constexpr int KeyShift = 1;

bool AskLibrary(std::string& Password) {
    const auto Library = TryLoadLibrary(TSystemConst::AppPath() + CertLibrary);
    auto* Ask = Library ? Library->Find(GetCertInfo) : nullptr;
    if (!Ask)
        return false;

    std::string Key = FormatDateTime("YYYYMMDDHHMM", Clock::Now());
    for (char& Letter : Key)
        Letter = static_cast<char>(Letter + KeyShift);

    std::string Buffer(PasswordBytes, '\0');
    const TFinally WipeBuffer([&] { Wipe(Buffer); });
    if (Ask(Key.c_str(), Buffer.data()) != 0)
        return false;
    Password = FieldText(Buffer);
    return true;
}

void ReadSetting(std::string& Password) {
    const auto Account = CurrentHostAccount();
    const auto Params = Account ? Account->GetParamObj() : nullptr;
    std::string Setting = Params ? Params->GetValue(PasswordSetting) : "";
    Password = Setting.empty() ? DefaultPassword : std::string_view(Setting);
    Wipe(Setting);
}

} // namespace

void FillCertInfo(TCertInfo& Info) {
    const std::string Folder = SubFolder(TSystemConst::AppPath(), "Cert");
    std::string Password = GetCertKeyPassword();
    Info.CAKind = "vxca";
    Info.CertFile = Folder + "cert.pem";
    Info.KeyFile = Folder + "key.pem";
    Wipe(Info.KeyPassword);
    Info.KeyPassword = Password;
    Info.Extra1.clear();
    Info.Extra2.clear();
    Wipe(Password);
}

// Filled in place, because moving a short text leaves its letters behind.
std::string GetCertKeyPassword() {
    std::string Password;
    if (!AskLibrary(Password))
        ReadSetting(Password);
    return Password;
}

} // namespace Vantrel
