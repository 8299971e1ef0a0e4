/*
 * Checks the services that the host offers to the library: module loading, parameter files, change
 * notices, quotes, requests, message boxes and checksums. The library itself is not started, so
 * each test calls the services directly and sees only the effects of its own calls. Faults are
 * switched on through the services too, and time advances through Pass, which lets delays be
 * checked to the millisecond.
 */
#include "uBondRequestIntf.h"
#include "uHostTest.h"

namespace Vantrel::Sim {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class TServicesTest : public THostTest {
protected:
    TServicesTest() : THostTest({.StartLibrary = false}) {}

    TParamFiles& Files() { return Services().ParamFiles(); }
    TQuoteHub& Quotes() { return Services().Quotes(); }

    // Creates the folder as well, so that a test can put its own file in place before the service
    // first opens it.
    std::string Prepare(std::string_view FileKey) {
        const std::string Name = Files().FileNameOf(FileKey);
        ForceDirectories(ExtractFilePath(Name));
        return Name;
    }
};

TEST_F(TServicesTest, TheProgramExportsALoaderWhosePartsCanBeSwitchedOff) {
    auto* Load = MainModule().Find(HostExport::LoadLibraryEx);
    ASSERT_TRUE(Load);
    TModule* SysAPIs = Load(HostLibrary::SysAPIs);
    EXPECT_FALSE(SysAPIs->Find(HostExport::DLLParser));
    EXPECT_FALSE(Load("libUnknown.so"));

    int Calls = 0;
    // The interceptor runs besides the real function, not instead of it: Unnamed is still filled.
    // The direct calls to Locks() below do not pass through it, so the count stays at one.
    Loader().Intercept(HostExport::GetLocker, [&] { ++Calls; });
    Ref<ILock> Unnamed;
    SysAPIs->Find(HostExport::GetLocker)(Unnamed, "");
    // An empty name stands for one lock like any other name, and asking again returns the same
    // one.
    EXPECT_EQ(Unnamed, Services().Locks().Get(""));
    EXPECT_NE(Unnamed, Services().Locks().Get("other"));
    EXPECT_EQ(Calls, 1);

    Loader().SetOffered(HostExport::GetLocker, false);
    // Withdrawing an export takes effect on a module that is already loaded.
    EXPECT_FALSE(SysAPIs->Find(HostExport::GetLocker));
    Loader().SetOffered(HostLibrary::SysAPIs, false);
    EXPECT_FALSE(Load(HostLibrary::SysAPIs));
}

TEST_F(TServicesTest, AParameterFileChangesOnlyThroughASaveThatSucceeds) {
    auto Parser = Files().Open("Basis.xml");
    Parser->ForcePath("root/kept", nullptr);
    EXPECT_EQ(Files().Open("Basis.xml"), Parser);
    EXPECT_EQ(Files().Save(Parser.Get()), XMLSaved);
    Parser->ForcePath("root/lost", nullptr);
    Files().SetSavesFail(true);
    EXPECT_NE(Files().Save(Parser.Get()), XMLSaved);

    // Open returns the parser it already holds, which still contains root/lost. Only after a
    // restart does it show what reached the disk.
    Restart();
    Parser = Files().Open("Basis.xml");
    EXPECT_EQ(Parser->GetRootNode()->GetXML(), "<root><kept/></root>");
}

TEST_F(TServicesTest, EveryFileThatDoesNotParseIsKeptAside) {
    const std::string Name = Prepare("Basis.xml");
    for (const char* Broken : {"<root><item", "<root></other>"}) {
        WriteFile(Name, Broken);
        ASSERT_TRUE(Files().Open("Basis.xml"));
        // Closing writes a sound document over the broken one, so the broken text survives only in
        // the copy set aside. The second copy must not replace the first.
        EXPECT_EQ(Files().Close("Basis.xml", true), XMLSaved);
    }

    TStrings Kept;
    for (const std::string& File : ListDirectory(ExtractFilePath(Name)))
        if (File.ends_with(".bad"))
            Kept.push_back(ReadFile(ExtractFilePath(Name) + File));
    EXPECT_THAT(Kept, testing::UnorderedElementsAre("<root><item", "<root></other>"));
    EXPECT_THAT(LogLines("Basis.xml"), SizeIs(2));
}

TEST_F(TServicesTest, AFileThatCouldNotBeReadIsNotOverwrittenWhenItComesBack) {
    const std::string Name = Prepare("Basis.xml");
    ForceDirectories(Name); // unreadable even with every right
    const auto Parser = Files().Open("Basis.xml");
    EXPECT_TRUE(Logged("无法读取"));

    RenameFile(Name, Name + ".folder");
    WriteFile(Name, "<root>precious</root>");
    // The parser never saw what the file holds, so saving it would wipe out content that nobody
    // has read. The save stays refused even though the file could now be read.
    EXPECT_NE(Files().Save(Parser.Get()), XMLSaved);
    EXPECT_EQ(ReadFile(Name), "<root>precious</root>");
}

TEST_F(TServicesTest, AHandlerMayChangeTheSubscriptionsDuringANotice) {
    const auto Notifier = NewChangeNotify();
    std::string Calls;
    auto Second = [&](TChangeKind, IInterface*) { Calls += '2'; };
    auto Third = [&](TChangeKind, IInterface*) { Calls += '3'; };
    auto Late = [&](TChangeKind, IInterface*) { Calls += 'L'; };
    // The first notice gives "13": Second is removed before its turn, and Late, added meanwhile,
    // has to wait. The second gives "13L", with Late called once although First has added it
    // again.
    auto First = [&](TChangeKind, IInterface*) {
        Calls += '1';
        Notifier->RemoveOnChange(this, TChangeHandler::Of(Second));
        Notifier->AddOnChange(this, TChangeHandler::Of(Late));
    };
    for (const auto& Handler :
         {TChangeHandler::Of(First), TChangeHandler::Of(Second), TChangeHandler::Of(Third)})
        Notifier->AddOnChange(this, Handler);

    Notifier->Notify(TChangeKind::Quote, nullptr);
    Notifier->Notify(TChangeKind::Quote, nullptr);
    EXPECT_EQ(Calls, "1313L");
}

TEST_F(TServicesTest, QuotesFlowFromTheCommitOnStartingWithTheLatest) {
    std::vector<int> Prices;
    // Runs off the main thread, so Prices is looked at only after Unregister.
    auto OnQuote = [&](const TQuoteRec& Rec) {
        EXPECT_FALSE(IsMainThread());
        Prices.push_back(int{Rec.Prices.Last});
    };
    const int Handle = Quotes().Register(Quote("600001").Rec().Key, 0, TQuoteHandler::Of(OnQuote));
    SendQuote(Quote("600001").Last(1));
    SendQuote(Quote("600001").Last(2));
    // Nothing is delivered before the commit, which then hands over the latest record only: 2000
    // arrives and 1000 does not.
    Quotes().Commit(0);
    SendQuote(Quote("600001").Last(3));

    Quotes().SetFeedStopped(TMarketClass::Stock, true);
    // Dropped, not queued: the record stays at 3000, and 4000 does not turn up once the feed
    // resumes.
    SendQuote(Quote("600001").Last(4));
    EXPECT_EQ(int{Quotes().GetQuoteRec("600001", 1)->Prices.Last}, 3000);
    Quotes().SetFeedStopped(TMarketClass::Stock, false);

    SendQuote(Quote("600002").Last(5));
    // A changed key needs a commit of its own, which delivers the 5 already sent for 600002. The 6
    // for the old key is then ignored.
    Quotes().ChangeKey(Handle, Quote("600002").Rec().Key);
    Quotes().Commit(0);
    SendQuote(Quote("600001").Last(6));
    EXPECT_NE(Quotes().Unregister(Handle), 0);
    SendQuote(Quote("600002").Last(7));

    EXPECT_THAT(Prices, ElementsAre(2000, 3000, 5000));
    EXPECT_EQ(Quotes().RegistrationCount(), 0);
}

// Collects one code per reply, so an empty list means no reply and a repeated reply would show as
// a second element.
class TReplies : public TInterfacedObject, public virtual IAsyncCallBack {
public:
    void BaseAsyncCallBack(IRequestData_Std& Request) override { Codes.push_back(Request.ResultCode()); }

