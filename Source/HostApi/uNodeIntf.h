// The XML-backed items and collections that the library and the host hand each other.
#pragma once

#include "uInterfaces.h"
#include "uText.h"
#include "uXmlIntf.h"

#include <string>
#include <string_view>

namespace Vantrel {

class IXMLEnumerator : public virtual IInterface {
public:
    static constexpr TGuid IID{"{B587755C-1E58-4DF2-9186-A4B4FBCF9693}"};

    virtual Ref<IInterface> GetCurrent() = 0;
    virtual bool MoveNext() = 0;
};

class IEnumerable : public virtual IInterface {
public:
    static constexpr TGuid IID{"{01D431CF-9932-47D4-BF3B-D15ACFF12E7B}"};

    virtual Ref<IXMLEnumerator> GetEnumerator() = 0;
    virtual int GetCount() = 0;
    virtual Ref<IInterface> GetItem(int Index) = 0;
};

// The attributes of one element. A missing one reads as the empty text.
class IXMLPropAccess : public virtual IInterface {
public:
    static constexpr TGuid IID{"{7A44AE86-481E-42F1-BF46-499A4FB7F212}"};

    virtual std::string GetValue(std::string_view Name) = 0;
    virtual void SetValue(std::string_view Name, std::string_view Value) = 0;
    virtual std::string GetXML() = 0;
};

class IPropAssign : public virtual IInterface {
public:
    static constexpr TGuid IID{"{7EBA4499-C92B-46EB-8022-2A0D3768644C}"};

    virtual void Assign(IInterface* Item) = 0;
};

class IPropNode : public virtual IInterface {
public:
    static constexpr TGuid IID{"{179ED646-19D1-4394-B986-6C3A6A433FA3}"};

    virtual Ref<IXMLDOMNode> GetNode() = 0;
};

class INodeData : public virtual IXMLPropAccess {
public:
    static constexpr TGuid IID{"{3162E9AC-DF2E-4F3E-80D4-7FCD1476DCCB}"};

    virtual int GetTag() = 0;
    virtual void SetTag(int Tag) = 0;
    virtual std::string GetName() = 0;
    virtual void SetName(std::string_view Name) = 0;
    virtual bool Attach() = 0;
    virtual bool Detach() = 0;
    // Has the host write the parser's file; a null parser is this item's own. Answers XMLSaved on success.
    virtual int Save(IXMLParser* Parser) = 0;
    virtual bool IsAttached() = 0;
};

// A null context is the item's own element.
class INodeSelect : public virtual IInterface {
public:
    static constexpr TGuid IID{"{86DCC5C1-A6B9-4876-B4F5-456B1B6127B5}"};

    virtual bool SelectNode(std::string_view XPath, IXMLDOMNode* Context) = 0;
    virtual bool SelectAttrNode(std::string_view Name, IXMLDOMNode* Context) = 0;
    virtual bool HasAttr(std::string_view Path, std::string_view Name) = 0;
};

// Yields as many items as the collection had when the enumerator was made.
class INodeTreeEnum : public virtual IInterface {
public:
    static constexpr TGuid IID{"{A172DFFC-74E4-44C0-8C13-0B3DCA8D3FF5}"};

    virtual Ref<INodeData> GetCurrent() = 0;
    virtual bool MoveNext() = 0;
};

class INodeTreeData : public virtual INodeData {
public:
    static constexpr TGuid IID{"{60C88D45-CA68-4209-B209-4C2A41F8C789}"};

    virtual int GetCount() = 0;
    virtual Ref<INodeData> Items(int Index) = 0;
    // Letter case is ignored.
    virtual Ref<INodeData> FindItemByName(std::string_view Name) = 0;
    virtual Ref<INodeData> FindByXPath(std::string_view XPath) = 0;
    virtual std::string GetDefault() = 0;
    virtual void SetDefault(std::string_view Name) = 0;
    virtual Ref<INodeData> GetDefaultItem() = 0;
    // Appends the items' names in item order, and answers their number also without a list.
    virtual int FillStrings(TStrings* Strings, bool ClearFirst) = 0;
    virtual Ref<INodeTreeEnum> GetEnumerator() = 0;
};

class INodeListHolder : public virtual IInterface {
public:
    static constexpr TGuid IID{"{06004F6B-04B5-4699-9459-03FECCF8C28F}"};

    // Empty unless the collection is a view of selected nodes.
    virtual Ref<IXMLDOMNodeList> GetNodeList() = 0;
};

} // namespace Vantrel
