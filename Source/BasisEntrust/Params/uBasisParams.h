// Makes the parameter lists of an account pair, each over its own child of the pair's element.
#pragma once

#include "uBasisControllorIntf.h"
#include "uXmlIntf.h"

#include <string_view>

namespace Vantrel::Basis {

inline constexpr std::string_view OtherParamNodeName = "BasisOtherParam";
inline constexpr std::string_view FareParamNodeName = "BasisFareParam";
inline constexpr std::string_view TradeModeNodeName = "ModeList";
inline constexpr std::string_view AutoArbNodeName = "AutoArbParamList";

Ref<IBasisOtherParamList> CreateOtherParamList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node);
Ref<IBasisFareParamList> CreateFareParamList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node);
Ref<IBasisTradeModeList> CreateTradeModeList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node,
                                             Ref<IBasisControllor> Controllor);
Ref<IBasisAutoArbParamList> CreateAutoArbParamList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node,
                                                   Ref<IBasisControllor> Controllor);

} // namespace Vantrel::Basis
