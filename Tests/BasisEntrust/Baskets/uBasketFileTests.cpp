/*
 * Imports files written byte by byte into a stored basket, and exports baskets to files, then
 * compares the members, the error text and the dialogs with what is expected. Import puts the same
 * one-member basket in place before each file, so a refused file must leave exactly that member.
 * Two lines for one stock end an import with a message box; faults of single lines go to the
 * prompt instead, where the scripted answer decides whether the good lines are taken.
 */
#include "uBasisTest.h"
#include "uRegQuota.h"

#include <csignal>
#include <random>
#include <sys/resource.h>

namespace Vantrel::Basis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view CheckFailed = "文件检查失败，请修正文件内容！\r\n";
constexpr std::string_view AsItWas = "600100:500:0";

class TScriptedPrompt final : public TInterfacedObject, public virtual IPromptDialog {
public:
    TModalResult ShowInfoPrompt(const std::string& Text) override {
        Shown.push_back(Text);
        return Answer;
    }

    // Ok unless a test changes it, so an import that fails without the answer being set was not
    // refused by the trader.
    TModalResult Answer = TModalResult::Ok;
    TStrings Shown;
};

class TBasketFileTest : public TBasisTest {
protected:
    // FPrompt is already made here, because member initialisers run before the constructor's body.
    TBasketFileTest() { RegisterDialog(FPrompt); }

    // Into a basket that is as AsItWas says.
    bool Import(std::string_view Bytes) {
        FBasket = StoreBasket("a", {{"600100", 500}});
        FPrompt->Shown.clear();
        WriteFile(FFile, Bytes);
        return FBasket->ImportFromFile(FFile, FError, false);
    }

    std::string Content() const {
        TStrings Members;
        // One "code:amount:weight" for each member in basket order, so a comparison also catches a
        // wrong order.
        for (const auto& Item : FBasket->GetMembers())
            Members.push_back(Format("%s:%d:%s", Item->GetCode(), Item->GetAmount(), Item->GetWeightRate()));
        return Join(Members, " ");
    }

    const Ref<TScriptedPrompt> FPrompt = Make<TScriptedPrompt>();
    const std::string FFile = IncludeTrailingPathDelimiter(Home()) + "basket.csv";
    Ref<IBasket> FBasket;
    std::string FError;
};

TEST_F(TBasketFileTest, ReadsEveryEncodingAndLineEnd) {
    // Each line bends one rule: code 1 is padded to 000001, 6000001 is cut to its first six
    // characters, and a fifth field is ignored. 600002 has amount 0 and no weight field, so it is
    // dropped without a fault, while the empty amount of 600003 reads as 0 beside its weight of 2.
    const std::string Text = "1,,300\r\n6000001,旧名,100,1.5,ignored\n600002,x,0\r600003,x,,2,\n";
    for (const std::string& Bytes : {Text, "\xEF\xBB\xBF" + Text, Utf8ToGbk(Text)}) {
        EXPECT_TRUE(Import(Bytes));
        EXPECT_EQ(FError, "");
        EXPECT_EQ(Content(), "000001:300:0 600000:100:1.5 600003:0:2");
        // The name comes from the market's record of the security; the outdated one in the file is
        // not kept.
        EXPECT_EQ(FBasket->GetItemAt(1)->GetCodeName(), Market().FindSecurity("600000")->Name);
    }
}

