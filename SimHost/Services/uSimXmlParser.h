// The host's XML parser. Any thread may call a parser and its nodes: each operation locks the document. Only a
// clone that is appended to another document must not be in use on a second thread at that moment.
#pragma once

#include "uXmlIntf.h"

namespace Vantrel::Sim {

// Over an empty document. It gets its root element from GetRootNode or from the first path that is created.
// A path that does not start with the root element's name lies below the root element.
Ref<IXMLParser> NewXMLParser();

// The bytes are UTF-8, UTF-16 or GBK. Throws EConvertError when they are no XML document.
Ref<IXMLParser> ParseXML(std::string_view Bytes);

} // namespace Vantrel::Sim
