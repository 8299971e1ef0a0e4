/*
 * Checks the text, date and file helpers by comparing their results with fixed values. The text
 * and date cases stand alone, but the steps of the file test share one temporary folder and build
 * on each other: its final listing shows what the failed write left.
 */
#include "uDateTime.h"
#include "uErrors.h"
#include "uFiles.h"
#include "uText.h"

#include <gtest/gtest.h>

namespace Vantrel {
namespace {

TEST(Text, SplitsAndFolds) {
    EXPECT_EQ(Split("a,,b,", ','), (TStrings{"a", "", "b", ""}));
    EXPECT_EQ(Split("", ','), TStrings{});
    // A carriage return with a line feed counts as one break, and the break at the very end adds
    // no empty line.
    EXPECT_EQ(SplitLines("a\r\n\nb\rc\n"), (TStrings{"a", "", "b", "c"}));
    EXPECT_EQ(Trim("\t 国债 \r\n"), "国债");
    EXPECT_TRUE(IsSameText("tf2703", "TF2703"));
    EXPECT_FALSE(IsSameText("é", "É"));
}

TEST(Text, ConvertsGbkAndMarksWhatItCannot) {
    const std::string Gbk = "\xB9\xFA\xD5\xAE";
    EXPECT_EQ(Utf8ToGbk("国债A"), Gbk + "A");
    EXPECT_EQ(TryGbkToUtf8(Gbk), "国债");
    EXPECT_EQ(Utf8ToGbk("a😀b"), "a?b");
    EXPECT_EQ(GbkToUtf8(Gbk.substr(0, 3)), "国?"); // a name field cut inside a character
    EXPECT_FALSE(TryGbkToUtf8("\xFF\xFF"));
    EXPECT_TRUE(IsUtf8("国债"));
    EXPECT_FALSE(IsUtf8(Gbk));
}

TEST(Dates, CountAndPrintAsTheHostDoes) {
    // Day 0 is 30 December 1899.
    EXPECT_EQ(EncodeDate(1900, 1, 1).Days(), 2);
    EXPECT_EQ(EncodeDate(2024, 3, 1) - EncodeDate(2024, 2, 1), 29);
    EXPECT_EQ(EncodeDate(2024, 3, 8).DayOfWeek(), 5);
    EXPECT_EQ(EncodeDate(2024, 8, 31).AddMonths(-6), EncodeDate(2024, 2, 29));
    EXPECT_EQ(EncodeDate(2024, 12, 31).AddMonths(14), EncodeDate(2026, 2, 28));
    // Two days and 14 hours count as 2 whole days.
    EXPECT_EQ(DaysBetween(EncodeDate(2024, 3, 1) + EncodeTime(10, 0), EncodeDate(2024, 3, 4)), 2);
    for (const char* Text : {"20230229", "20231301", "2023010", "abcdefgh"})
        EXPECT_FALSE(TryYMDToDate(Text)) << Text;

    const TDateTime Moment = EncodeDate(2024, 3, 7) + EncodeTime(9, 5, 1, 20);
    // MM means the month after YYYY but the minutes after HH.
    EXPECT_EQ(FormatDateTime("YYYYMMDDHHMM", Moment), "202403070905");
    EXPECT_EQ(FormatDateTime("yy-m-d hh:mm:ss.zzz", Moment), "24-3-7 09:05:01.020");
}

TEST(Files, AFailedWriteLeavesNothingBehind) {
    const TTempFolder Folder;
    const std::string Name = Folder.Path() + "a.txt";
    WriteFile(Name, "one");
    AppendToFile(Name, std::string(1, '\0'));
    EXPECT_EQ(ReadFile(Name), std::string("one\0", 4));

    ASSERT_TRUE(ForceDirectories(Folder.Path() + "Logs"));
    // Logs is a folder, so the write fails; the listing below would show a half-written file.
    EXPECT_THROW(WriteFile(Folder.Path() + "Logs", "two"), EOSError);
    EXPECT_THROW(ReadFile(Folder.Path() + "none"), EOSError);
    EXPECT_EQ(ListDirectory(Folder.Path()), (TStrings{"Logs", "a.txt"}));
    EXPECT_EQ(SubFolder(Folder.Path(), "logs"), Folder.Path() + "Logs/");
}

} // namespace
} // namespace Vantrel