    std::vector<int> Codes;
};

TEST_F(TServicesTest, ARequestCanBeDelayedFailedTimedOutOrUnknown) {
    constexpr int TimeOutMs = 1000;
    const auto Send = [&](TRequestFault Fault) {
        // The fault is set anew before each request, and requests already under way keep the one
        // they were sent with.
        Services().Requests().SetFault(FN_INTERBANK_REPO, Fault);
        Ref<IInterface> Request;
        auto Replies = Make<TReplies>();
        if (Services().Requests().CreateRequest(FN_INTERBANK_REPO, Request) == 0)
            Supports<IRequestData_Std>(Request)->SendAsync(TimeOutMs, Replies);
        return Replies;
    };
    const auto Slow = Send({.DelayMs = 300});
    const auto Failed = Send({.ResultCode = 7});
    const auto Lost = Send({.DelayMs = 5000});
    const auto Unknown = Send({.Missing = true});

    Pass(299);
    EXPECT_THAT(Slow->Codes, IsEmpty());
    EXPECT_THAT(Failed->Codes, ElementsAre(7));
    // Brings the total to 1000 ms, the time-out. Slow was due at 300; Lost, due at 5000, is given
    // up now.
    Pass(701);
    EXPECT_THAT(Slow->Codes, ElementsAre(0));
    EXPECT_THAT(Lost->Codes, ElementsAre(TSimRequest::NoReply));
    EXPECT_THAT(Unknown->Codes, IsEmpty());
    Send({.DelayMs = 300}); // still waiting when the host ends, and not to be leaked
}

TEST_F(TServicesTest, AQuestionTakesTheScriptsAnswerOrItsDefault) {
    MessageBoxes().Answer(TModalResult::Yes);
    constexpr unsigned DefaultNo = MessageBoxFlag::YesNo | MessageBoxFlag::DefaultSecond;
    // Offers no choice, so it leaves the scripted Yes for the next box. The third finds no answer
    // left and takes its second button, No.
    EXPECT_EQ(MessageBoxes().Show({"a", "", MessageBoxFlag::IconWarning}), TModalResult::Ok);
    EXPECT_EQ(MessageBoxes().Show({"b", "", DefaultNo}), TModalResult::Yes);
    EXPECT_EQ(MessageBoxes().Show({"c", "", DefaultNo}), TModalResult::No);
    EXPECT_THAT(MessageBoxes().TakeTexts(), ElementsAre("a", "b", "c"));
}

TEST_F(TServicesTest, TheChecksumIsTheStandardOne) {
    WriteFile(Home() + "check", "123456789");
    // CBF43926 is the published check value of CRC-32 for these nine digits. A file that does not
    // exist gives an empty string.
    EXPECT_EQ(NewCRC32()->GetFileCRC(Home() + "check"), "CBF43926");
    EXPECT_EQ(NewCRC32()->GetFileCRC(Home() + "missing"), "");
}

} // namespace
} // namespace Vantrel::Sim
