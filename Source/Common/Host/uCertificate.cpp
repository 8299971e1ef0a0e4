#include "uCertificate.h"

#include "uClock.h"
#include "uFiles.h"
#include "uHostEntries.h"
#include "uSystemConst.h"

#include <optional>

namespace Vantrel {
namespace {

constexpr std::string_view PasswordSetting = "CertKeyPassword";
constexpr std::string_view DefaultPassword = "842097";

// What is agreed with the brokerage's certificate library.
constexpr const char* CertLibrary = "marvok.dll";
constexpr TExport<int(const char* Key, char* Password)> GetCertInfo{"getCertinfo"};
constexpr std::size_t PasswordBytes = 32;
constexpr int KeyShift = 1;

std::optional<std::string> PasswordFromLibrary() {
    const auto Library = TryLoadLibrary(TSystemConst::AppPath() + CertLibrary);
    auto* Ask = Library ? Library->Find(GetCertInfo) : nullptr;
    if (!Ask)
        return std::nullopt;

    std::string Key = FormatDateTime("YYYYMMDDHHMM", Clock::Now());
    for (char& Letter : Key)
        Letter = static_cast<char>(Letter + KeyShift);

    std::string Buffer(PasswordBytes, '\0');
    const TFinally WipeBuffer([&] { Wipe(Buffer); });
    if (Ask(Key.c_str(), Buffer.data()) != 0)
        return std::nullopt;
    return std::string(FieldText(Buffer));
}

std::string ConfiguredPassword() {
    const auto Account = CurrentHostAccount();
    const auto Params = Account ? Account->GetParams() : nullptr;
    std::string Password = Params ? Params->GetValue(PasswordSetting) : "";
    if (Password.empty())
        Password = DefaultPassword;
    return Password;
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

std::string GetCertKeyPassword() {
    auto Password = PasswordFromLibrary();
    return Password ? std::move(*Password) : ConfiguredPassword();
}

} // namespace Vantrel
