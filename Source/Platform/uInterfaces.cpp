/*
 * Writes and draws GUIDs, and ends counted objects once their last reference has gone.
 */
#include "uInterfaces.h"

#include <fmt/core.h>

#include <sys/random.h>

namespace Vantrel {

std::string GUIDToString(const TGuid& Guid) {
    std::string Text = "{";
    for (std::size_t Index = 0; Index < Guid.Bytes.size(); ++Index) {
        // Dashes precede bytes 4, 6, 8 and 10, giving 8-4-4-4-12 digits.
        if (Index == 4 || Index == 6 || Index == 8 || Index == 10)
            Text += '-';
        Text += fmt::format("{:02X}", Guid.Bytes[Index]);
    }
    return Text + '}';
}

TGuid CreateGUID() {
    TGuid Guid;
    if (getrandom(Guid.Bytes.data(), Guid.Bytes.size(), 0) != std::ssize(Guid.Bytes))
        return {};
    // The version and variant bits of a random GUID.
    Guid.Bytes[6] = (Guid.Bytes[6] & 0x0F) | 0x40;
    Guid.Bytes[8] = (Guid.Bytes[8] & 0x3F) | 0x80;
    return Guid;
}

void TInterfacedObject::Destroy() noexcept {
    // Called here because a base destructor would no longer reach the overrides.
    BeforeDestruction();
    delete this;
}

} // namespace Vantrel
