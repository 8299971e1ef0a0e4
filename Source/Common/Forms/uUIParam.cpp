/*
 * Applies the layout file's overrides to a window. FindItem picks the item, whose own properties
 * are set first and those of its controls after. Each value goes through ApplyProperty, which
 * converts the text by its kind before it is set. A missing item, a missing control and an unknown
 * kind are passed over without an error.
 */
#include "uUIParam.h"

#include "uFormat.h"
#include "uProperties.h"
#include "uQtText.h"
#include "uWinControl.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace Vantrel {
namespace {

// The numbers are those of K in the file, so they cannot be changed freely. The fixed underlying
// type lets any number become a TTypeKind; one without a case in ReadValue yields no value.
enum class TTypeKind : int {
    Unknown = -1,
    Integer = 1,
    Enumeration = 3,
    Float = 4,
    ShortString = 5,
    Set = 6,
    LongString = 10,
    WideString = 11,
};

std::optional<TPropValue> ReadValue(TTypeKind Kind, const std::string& Text) {
    switch (Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Enumeration: return StrToInt(Text);
    case TTypeKind::Float: return StrToFloat(Text);
    case TTypeKind::ShortString:
    case TTypeKind::LongString:
    case TTypeKind::WideString: return Text;
    case TTypeKind::Set: return TPropValue::OfSet(Text);
    default: return std::nullopt;
    }
}

std::vector<Ref<IXMLDOMNode>> NodesOf(const Ref<IXMLDOMNodeList>& List) {
    std::vector<Ref<IXMLDOMNode>> Nodes;
    // A null list gives an empty vector, so callers can loop without a test.
    for (int Index = 0; List && Index < List->GetLength(); ++Index)
        Nodes.push_back(List->GetItem(Index));
    return Nodes;
}

// The controls of an embedded frame are that frame's, not the window's.
QWidget* FindOwnedControl(const QWidget& Parent, std::string_view Name) {
    // Searches depth first, so the first match in child order wins. An embedded frame can itself
    // be found by name; only its inside is skipped.
    for (QWidget* Child : Parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (IsSameText(FromQString(Child->objectName()), Name))
            return Child;
        if (QWidget* Found = dynamic_cast<TWinControl*>(Child) ? nullptr : FindOwnedControl(*Child, Name))
            return Found;
    }
    return nullptr;
}

} // namespace

// Serves two kinds of target: a QWidget, and a TFont that is being put together in ApplyControl.
template <class TTarget>
void TUIParam::ApplyProperty(TTarget& Target, IXMLDOMNode& Element) {
    const TTypeKind Kind{StrToIntDef(Attribute(Element, "@K"), static_cast<int>(TTypeKind::Unknown))};
    if (const auto Value = ReadValue(Kind, Attribute(Element, "@V")))
        SetProperty(Target, Attribute(Element, "@N"), *Value);
}

void TUIParam::ApplyGUI(TWinControl& Window, std::string_view ID) {
    const auto Item = FindItem(Window, ID);
    if (!Item)
        return;
    for (const auto& Element : NodesOf(GetParser()->SelectNodes("p", Item.Get())))
        ApplyProperty(*Window.Widget(), *Element);
    for (const auto& Element : NodesOf(GetParser()->SelectNodes("Control", Item.Get())))
        ApplyControl(*Window.Widget(), *Element);
}

Ref<IXMLDOMNode> TUIParam::FindItem(const TWinControl& Window, std::string_view ID) {
    // XPath compares text with regard to case, hence the lowering here. XPathLiteral does the
    // quoting, so the name can go straight into the expression.
    const std::string Name = XPathLiteral(LowerCase(FromQString(Window.Widget()->objectName())));
    const std::string Class = XPathLiteral(LowerCase(Window.GetClassName()));
    const auto Select = [&](const std::string& IDTest) {
        return SelectNodeAt(Format("item[(@Name=%s or @Name=%s) and %s]", Name, Class, IDTest), nullptr,
                            FirstNode);
    };
    // With ID "7" the item with ID 7 is tried first, then the one that has no ID attribute. An
    // item with another ID is not used as a substitute.
    const auto Item = ID.empty() ? nullptr : Select("@ID=" + XPathLiteral(ID));
    return Item ? Item : Select("not (@ID)");
}

void TUIParam::ApplyControl(QWidget& Window, IXMLDOMNode& Element) {
    const std::string Name = Attribute(Element, "@Name");
    QWidget* Control = Name.empty() ? nullptr : FindOwnedControl(Window, Name);
    if (!Control)
        return;
    for (const auto& Child : NodesOf(Element.GetChildNodes())) {
        const auto Parts = NodesOf(Child->GetChildNodes());
        // An element without children is a plain property. One with children is used only when its
        // T is font.
        if (Parts.empty()) {
            ApplyProperty(*Control, *Child);
        } else if (IsSameText(Attribute(*Child, "@T"), "font")) {
            // Starts from the default font and not from the control's own, so any part that the
            // file leaves out goes back to the default.
            TFont Font;
            for (const auto& Part : Parts)
                ApplyProperty(Font, *Part);
            SetProperty(*Control, Attribute(*Child, "@N"), Font);
        }
    }
}

} // namespace Vantrel
