#include "uBondRequestIntf.h"
#include "uCertificate.h"
#include "uCodeTables.h"
#include "uDLLEntry.h"
#include "uHostEntries.h"
#include "uHostTest.h"
#include "uNotifier.h"
#include "uRequests.h"
#include "uSecurityCodes.h"
#include "uSystemFunc.h"

namespace Vantrel {
namespace {

class THostServiceTest : public THostTest {};

TEST_F(THostServiceTest, MessageBoxesCarryTheFlagsOfTheirKind) {
    MessageBoxes().Answer(TModalResult::Yes);
    std::vector<TModalResult> Answers;
    for (std::uint8_t Kind = 0; Kind <= 5; ++Kind)
        Answers.push_back(ShowMessageBox(TMessageKind{Kind}, "text"));
    EXPECT_EQ(ShowMessageBox(TMessageKind::YesNo, std::string(13, ' ')), TModalResult::NotShown);

    using enum TModalResult;
    EXPECT_THAT(Answers, testing::ElementsAre(Ok, Ok, Yes, No, Cancel, NotShown));
    std::vector<unsigned> Flags;
    for (const auto& Box : MessageBoxes().Shown())
        Flags.push_back(Box.Flags);
    EXPECT_THAT(Flags, testing::ElementsAre(0x40, 0x30, 0x24, 0x134, 0x223));
}

TEST_F(THostServiceTest, WithoutTheHostsLibrariesEveryAnswerIsEmpty) {
    Loader().SetAllOffered(false);
    EXPECT_EQ(ShowMessageBox(TMessageKind::Warning, "text"), TModalResult::NotShown);
    EXPECT_FALSE(CreateRequest<IRequestData724001_Std>());
    EXPECT_FALSE(CurrentHostAccount());
    EXPECT_FALSE(FindSecurityName("600001", STOCK_MARKET));
    EXPECT_FALSE(TNotifier().Get());
    EXPECT_NE(GetParamEntry().SaveXML(nullptr), XMLSaved);
}

TEST_F(THostServiceTest, OnlyAValidReplyInTimeGivesRows) {
    constexpr int Number = IRequestData724001_Std::FunctionNo;
    Services().Requests().SetRows(Number, {{}, {}});
    const auto RowCount = [&](Sim::TRequestFault Fault) {
        Services().Requests().SetFault(Number, Fault);
        const auto Request = CreateRequest<IRequestData724001_Std>();
        return Request ? std::ssize(RowsOf<IAnsItem724001>(SendAndWait(*Request, Number, "test"))) : -1;
    };
    EXPECT_EQ(RowCount({}), 2);
    EXPECT_EQ(RowCount({.ResultCode = 1}), 0);
    EXPECT_EQ(RowCount({.DelayMs = RequestTimeOutMs + 1}), 0);
    EXPECT_EQ(RowCount({.Missing = true}), -1);
}

TEST_F(THostServiceTest, ASubscriptionLastsAsLongAsItsHolder) {
    const TNotifier Notifier;
    int Calls = 0;
    auto Count = [&](TChangeKind, IInterface*) { ++Calls; };
    TSubscription Subscription(Notifier.Get(), this, TChangeHandler::Of(Count));
    Subscription = TSubscription(Notifier.Get(), this, TChangeHandler::Of(Count));
    Notifier.Notify(TChangeKind::Quote, nullptr);
    Subscription = {};
    Notifier.Notify(TChangeKind::Quote, nullptr);
    EXPECT_EQ(Calls, 1);
}

TEST_F(THostServiceTest, TheCertificatePasswordHasADefaultAndReachesNoLog) {
    WriteFile(Home() + "marvok.dll", "no library");
    TCertInfo Info;
    FillCertInfo(Info);
    EXPECT_EQ(Info.KeyFile, Home() + "Cert/key.pem");
    EXPECT_EQ(Info.KeyPassword, "842097");
    EXPECT_FALSE(Logged("842097") || DebugLogged("842097"));
}

TEST_F(THostServiceTest, TheCertificateLibraryWinsOverTheSettingUnlessItRefuses) {
    Exchange().StockAccount().SetValue("CertKeyPassword", "configured");
    EXPECT_EQ(GetCertKeyPassword(), "configured");

    const std::string Library = Home() + "marvok.dll";
    WriteFile(Library, ReadFile(ExtractFilePath(ProgramFileName()) + "libTestCertificate.so"));
    EXPECT_EQ(GetCertKeyPassword(), std::string(32, 'p'));
    EXPECT_FALSE(FindLoadedLibrary(Library));

    Clock::SetNow(StartDate() + EncodeTime(10, 1));
    EXPECT_EQ(GetCertKeyPassword(), "configured");
}

TEST_F(THostServiceTest, OnceTheBusinessContainerIsLoadedItsLoaderIsAsked) {
    const std::string Container = Home() + HostLibrary::BizContnr;
    WriteFile(Container, ReadFile(ExtractFilePath(ProgramFileName()) + "libTestLoader.so"));
    const auto Held = LoadLibrary(Container);
    EXPECT_FALSE(TDLLEntryBase::LoadDLL(HostLibrary::Debug));
    constexpr TExport<const char*()> LastAsked{"LastAskedLibrary"};
    EXPECT_STREQ(Held->Find(LastAsked)(), HostLibrary::Debug);
}

TEST(SecurityCodes, AreReadAndPackedAsTheHostExpects) {
    EXPECT_EQ(EntrustStateIndexOfChar("b"), TEntrustState::Held);
    EXPECT_EQ(EntrustStateIndexOfChar(" "), TEntrustState::Other);
    EXPECT_EQ(EntrustStateIndexOfChar("88"), TEntrustState::NotReported);
    EXPECT_EQ(EntrustStateChar(TEntrustState::Other), " ");
    EXPECT_EQ(EntrustStateChar(static_cast<TEntrustState>(200)), "");
    EXPECT_TRUE(IsStockIndexKind(0x110E) && !IsStockIndexKind(0x1000) && !IsStockIndexKind(0x1101));

    const auto Field = [](std::string_view Code, TSecurityKind Kind) {
        const TCodeRecord Key = FillCodeRecord(Code, Kind);
        return std::string(Key.Code.begin(), Key.Code.end());
    };
    using namespace std::string_literals;
    EXPECT_EQ(Field("TF03", FUTURES_MARKET), "TF03\0\0"s);
    EXPECT_EQ(Field("6000011", STOCK_MARKET), std::string(6, '\0'));
    EXPECT_EQ(Field("16909060", 0x7000), "\4\3\2\1\0\0"s);
    EXPECT_EQ(Field("m709P3000", 0x7001), "m\0\xB8\x0B\x30\x0F"s);
    EXPECT_EQ(Field("IO2412-C-4000", 0x7001), "IO\xA0\x0F\x80\x31"s);
    for (const char* Code : {"ABC709P3000", "m70P3000", "m709X3000", "m7091PPP"})
        EXPECT_EQ(PackOptionCode(Code), Code);
}

} // namespace
} // namespace Vantrel