TEST_F(TBasketFileTest, NamesTheFaultOfALineAndGoesOnOnlyWithConsent) {
    struct TCase {
        std::string Line;
        std::string Finding;
        std::string Imported{};
    };
    // Where a line has several faults, the expected text shows which one wins: -150 is called not
    // positive and 10000001 too large, though neither is a multiple of 100. An odd lot is the one
    // finding whose line is still imported, unless a worse fault joins it, as in "150,-1".
    // 99999999900 is a multiple of 100 but does not fit a 32-bit integer.
    const TCase Cases[] = {
        {"600000,A", "：个股定义不完整"},
        {"600000,A,", "：个股定义不完整"},
        {",A,100", "：代码为空"},
        {"999999,A,100", "：代码不存在"},
        {"600000,A,1e3", "：权重数量不是有效的整数"},
        {"600000,A,99999999900", "：权重数量不是有效的整数"},
        {"600000,A,150", "：权重数量必须是100的整数倍", " 600000:150:0"},
        {"600000,A,-150", "：权重数量必须是正数"},
        {"600000,A,10000001", "：权重数量太大，超出一千万，请控制风险"},
        {"600000,A,100,nan", "：权重比例不是有效的数值"},
        {"600000,A,100,1e300", "：权重比例不是有效的数值"},
        {"600000,A,150,-1", "：权重比例不能小于零"},
        {"600000,A,0,0", "：权重数量和权重比例至少有一个不为零"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Line);
        const std::string Bytes = "600001,B,10000000\r\n" + Case.Line;
        FPrompt->Answer = TModalResult::No;
        EXPECT_FALSE(Import(Bytes));
        EXPECT_EQ(Content(), AsItWas);

        FPrompt->Answer = TModalResult::Ok;
        EXPECT_TRUE(Import(Bytes));
        EXPECT_EQ(FError, Format("%s行号=2%s\r\n", CheckFailed, Case.Finding));
        EXPECT_THAT(FPrompt->Shown, ElementsAre(FError));
        EXPECT_EQ(Content(), "600001:10000000:0" + Case.Imported);
    }
}

TEST_F(TBasketFileTest, RefusesOneStockOnTwoLines) {
    const std::pair<const char*, const char*> Cases[] = {
        {"600000,X,100\n600000,Y,oops", "行1和行2代码重复!"},
        {"1,X,100\n600000,X,100\n000001,Y,200", "行1和行3代码重复!"},
        {"6000001,X,100\n6000002,Y,200", "行1和行2代码重复!"},
        {"1,X,100\n2,X,100\n2,X,100\n1,X,100\n1,X,100", "行1和行4代码重复!"},
        {"600000,X,100\n\n\n", "行2和行3代码重复!"},
    };
    for (const auto& [Bytes, Message] : Cases) {
        EXPECT_FALSE(Import(Bytes));
        EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre(Message));
        EXPECT_THAT(FPrompt->Shown, IsEmpty());
        EXPECT_EQ(Content(), AsItWas);
    }
}

TEST_F(TBasketFileTest, LeavesTheBasketAloneForAFileWithoutMembers) {
    EXPECT_FALSE(Import(""));
    EXPECT_THAT(FPrompt->Shown, IsEmpty());
    EXPECT_THAT(MessageBoxes().TakeTexts(), IsEmpty());
    EXPECT_EQ(Content(), AsItWas);

    std::string Binary(100'000, '\0');
    // A default-seeded mt19937 yields the same sequence on every run, so these bytes do not vary.
    std::ranges::generate(Binary, std::mt19937());
    EXPECT_FALSE(Import(Binary));
    EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre(testing::EndsWith("代码重复!")));
    EXPECT_EQ(Content(), AsItWas);

    // Without line ends the bytes form a single line, which cannot repeat a code, so the check of
    // the code itself is reached. The answer is Ok, yet the import fails because no good line
    // remains.
    std::erase_if(Binary, [](char Byte) { return Byte == '\r' || Byte == '\n'; });
    EXPECT_FALSE(Import(Binary));
    EXPECT_EQ(FError, Format("%s行号=1：代码不存在\r\n", CheckFailed));
    EXPECT_EQ(Content(), AsItWas);

    EXPECT_FALSE(FBasket->ImportFromFile(FFile + ".missing", FError, false));
    EXPECT_NE(FError, "");
    EXPECT_EQ(Content(), AsItWas);
}

TEST_F(TBasketFileTest, ChecksAVeryLargeFile) {
    std::string Bytes;
    for (int Code = 700'000; Code < 720'000; ++Code)
        Bytes += IntToStr(Code) + ",x,100\n";
    EXPECT_FALSE(Import(Bytes));
    EXPECT_TRUE(FError.ends_with("行号=20000：代码不存在\r\n"));
    EXPECT_EQ(Content(), AsItWas);
}

