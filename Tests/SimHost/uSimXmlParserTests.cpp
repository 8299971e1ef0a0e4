/*
 * Checks the XML parser by reading, changing and writing back small documents. Nodes are reached
 * by path from the document or from a context node, and a lookup that finds nothing gives null or
 * the caller's default. Node handles and the parser share one document, so a handle stays usable
 * after its node is removed and after the parser is released. Text that cannot be parsed raises
 * EConvertError.
 */
#include "uSimXmlParser.h"

#include "uErrors.h"
#include "uFormat.h"
#include "uText.h"

#include <gmock/gmock.h>
#include <thread>

namespace Vantrel::Sim {
namespace {

using testing::HasSubstr;
using testing::Not;

// The element between the two items makes an index among items differ from one among children:
// item 1 is the third child.
constexpr std::string_view Sample =
    R"(<root><list><item Name="a"><leaf N="1"/></item><other/><item Name="b"/></list></root>)";

// Returns the node that took the attribute, or null when it was refused.
Ref<IXMLDOMNode> Set(IXMLParser& Parser, std::string_view Element, IXMLDOMNode* Context, TXMLAttr Attr,
                     int Index) {
    return Parser.SetNodeValues(Element, Context, {&Attr, 1}, Index);
}

TEST(XmlParser, BareNamesAnswerAsCompiledPathsDo) {
    const auto Parser = ParseXML(Sample);
    const auto List = Parser->SelectNode("root/list", nullptr, FirstNode);
    for (const char* XPath : {"item", "./item", "item[@Name]"}) {
        SCOPED_TRACE(XPath);
        EXPECT_EQ(Parser->NodeCount(XPath, List.Get()), 2);
        const auto Second = Parser->SelectNode(XPath, List.Get(), 1);
        EXPECT_EQ(Parser->GetNodeValue("@Name", Second.Get(), ""), "b");
        EXPECT_EQ(Parser->GetNodeValue("./@Name", Second.Get(), ""), "b");
        // Identities are compared, so the two calls need not return the same handle for the node.
        EXPECT_EQ(Second->GetIdentity(), Parser->SelectNodes(XPath, List.Get())->GetItem(1)->GetIdentity());
        EXPECT_FALSE(Parser->SelectNode(XPath, List.Get(), 2));
    }
    EXPECT_EQ(Parser->GetNodeValue("@Nam", List.Get(), "none"), "none");
    EXPECT_EQ(Parser->GetPathValue("root/list", "count(item)", ""), "2");
    EXPECT_EQ(Parser->GetPathValue("root/missing", "@Name", "none"), "none");
    EXPECT_FALSE(Parser->SelectPathNode("root/missing", "//item", FirstNode));
    // A malformed path gives null and does not throw.
    EXPECT_FALSE(Parser->SelectNode("item[@Name='", List.Get(), FirstNode));
}

TEST(XmlParser, SetsOnTheContextOnAChildOrOnANewChild) {
    const auto Parser = NewXMLParser();
    // The empty document takes the name of its root from this path. Once it has one, a path with
    // another first name goes below it, as Elsewhere does.
    const auto List = Parser->ForcePath("GUI/item", nullptr);
    // With FirstNode the context itself is used, as its name matches. AppendNode adds a child;
    // index 1 finds no second child and adds one too; index 0 finds the child with N="0" and
    // overwrites it.
    Set(*Parser, "item", List.Get(), {"Own", "1"}, FirstNode);
    Set(*Parser, "item", List.Get(), {"N", "0"}, AppendNode);
    Set(*Parser, "item", List.Get(), {"N", "1"}, 1);
    Set(*Parser, "item", List.Get(), {"N", "first"}, 0);
    const TXMLAttr Ratio{"Ratio", "125"};
    Parser->SetPathValues("GUI", "GUI", {&Ratio, 1}, FirstNode);
    Parser->ForcePath("Elsewhere", nullptr);

    EXPECT_EQ(Parser->GetRootNode()->GetXML(),
              R"(<GUI Ratio="125"><item Own="1"><item N="first"/><item N="1"/></item><Elsewhere/></GUI>)");
}

TEST(XmlParser, WhatItTakesItCanReadBack) {
    const auto Parser = NewXMLParser();
    const auto Root = Parser->GetRootNode();
    // Line breaks and tabs in an attribute turn into spaces on reading unless they are written as
    // character references.
    const std::string Awkward = " <组合> & \"a\" 'b'\r\n\tc ";
    Set(*Parser, "root", Root.Get(), {"Name", Awkward}, FirstNode);
    // XML names may neither contain a space nor begin with a digit; accepting one would produce a
    // file that cannot be read again.
    EXPECT_FALSE(Set(*Parser, "root", Root.Get(), {"two words", "x"}, FirstNode));
    EXPECT_FALSE(Parser->ForcePath("600001", Root.Get()));

    EXPECT_EQ(ParseXML(Parser->GetXML())->GetPathValue("root", "@Name", ""), Awkward);
    EXPECT_EQ(ParseXML(Utf8ToGbk("<root Name='国债'/>"))->GetPathValue("root", "@Name", ""), "国债");
    using namespace std::string_literals;
    // Little-endian UTF-16 behind its byte order mark. The s suffix keeps the length, as the text
    // would otherwise end at its first zero byte.
    EXPECT_EQ(ParseXML("\xFF\xFE<\0r\0 \0N\0=\0'\0\xFD\x56'\0/\0>\0"s)->GetPathValue("r", "@N", ""), "国");
    // Read as they stand, such bytes would be saved under the name of UTF-8 and read back as other text.
    EXPECT_THROW(ParseXML(Utf8ToGbk("<root Name='国债'/>") + "\xFF"), EConvertError);
    // Its save would take gigabytes for each of its hundred thousand levels.
    const auto Nested = [](int Levels) {
        std::string Text;
        for (int Level = 0; Level < Levels; ++Level)
            Text += "<a>";
        for (int Level = 0; Level < Levels; ++Level)
            Text += "</a>";
        return Text;
    };
    EXPECT_EQ(ParseXML(Nested(200))->NodeCount("//a", nullptr), 200);
    EXPECT_THROW(ParseXML(Nested(100'000)), EConvertError);
    EXPECT_THROW(ParseXML("<root><item></root>"), EConvertError);
    EXPECT_THROW(ParseXML(""), EConvertError);
}

TEST(XmlParser, ARemovedNodeIsUnseenButOutlivesSweepsAndItsParser) {
    auto Parser = ParseXML(Sample);
    const auto List = Parser->SelectNode("root/list", nullptr, FirstNode);
    // Only the leaf is held, not the item above it, yet that item has to survive its removal.
    const auto Leaf = Parser->SelectNode("//leaf", nullptr, FirstNode);
    ASSERT_TRUE(List->RemoveChild(*Leaf->GetParentNode()));
    // Enough removals to set off sweeps while the leaf is still in use.
    for (int Round = 0; Round < 200; ++Round)
        ASSERT_TRUE(List->RemoveChild(*Set(*Parser, "item", List.Get(), {"Name", "x"}, AppendNode)));

    EXPECT_EQ(Parser->NodeCount("//item", nullptr), 1);
    EXPECT_EQ(Parser->NodeCount("*", nullptr), 1);
    EXPECT_THAT(Parser->GetXML(), Not(HasSubstr("leaf")));
    EXPECT_EQ(Parser->GetNodeValue("../@Name", Leaf.Get(), ""), "a");

    Parser = nullptr;
    const auto Item = Leaf->GetParentNode();
    // The item keeps its subtree but has lost its parent, so it cannot be removed twice. Nor can
    // it go below its own leaf, which would close a circle. Appended to the list again, it comes
    // last.
    EXPECT_FALSE(Item->GetParentNode());
    EXPECT_FALSE(List->RemoveChild(*Item));
    EXPECT_FALSE(Leaf->AppendChild(*Item));
    EXPECT_TRUE(List->AppendChild(*Item));
    EXPECT_EQ(List->GetXML(), R"(<list><other/><item Name="b"/><item Name="a"><leaf N="1"/></item></list>)");
}

TEST(XmlParser, RemovedNodesThatNobodyHoldsAreFreed) {
    const auto Parser = NewXMLParser();
    // Each new node is let go at the end of its statement, so nothing outside the document keeps
    // it. A few may still await the next sweep, hence a bound and not zero.
    const auto Root = Parser->GetRootNode();
    for (int Round = 0; Round < 1000; ++Round)
        Root->RemoveChild(*Parser->SetNodeValues("item", Root.Get(), {}, AppendNode));
    // A count is not filtered as a selection is, so it tells what the document still holds.
    EXPECT_LT(StrToInt(Parser->GetNodeValue("count(//item)", nullptr, "")), 50);
}

TEST(XmlParser, ACloneGoesIntoAnotherDocumentAndStaysTheSameObject) {
    const auto Source = ParseXML(Sample);
    const auto Target = NewXMLParser();
    const auto Clone = Source->SelectNode("//item", nullptr, FirstNode)->CloneNode();
    ASSERT_TRUE(Target->GetRootNode()->AppendChild(*Clone));
    // Clone still refers to the node now in the target, so the change shows there, and the source
    // keeps its own name and leaf.
    Set(*Target, "item", Clone.Get(), {"Name", "copy"}, FirstNode);

    EXPECT_EQ(Target->GetRootNode()->GetXML(), R"(<root><item Name="copy"><leaf N="1"/></item></root>)");
    EXPECT_EQ(Source->GetRootNode()->GetXML(), Sample);
}

TEST(XmlParser, ThreadsShareADocument) {
    const auto Parser = NewXMLParser();
    const auto Work = [&] {
        for (int Round = 0; Round < 300; ++Round) {
            const auto Item = Set(*Parser, "item", Parser->GetRootNode().Get(), {"N", "1"}, AppendNode);
            // Each thread removes only nodes it added itself. Rounds 0, 3, 6 up to 297 keep
            // theirs, which makes 100 per thread and 200 in all.
            if (Round % 3 != 0)
                Item->GetParentNode()->RemoveChild(*Item);
        }
    };
    std::thread Other(Work);
    Work();
    Other.join();
    EXPECT_EQ(ParseXML(Parser->GetXML())->NodeCount("root/item", nullptr), 200);
}

} // namespace
} // namespace Vantrel::Sim
