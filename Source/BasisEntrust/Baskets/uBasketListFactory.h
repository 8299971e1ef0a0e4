// How the controller makes its basket lists.
#pragma once

#include "uBasketIntf.h"

namespace Vantrel::Basis {

inline constexpr std::string_view BasketListNodeName = "BasketList";

// Node is the list's own element. Making the list asks the controller for nothing. The owner calls ShutDown.
Ref<IBasketList> CreateBasketList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node,
                                  Ref<IBasisControllor> Controllor);

} // namespace Vantrel::Basis
