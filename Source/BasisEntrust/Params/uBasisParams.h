// Makes the parameter lists of an account pair, each over its own child of the pair's element.
#pragma once

#include "uAccountIntf.h"
#include "uBasisControllorIntf.h"
#include "uXmlIntf.h"

#include <functional>
#include <string_view>

namespace Vantrel::Basis {

inline constexpr std::string_view OtherParamNodeName = "BasisOtherParam";
inline constexpr std::string_view FareParamNodeName = "BasisFareParam";
inline constexpr std::string_view TradeModeNodeName = "ModeList";
inline constexpr std::string_view AutoArbNodeName = "AutoArbParamList";

// The account settings that may change three of the defaults, asked whenever one of those is read, so that they
// are those of the account as the host has it then. Without them the usual defaults hold.
using TAccountSettings = std::function<Ref<IAccountParam>()>;

Ref<IBasisOtherParamList> CreateOtherParamList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node,
                                               TAccountSettings AccountSettings);
Ref<IBasisFareParamList> CreateFareParamList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node);
Ref<IBasisTradeModeList> CreateTradeModeList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node,
                                             Ref<IBasisControllor> Controllor);
Ref<IBasisAutoArbParamList> CreateAutoArbParamList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node,
                                                   Ref<IBasisControllor> Controllor);

} // namespace Vantrel::Basis
