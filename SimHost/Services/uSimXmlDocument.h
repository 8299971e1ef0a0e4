// The document behind the host's parser, and its nodes. Internal to the parser.
//
// pugixml frees a node as soon as it is removed, and the interface promises that it stays usable. So a node
// without a parent is kept in a hidden last child of the document, the limbo, which no selection and no text
// shows; it is freed by a later sweep, once no node object points into it.
#pragma once

#include "uXmlIntf.h"

#include <memory>
#include <mutex>
#include <pugixml.hpp>
#include <vector>

namespace Vantrel::Sim {

class TXmlNode;

// Every operation needs Lock held. It is re-entrant because a node object that ends takes it too.
class TXmlDocument : public std::enable_shared_from_this<TXmlDocument> {
public:
    using TNodes = std::vector<pugi::xpath_node>;

    TXmlDocument();

    // Throws EConvertError.
    void Load(std::string_view Bytes);
    std::string Text(pugi::xml_node Node) const;

    pugi::xml_node Top() const { return FDocument; }
    pugi::xml_node RootElement() const;
    // Empty for a node that has been removed.
    pugi::xml_node ParentOf(pugi::xml_node Node) const;
    TNodes ChildrenOf(pugi::xml_node Node) const;
    // In document order; none for a text that is no XPath of nodes.
    TNodes Select(std::string_view XPath, pugi::xml_node Context) const;
    // The text of the first node selected, or of the expression's value.
    bool Evaluate(std::string_view XPath, pugi::xml_node Context, std::string& Value) const;

    // These answer an empty node when the result would be no XML document.
    pugi::xml_node AppendElement(pugi::xml_node Parent, std::string_view Name);
    pugi::xml_node Move(pugi::xml_node Parent, pugi::xml_node Child);
    pugi::xml_node Copy(pugi::xml_node Node);
    bool Remove(pugi::xml_node Node);

    Ref<IXMLDOMNode> Wrap(const pugi::xpath_node& Node);
    Ref<IXMLDOMNodeList> WrapAll(const TNodes& Nodes);

    std::recursive_mutex Lock;

private:
    friend class TXmlNode;

    void AddLimbo();
    // The removed node that this one is or lies in; empty for a node of the document proper.
    pugi::xml_node RemovedAncestor(pugi::xml_node Node) const;
    void MakeRoomInLimbo();

    pugi::xml_document FDocument;
    pugi::xml_node FLimbo;
    std::size_t FLimboArrivals = 0;
    std::vector<TXmlNode*> FObjects;
};

class TXmlNode final : public TInterfacedObject, public virtual IXMLDOMNode {
public:
    // The caller holds the document's lock.
    TXmlNode(std::shared_ptr<TXmlDocument> Document, const pugi::xpath_node& Node);
    ~TXmlNode() override;

    // Null for a node that this host did not make.
    static TXmlNode* Of(IXMLDOMNode* Node);

    TXmlDocument& Document() const { return *FDocument; }
    // Empty for an attribute.
    pugi::xml_node Element() const { return FNode.node(); }

    const void* GetIdentity() override;
    std::string GetNodeName() override;
    Ref<IXMLDOMNode> GetParentNode() override;
    Ref<IXMLDOMNodeList> GetChildNodes() override;
    bool AppendChild(IXMLDOMNode& Child) override;
    bool RemoveChild(IXMLDOMNode& Child) override;
    Ref<IXMLDOMNode> CloneNode() override;
    std::string GetXML() override;

private:
    friend class TXmlDocument;

    void Enlist();
    void Delist();
    bool AdoptForeign(TXmlNode& Child);

    std::shared_ptr<TXmlDocument> FDocument;
    pugi::xpath_node FNode;
    std::size_t FIndex = 0; // among the document's objects
};

bool IsXmlName(std::string_view Text);

} // namespace Vantrel::Sim
