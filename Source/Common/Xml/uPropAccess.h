// The view of one XML element, and a parameter file as a process-wide object. Neither takes a lock beyond the
// parser's own: whoever shares a view between threads guards Attach, Detach and Assign.
#pragma once

#include "uCurrency.h"
#include "uNodeIntf.h"
#include "uSingleton.h"
#include "uXmlIntf.h"

#include <string>
#include <string_view>

namespace Vantrel {

// The only way for a value to enter an XPath: a literal that stands for exactly this text.
std::string XPathLiteral(std::string_view Text);

class TPropAccess : public TInterfacedObject,
                    public virtual IXMLPropAccess,
                    public virtual IPropAssign,
                    public virtual IPropNode {
public:
    TPropAccess(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node);

    std::string GetValue(std::string_view Name) override;
    void SetValue(std::string_view Name, std::string_view Value) override;
    std::string GetXML() override;
    Ref<IXMLDOMNode> GetNode() override { return FNode; }
    // Takes the whole content of another item, or copies of the nodes of a list view.
    void Assign(IInterface* Item) override;

    // One operation of the parser, so a save sees all of the attributes or none.
    void SetValues(TXMLAttrs Attrs);

    // A missing or unreadable value reads as 0.
    int GetInteger(std::string_view Name);
    Currency GetCurrency(std::string_view Name);
    bool GetBoolean(std::string_view Name);
    void SetInteger(std::string_view Name, std::int64_t Value);
    void SetCurrency(std::string_view Name, Currency Value);
    void SetBoolean(std::string_view Name, bool Value);

    // Puts the element back as its parent's last child; takes it out.
    virtual bool Attach();
    virtual bool Detach();
    virtual bool IsAttached() { return !FDetached; }
    virtual int Save(IXMLParser* Parser);
    virtual void Clear() {}

    const Ref<IXMLParser>& GetParser() const { return FParser; }

protected:
    // A view that has no element yet.
    explicit TPropAccess(Ref<IXMLParser> Parser);
    void SetNode(Ref<IXMLDOMNode> Node);

private:
    Ref<IXMLParser> FParser;
    std::string FNodeName;
    bool FDetached = false;
    Ref<IXMLDOMNode> FParentNode;
    Ref<IXMLDOMNode> FNode;
};

// Without the host's parser, reads give the default and writes do nothing. It is never saved implicitly.
class TSysParam : public TSingleton, public virtual IXMLPropAccess {
public:
    virtual Ref<IXMLParser> GetParser();

    std::string GetValue(std::string_view Name) override;
    void SetValue(std::string_view Name, std::string_view Value) override;
    std::string GetXML() override;

    // A null context is the element that GetNodeName names.
    std::string GetNodeValue(std::string_view XPath, IXMLDOMNode* Context, std::string_view Default);
    Ref<IXMLDOMNode> SelectNodeAt(std::string_view XPath, IXMLDOMNode* Context, int Index);
    Ref<IXMLDOMNode> SetNodeValues(std::string_view Element, IXMLDOMNode* Context, TXMLAttrs Attrs, int Index);

    static bool SelectNode(IXMLParser* Parser, std::string_view XPath, IXMLDOMNode* Context);
    static bool SelectAttr(IXMLParser* Parser, std::string_view Name, IXMLDOMNode* Context);

protected:
    virtual std::string GetNodeName() const = 0;
    virtual std::string FileKey() const { return {}; }
    virtual bool Load() { return true; }
    virtual void SaveHook() {}
    virtual void Unload();

    void AfterConstruction() override { Load(); }
    void ShutDown() override;
};

} // namespace Vantrel
