// Properties set by name, as the layout file and the host's layout do. Main thread only.
//
// Names ignore letter case. Every control has Caption, Text, Hint, Left, Top, Width, Height, ClientWidth,
// ClientHeight, Align, Color, Font and Tag; beyond those it has whatever Qt publishes for it (Enabled, Visible,
// ReadOnly, MaxLength, Checked, ...) and what it adds as a TPublisher.
#pragma once

#include "uErrors.h"
#include "uFonts.h"
#include "uText.h"

#include <string>
#include <string_view>
#include <variant>

namespace Vantrel {

// There is no such property, or it is of another kind than the value.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

enum class TAlign : int { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4, Client = 5 };

// An ordinal (also a Boolean or an enumeration), a number, a text, the element names of a set, or a font.
class TPropValue {
public:
    using TVariant = std::variant<int, double, std::string, TStrings, TFont>;

    TPropValue(int Value) : FValue(Value) {}
    TPropValue(double Value) : FValue(Value) {}
    TPropValue(std::string Value) : FValue(std::move(Value)) {}
    TPropValue(TFont Value) : FValue(std::move(Value)) {}
    // From "[fsBold,fsItalic]".
    static TPropValue OfSet(std::string_view Notation);

    // Each throws EPropertyError for a value of another kind.
    int AsOrdinal() const;
    const std::string& AsText() const;
    const TStrings& AsSet() const;
    const TFont& AsFont() const;

    const TVariant& Get() const { return FValue; }

private:
    TVariant FValue;
};

// A window with properties of its own.
class TPublisher {
public:
    // False for a name that is not one of them.
    virtual bool SetPublished(std::string_view Name, const TPropValue& Value) = 0;

protected:
    ~TPublisher() = default;
};

void SetProperty(QWidget& Control, std::string_view Name, const TPropValue& Value);
// Name, Height, Size, Color, Style, and Charset and Pitch, which change nothing here.
void SetProperty(TFont& Font, std::string_view Name, const TPropValue& Value);

TAlign GetAlign(const QWidget& Control);

} // namespace Vantrel
