/*
 * Tests node trees kept in XML files and a singleton parameter file on a simulated host. The
 * fixture opens the list before a test body runs, Add fills it by name and Names reads it back in
 * enumeration order. One test saves, drops the tree, restarts the host and opens the file again;
 * others run an XPath view over the same nodes and move a record through its attribute table.
 */
#include "uHostEntries.h"
#include "uHostTest.h"
#include "uNodeData.h"
#include "uStoredAttrs.h"

namespace Vantrel {
namespace {

using testing::ElementsAre;

class TThings final : public TNodeTreeData {
public:
    using TNodeTreeData::TNodeTreeData;

protected:
    std::string_view GetNodeName() const override { return "root/Things"; }
};

class TXmlTest : public THostTest {
protected:
    static Ref<TThings> OpenThings() {
        return TNodeTreeData::CreateOnNode<TThings>(GetParamEntry().DLLParser("Things.xml"), nullptr);
    }

    static TStrings Names(INodeTreeData& Tree) {
        TStrings Result;
        for (const auto Item = Tree.GetEnumerator(); Item->MoveNext();)
            Result.push_back(Item->GetCurrent()->GetName());
        return Result;
    }

    void Add(const TStrings& NewNames) const {
        for (const std::string& Name : NewNames)
            Things->AddItemNamed(Name);
    }

    Ref<TThings> Things = OpenThings();
};

TEST_F(TXmlTest, ASearchedValueFindsExactlyItsItem) {
    // Pasted into a single-quoted XPath literal, a quote would end it early, and "x' or '1'='1"
    // would then match any item. A name with both kinds of quote rules out simply changing the
    // delimiter.
    const TStrings Awkward{"plain", "it's", "say \"hi\"", "'both\" kinds'", "'", "x' or '1'='1", "篮子", ""};
    Add(Awkward);
    for (const std::string& Name : Awkward) {
        EXPECT_EQ(Things->FindItemByName(UpperCase(Name))->GetName(), Name);
        EXPECT_EQ(Things->FindItemByNameEx(Name, false)->GetName(), Name);
    }
    EXPECT_FALSE(Things->FindItemByName("y' or '1'='1"));
    // The length 7 keeps the NUL and the x; a search that stopped at the NUL would find "plain".
    EXPECT_FALSE(Things->FindItemByName(std::string("plain\0x", 7)));
    EXPECT_FALSE(Things->FindItemByNameEx("PLAIN", false));
}

TEST_F(TXmlTest, ItemsMoveAndSurviveARestart) {
    Add({"a", "b", "c"});
    {
        const auto First = Things->Items(0);
        EXPECT_TRUE(First->Detach());
        EXPECT_FALSE(First->Detach() || First->IsAttached());
        First->SetTag(7);
        // Attaching appends: a, b, c becomes b, c, a. Deleting index 0 then leaves c, a, for which
        // 2 and -1 are out of range.
        EXPECT_TRUE(First->Attach());
    }
    Things->SetDefault("A");
    EXPECT_TRUE(Things->DeleteAt(0));
    EXPECT_FALSE(Things->DeleteAt(2) || Things->DeleteAt(-1));
    EXPECT_EQ(Things->Save(nullptr), XMLSaved);

    Things = nullptr;
    Restart();
    Things = OpenThings();
    EXPECT_THAT(Names(*Things), ElementsAre("c", "a"));
    EXPECT_EQ(Things->GetDefaultItem()->GetTag(), 7);

    Services().ParamFiles().SetSavesFail(true);
    EXPECT_NE(Things->Save(nullptr), XMLSaved);
    EXPECT_TRUE(Logged("保存失败"));
}

TEST_F(TXmlTest, AListViewSelectsAndCanBeCopied) {
    Add({"a1", "b", "a2"});
    const auto View = TNodeTreeData::CreateByPath(Things->GetParser(), "item[starts-with(@Name, 'a')]",
                                                  Things->GetNode().Get());
    EXPECT_THAT(Names(*View), ElementsAre("a1", "a2"));
    EXPECT_TRUE(View->FindItemByName("A2"));
    EXPECT_FALSE(View->Items(2));
    EXPECT_THROW(View->FindByXPath("item"), Exception);

    // The source is a view on the target's own nodes, so they must not be lost while the list is
    // replaced: a1, b, a2 becomes a1, a2. Copying item 1 over item 0 then gives a2 twice.
    Things->Assign(View.Get());
    Supports<IPropAssign>(Things->Items(0))->Assign(Things->Items(1).Get());
    EXPECT_THAT(Names(*Things), ElementsAre("a2", "a2"));
}

TEST_F(TXmlTest, ATableLoadsDefaultsAndSavesExactly) {
    struct TFees {
        Currency Rate;
        int Lots = 0;
        bool Charged = false;
    };
    constexpr TStoredAttr<TFees> Attrs[] = {
        {"Rate", &TFees::Rate, "0.0003"}, {"Lots", &TFees::Lots}, {"Charged", &TFees::Charged, "-1"}};

    // "none" is no number, so Rate falls back to 0.0003 while the old text is kept as RateUnread
    // and logged once. Charged is absent and takes its default, -1.
    Things->SetValue("Rate", "none");
    Things->SetValue("Lots", "12");
    TFees Fees;
    LoadAttrs(*Things, Attrs, Fees);
    SaveAttrs(*Things, Attrs, Fees);
    EXPECT_THAT(Things->GetXML(),
                testing::HasSubstr(R"(Rate="0.0003" Lots="12" RateUnread="none" Charged="-1")"));
    EXPECT_THAT(LogTexts("无法读取"), testing::SizeIs(1));
}

class TSettings final : public TSysParam {
public:
    static constexpr std::string_view ClassName = "TSettings";

private:
    std::string GetNodeName() const override { return "root"; }
    std::string FileKey() const override { return "Settings.xml"; }
};

TEST_F(TXmlTest, AParameterFileIsNeverSavedUnasked) {
    // Asks for the instance at each use, because a pointer kept across Release would miss the new
    // one.
    const auto Settings = [] { return &TSingleton::Instance<TSettings>(); };
    Settings()->SetValue("Colour", "red");
    EXPECT_EQ(Settings()->GetValue("Colour"), "red");
    TSingleton::Release<TSettings>();
    EXPECT_EQ(Settings()->GetValue("Colour"), "");

    Loader().SetOffered(HostLibrary::Params, false);
    Settings()->SetValue("Colour", "red");
    EXPECT_EQ(Settings()->GetNodeValue("@Colour", nullptr, "none"), "none");
}

} // namespace
} // namespace Vantrel
