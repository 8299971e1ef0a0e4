// The layout file, which changes properties of windows and their controls. Main thread only; it is never
// written.
//
//     <root>
//       <item Name="frmarbtab" ID="optional">                    component or class name, in lower case
//         <p K="10" N="Caption" V="..."/>                        a property of the window
//         <Control Name="btnFutu">
//           <p K="1" N="Width" V="90"/>                          a property of the control
//           <p T="font" N="Font"><p K="1" N="Height" V="-14"/></p>
//
// K is the kind of the value: 1 integer, 3 enumeration or Boolean, 4 number, 5, 10 and 11 text, 6 set.
#pragma once

#include "uPropAccess.h"

class QWidget;

namespace Vantrel {

class TWinControl;

class TUIParam : public TSysParam {
public:
    static constexpr std::string_view ClassName = "TUIParam";
    static TUIParam& Instance() { return TSingleton::Instance<TUIParam>(); }

    // Applies the window's item with that ID, or else the one without an ID. Throws for an unknown property and
    // for a value that is not of its kind.
    void ApplyGUI(TWinControl& Window, std::string_view ID);

protected:
    std::string GetNodeName() const override { return "root"; }
    std::string FileKey() const override { return "GUI.xml"; }

private:
    Ref<IXMLDOMNode> FindItem(const TWinControl& Window, std::string_view ID);
    void ApplyControl(QWidget& Window, IXMLDOMNode& Element);
    template <class TTarget>
    void ApplyProperty(TTarget& Target, IXMLDOMNode& Element);
    std::string Attribute(IXMLDOMNode& Element, std::string_view Path) {
        return GetNodeValue(Path, &Element, "");
    }
};

} // namespace Vantrel
