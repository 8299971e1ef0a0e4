// The host's XML parser. It locks its document for each single operation, so any thread may call it.
#pragma once

#include "uInterfaces.h"

#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace Vantrel {

class IXMLDOMNodeList;

// A node stays usable after it has been removed from its parent, and keeps its document alive.
class IXMLDOMNode : public virtual IInterface {
public:
    // Equal for every object that stands for the same node, and given to no other node while one of them lives.
    virtual const void* GetIdentity() = 0;
    virtual std::string GetNodeName() = 0;
    virtual Ref<IXMLDOMNode> GetParentNode() = 0;
    virtual Ref<IXMLDOMNodeList> GetChildNodes() = 0;
    // Moves the node here from wherever it is; a node that CloneNode made may come from another document.
    virtual bool AppendChild(IXMLDOMNode& Child) = 0;
    virtual bool RemoveChild(IXMLDOMNode& Child) = 0;
    // A copy with all descendants and without a parent.
    virtual Ref<IXMLDOMNode> CloneNode() = 0;
    virtual std::string GetXML() = 0;
};

// The nodes as they were selected; it does not follow later changes.
class IXMLDOMNodeList : public virtual IInterface {
public:
    virtual int GetLength() = 0;
    virtual Ref<IXMLDOMNode> GetItem(int Index) = 0;
};

struct TXMLAttr {
    std::string_view Name;
    std::string_view Value;
};
using TXMLAttrs = std::span<const TXMLAttr>;

inline constexpr int FirstNode = -1;
inline constexpr int AppendNode = std::numeric_limits<int>::max();

// A path names elements from the document down, the root element first: "root/item". An XPath is XPath 1.0; a
// bare element name or "@name" is answered without compiling it. What is missing answers empty or the default.
class IXMLParser : public virtual IInterface {
public:
    static constexpr TGuid IID{"{771E4B46-F16A-47C6-89D1-EADEE1A992AB}"};

    virtual std::string GetXML() = 0;
    // The root element. A new document gets one named "root".
    virtual Ref<IXMLDOMNode> GetRootNode() = 0;
    virtual void SetModified(bool Modified) = 0;
    virtual int NodeCount(std::string_view XPath, IXMLDOMNode* Context) = 0;

    virtual Ref<IXMLDOMNode> SelectPathNode(std::string_view Path, std::string_view XPath, int Index) = 0;
    virtual std::string GetPathValue(std::string_view Path, std::string_view XPath,
                                     std::string_view Default) = 0;
    // SetNodeValues on the element at the path, which is created when it is missing.
    virtual Ref<IXMLDOMNode> SetPathValues(std::string_view Path, std::string_view Element, TXMLAttrs Attrs,
                                           int Index) = 0;

    // A null context is the document.
    virtual Ref<IXMLDOMNodeList> SelectNodes(std::string_view XPath, IXMLDOMNode* Context) = 0;
    virtual Ref<IXMLDOMNode> SelectNode(std::string_view XPath, IXMLDOMNode* Context, int Index) = 0;
    virtual std::string GetNodeValue(std::string_view XPath, IXMLDOMNode* Context,
                                     std::string_view Default) = 0;
    // Sets the attributes on the context itself (its own name and FirstNode) or on its Index-th child of that
    // name. AppendNode, or a child that is missing, appends a new one. Answers the element.
    virtual Ref<IXMLDOMNode> SetNodeValues(std::string_view Element, IXMLDOMNode* Context, TXMLAttrs Attrs,
                                           int Index) = 0;
    // The element at the path below the context, creating every missing element on the way.
    virtual Ref<IXMLDOMNode> ForcePath(std::string_view Path, IXMLDOMNode* Context, char Delimiter = '/') = 0;
};

// What the parameter library answers for a save. Anything but XMLSaved leaves the file as it was.
inline constexpr int XMLSaved = 1;

} // namespace Vantrel