TEST_F(TBasketFileTest, WritesGbkWithCrLfOrNothing) {
    FBasket = Baskets()->CreateBasket("a");
    FBasket->AddItem("600000", "中文", 100, 1.5_cur);
    FBasket->AddItem("000001", "B", 200, 0);
    // With true as the last argument the export reports success but writes no file; the import
    // below returns false for the same flag.
    EXPECT_TRUE(FBasket->ExportToFile(FFile, true));
    EXPECT_FALSE(FileExists(FFile));
    EXPECT_FALSE(FBasket->ExportToFile(FFile + "/no/such/folder.csv", false));

    EXPECT_TRUE(FBasket->ExportToFile(FFile, false));
    EXPECT_EQ(ReadFile(FFile), "600000,\xD6\xD0\xCE\xC4,100,1.5\r\n000001,B,200,0\r\n");

    // The import replaces the 7 with a value of its own, 0 as no quote has priced the members, but
    // leaves the index number alone.
    FBasket->SetMarketBalance(7);
    FBasket->SetIndexNum(3);
    EXPECT_FALSE(FBasket->ImportFromFile(FFile, FError, true));
    EXPECT_TRUE(FBasket->ImportFromFile(FFile, FError, false));
    EXPECT_EQ(Content(), "600000:100:1.5 000001:200:0");
    EXPECT_EQ(FBasket->GetMarketBalance(), 0);
    EXPECT_EQ(FBasket->GetIndexNum(), 3);
}

// The file holds the stocks only, so a basket that goes out and comes back keeps its cash and its value.
TEST_F(TBasketFileTest, AnExportImportedAgainKeepsTheCash) {
    Market().SetPrice("600001", 10);
    Market().SetPrice("600002", 20);
    FBasket = StoreBasket("a", {{"600001", 1000}, {"600002", 500}});
    FBasket->SetBasketBalance(6151.5_cur);
    FBasket->SetMarketBalance(26'151.5_cur);
    ASSERT_TRUE(FBasket->ExportToFile(FFile, false));
    ASSERT_TRUE(FBasket->ImportFromFile(FFile, FError, false));
    EXPECT_EQ(FBasket->GetBasketBalance(), 6151.5_cur);
    // The new members have no price until their quotes are registered, so only the cash counts;
    // then 1000 * 10 + 500 * 20 = 20,000 joins it.
    EXPECT_EQ(FBasket->GetMarketBalance(), 6151.5_cur);

    FBasket->GetRegQuota()->RegList({"600001", "600002"}, STOCK_MARKET, true);
    Settle();
    EXPECT_EQ(FBasket->GetMarketBalance(), 26'151.5_cur);
}

TEST_F(TBasketFileTest, KeepsTheOldFileWhenTheDiskFillsUp) {
    ASSERT_TRUE(Import("600001,A,100\n600002,B,100\n"));
    const std::string Before = ReadFile(FFile);

    rlimit Usual{};
    getrlimit(RLIMIT_FSIZE, &Usual);
    // A limit of 8 bytes makes the write fail partway, as a full disk would. The hard limit stays
    // as it was, since an unprivileged process could not raise it again.
    const rlimit Full{.rlim_cur = 8, .rlim_max = Usual.rlim_max};
    // SIGXFSZ would by default end the process at the first write past the limit; ignored, it lets
    // the write return an error.
    const auto Handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &Full);
    const bool Exported = FBasket->ExportToFile(FFile, false);
    // Both settings hold for the whole process, so they are put back before the expectations,
    // whose own output may go to a file.
    setrlimit(RLIMIT_FSIZE, &Usual);
    std::signal(SIGXFSZ, Handler);

    EXPECT_FALSE(Exported);
    EXPECT_EQ(ReadFile(FFile), Before);
}

} // namespace
} // namespace Vantrel::Basis
