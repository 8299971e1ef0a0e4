/*
 * Sets properties of controls and fonts by name, and raises EPropertyError for an unknown name or
 * a value of the wrong kind. A control's name goes first to its own TPublisher, then to the table
 * of common properties, then to Qt's meta-object, and the first that knows it ends the search.
 * Values travel as TPropValue and are unpacked by the setter that takes them. Align is just stored
 * on the control, where GetAlign reads it back.
 */
#include "uProperties.h"

#include "uControls.h"
#include "uQtText.h"

#include <QMetaProperty>
#include <QWidget>

#include <algorithm>

namespace Vantrel {
namespace {

// Key of a dynamic Qt property: the Align entry below writes it and GetAlign reads it, so both
// must use this constant.
constexpr const char* AlignProperty = "Align";

[[noreturn]] void RaiseInvalidValue() {
    throw EPropertyError("Invalid property value");
}

[[noreturn]] void RaiseUnknown(std::string_view Name) {
    throw EPropertyError("Property " + std::string(Name) + " does not exist");
}

template <class T>
const T& As(const TPropValue::TVariant& Value) {
    if (!std::holds_alternative<T>(Value))
        RaiseInvalidValue();
    return std::get<T>(Value);
}

// A layout would undo a plain resize at once.
bool IsLaidOut(const QWidget& Control) {
    // Qt treats a widget without a parent as a window, so parentWidget() is not null once
    // isWindow() is false.
    return !Control.isWindow() && Control.parentWidget()->layout();
}

int AsExtent(const TPropValue& Value) {
    return std::clamp(Value.AsOrdinal(), 0, QWIDGETSIZE_MAX);
}

void SetWidth(QWidget& Control, const TPropValue& Value) {
    if (IsLaidOut(Control))
        Control.setFixedWidth(AsExtent(Value));
    else
        Control.resize(AsExtent(Value), Control.height());
}

void SetHeight(QWidget& Control, const TPropValue& Value) {
    if (IsLaidOut(Control))
        Control.setFixedHeight(AsExtent(Value));
    else
        Control.resize(Control.width(), AsExtent(Value));
}

void SetCaption(QWidget& Control, const TPropValue& Value) {
    SetText(&Control, Value.AsText());
}

struct TCommonProperty {
    std::string_view Name;
    void (*Set)(QWidget&, const TPropValue&);
};

// Has to be searched before Qt's properties: Qt's own width and height are read-only, and its font
// takes a QFont, not a TFont. A lambda here must capture nothing, or it would not convert to the
// function pointer.
constexpr TCommonProperty CommonProperties[] = {
    {"Caption", SetCaption},
    {"Text", SetCaption},
    {"Width", SetWidth},
    {"ClientWidth", SetWidth},
    {"Height", SetHeight},
    {"ClientHeight", SetHeight},
    {"Hint", [](QWidget& Control, const TPropValue& Value) { Control.setToolTip(ToQString(Value.AsText())); }},
    {"Left", [](QWidget& Control, const TPropValue& Value) { Control.move(Value.AsOrdinal(), Control.y()); }},
    {"Top", [](QWidget& Control, const TPropValue& Value) { Control.move(Control.x(), Value.AsOrdinal()); }},
    {"Align",
     [](QWidget& Control, const TPropValue& Value) { Control.setProperty(AlignProperty, Value.AsOrdinal()); }},
    {"Tag", [](QWidget& Control, const TPropValue& Value) { Control.setProperty("Tag", Value.AsOrdinal()); }},
    {"Color",
     [](QWidget& Control, const TPropValue& Value) { SetBackColor(&Control, TColor{Value.AsOrdinal()}); }},
    {"Font", [](QWidget& Control, const TPropValue& Value) { SetFont(&Control, Value.AsFont()); }},
};

QVariant ToVariant(const TPropValue& Value) {
    if (const auto* Ordinal = std::get_if<int>(&Value.Get()))
        return *Ordinal;
    if (const auto* Number = std::get_if<double>(&Value.Get()))
        return *Number;
    // Qt reads a flags property from key names joined by a bar, so the set [A,B] is written as
    // A|B.
    if (const auto* Elements = std::get_if<TStrings>(&Value.Get()))
        return ToQString(Join(*Elements, "|"));
    return ToQString(Value.AsText());
}

bool SetQtProperty(QWidget& Control, std::string_view Name, const TPropValue& Value) {
    const std::string_view QtName = IsSameText(Name, "ItemIndex") ? "currentIndex" : Name;
    const QMetaObject* Class = Control.metaObject();
    // Qt's own lookup by name minds letter case, so the list, inherited properties included, is
    // walked by hand: ReadOnly finds readOnly.
    for (int Index = 0; Index < Class->propertyCount(); ++Index) {
        const QMetaProperty Property = Class->property(Index);
        if (!IsSameText(Property.name(), QtName))
            continue;
        // Fails for a read-only property as well as for a value that Qt cannot convert.
        if (!Property.write(&Control, ToVariant(Value)))
            RaiseInvalidValue();
        return true;
    }
    return false;
}

void SetStyle(TFont& Font, const TStrings& Elements) {
    // The set replaces the old style, so whatever it does not name is switched off.
    Font.Bold = Font.Italic = Font.Underline = Font.StrikeOut = false;
    for (const auto& Element : Elements) {
        if (IsSameText(Element, "fsBold"))
            Font.Bold = true;
        else if (IsSameText(Element, "fsItalic"))
            Font.Italic = true;
        else if (IsSameText(Element, "fsUnderline"))
            Font.Underline = true;
        else if (IsSameText(Element, "fsStrikeOut"))
            Font.StrikeOut = true;
        else
            RaiseInvalidValue();
    }
}

int PointsToHeight(int Points) {
    constexpr double PixelsPerPoint = 96.0 / 72;
    constexpr int LargestSize = 1000;
    // 9 points give -12, and 10 points give 13.33, rounded to -13. A negative size counts as 0.
    return -qRound(std::clamp(Points, 0, LargestSize) * PixelsPerPoint);
}

} // namespace

// "[fsBold, fsItalic]" loses its brackets, is split at the comma and trimmed to fsBold and
// fsItalic. Text without both brackets is split as it stands.
TPropValue TPropValue::OfSet(std::string_view Notation) {
    std::string Inner = Trim(Notation);
    if (Inner.starts_with('[') && Inner.ends_with(']'))
        Inner = Trim(Inner.substr(1, Inner.size() - 2));
    TStrings Elements = Split(Inner, ',');
    for (auto& Element : Elements)
        Element = Trim(Element);

    TPropValue Result(0);
    Result.FValue = std::move(Elements);
    return Result;
}

int TPropValue::AsOrdinal() const {
    return As<int>(FValue);
}

const std::string& TPropValue::AsText() const {
    return As<std::string>(FValue);
}

const TStrings& TPropValue::AsSet() const {
    return As<TStrings>(FValue);
}

const TFont& TPropValue::AsFont() const {
    return As<TFont>(FValue);
}

void SetProperty(QWidget& Control, std::string_view Name, const TPropValue& Value) {
    // The cast gives null for a control that is no TPublisher. A publisher that answers true hides
    // a common property of the same name; one that answers false lets the search go on.
    if (auto* Publisher = dynamic_cast<TPublisher*>(&Control);
        Publisher && Publisher->SetPublished(Name, Value))
        return;
    for (const auto& Property : CommonProperties)
        if (IsSameText(Property.Name, Name))
            return Property.Set(Control, Value);
    if (!SetQtProperty(Control, Name, Value))
        RaiseUnknown(Name);
}

void SetProperty(TFont& Font, std::string_view Name, const TPropValue& Value) {
    if (IsSameText(Name, "Name"))
        Font.Name = Value.AsText();
    else if (IsSameText(Name, "Height"))
        Font.Height = Value.AsOrdinal();
    else if (IsSameText(Name, "Size"))
        Font.Height = PointsToHeight(Value.AsOrdinal());
    else if (IsSameText(Name, "Color"))
        Font.Color = TColor{Value.AsOrdinal()};
    else if (IsSameText(Name, "Style"))
        SetStyle(Font, Value.AsSet());
    else if (!IsSameText(Name, "Charset") && !IsSameText(Name, "Pitch"))
        RaiseUnknown(Name);
}

TAlign GetAlign(const QWidget& Control) {
    // Without the property the QVariant is invalid and toInt() gives 0, which is TAlign::None.
    return TAlign{Control.property(AlignProperty).toInt()};
}

} // namespace Vantrel
