/*
 * Converts basket members to the bytes of the text file and back, and checks the lines that were
 * read. Both checks take the decoded lines and number them from 1; the one for duplicates needs
 * only the text, the other splits the fields and asks the host for names. Both bring a code to
 * full length first, so one that lost its zeros matches its whole form.
 */
#include "uBasketFile.h"

#include "uBasisCommon.h"
#include "uCodes.h"
#include "uFormat.h"

namespace Vantrel::Basis {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr int MaxAmount = 10'000'000;

enum TField : std::size_t { CodeField, NameField, AmountField, WeightField };

// Spreadsheets drop the leading zeros of a code.
std::string WholeCode(std::string_view Code) {
    // An empty code stays empty instead of turning into zeros, and a longer one is cut to the
    // length.
    if (Code.empty() || Code.size() >= StockCodeLength)
        return std::string(Code.substr(0, StockCodeLength));
    return std::string(StockCodeLength - Code.size(), '0').append(Code);
}

// A closing comma opens no further field.
TStrings FieldsOf(std::string_view Line) {
    TStrings Fields = Split(Line, ',');
    if (!Fields.empty() && Fields.back().empty())
        Fields.pop_back();
    return Fields;
}

// Both members can be set: a doubtful line is kept and reported too. The finding is only a view,
// so its text must outlive the check, as literals do.
struct TLineCheck {
    std::optional<TBasketLine> Valid;
    std::string_view Finding;
};

TLineCheck Faulty(std::string_view Finding) {
    return {std::nullopt, Finding};
}

TLineCheck CheckImportLine(const TStrings& Fields, IBizContnr& Host) {
    if (Fields.size() <= AmountField)
        return Faulty("：个股定义不完整");
    if (Fields[CodeField].empty())
        return Faulty("：代码为空");
    const std::string Code = WholeCode(Fields[CodeField]);
    // The name field of the file is not read; the host's name goes into the result.
    const std::string Name = Host.GetCodeName(Code);
    if (Name.empty())
        return Faulty("：代码不存在");

    const std::optional<int> Amount = Fields[AmountField].empty() ? 0 : TryStrToInt(Fields[AmountField]);
    if (!Amount)
        return Faulty("：权重数量不是有效的整数");
    if (*Amount < 0)
        return Faulty("：权重数量必须是正数");
    if (*Amount > MaxAmount)
        return Faulty("：权重数量太大，超出一千万，请控制风险");

    const bool HasWeight = Fields.size() > WeightField;
    const std::optional<Currency> Weight =
        HasWeight && !Fields[WeightField].empty() ? TryStrToCurr(Fields[WeightField]) : Currency();
    if (!Weight)
        return Faulty("：权重比例不是有效的数值");
    if (*Weight < 0)
        return Faulty("：权重比例不能小于零");
    // A line without a weight field may have the amount 0.
    if (HasWeight && *Amount == 0 && *Weight == 0)
        return Faulty("：权重数量和权重比例至少有一个不为零");

    return {TBasketLine{Code, Name, *Amount, *Weight},
            *Amount % SharesPerLot != 0 ? "：权重数量必须是100的整数倍" : ""};
}

} // namespace

std::string EncodeBasketFile(const std::vector<TBasketLine>& Lines) {
    std::string Text;
    for (const TBasketLine& Line : Lines)
        Text += Format("%s,%s,%d,%s%s", Line.Code, Line.CodeName, Line.Amount, Line.WeightRate, LineBreak);
    return Utf8ToGbk(Text);
}

TStrings DecodeBasketFile(std::string_view Bytes) {
    // Left in place, the mark would become part of the first code.
    if (Bytes.starts_with(ByteOrderMark))
        Bytes.remove_prefix(ByteOrderMark.size());
    return IsUtf8(Bytes) ? SplitLines(Bytes) : SplitLines(GbkToUtf8(Bytes));
}

std::optional<std::string> CheckDuplicateCodes(const TStrings& Lines) {
    TTextMap<std::size_t> FirstRows;
    std::optional<std::pair<std::size_t, std::size_t>> Rows;
    for (std::size_t Row = 1; const std::string_view Line : Lines) {
        const std::size_t Comma = Line.find(',');
        const std::string Code = Comma == Line.npos ? std::string() : WholeCode(Trim(Line.substr(0, Comma)));
        const auto [First, IsNew] = FirstRows.try_emplace(UpperCase(Code), Row);
        // The pair with the earliest first row wins. For codes A, B, B, A, row 3 gives 2 and 3,
        // then row 4 replaces them with 1 and 4.
        if (!IsNew && (!Rows || First->second < Rows->first))
            Rows = {First->second, Row};
        ++Row;
    }
    if (!Rows)
        return std::nullopt;
    return Format("行%d和行%d代码重复!", Rows->first, Rows->second);
}

TCheckedLines CheckImportLines(const TStrings& Lines, IBizContnr& Host) {
    TCheckedLines Result;
    for (std::size_t Row = 1; const std::string& Line : Lines) {
        TLineCheck Check = CheckImportLine(FieldsOf(Line), Host);
        if (Check.Valid)
            Result.Valid.push_back(std::move(*Check.Valid));
        if (!Check.Finding.empty())
            Result.Findings += Format("行号=%d%s%s", Row, Check.Finding, LineBreak);
        ++Row;
    }
    return Result;
}

} // namespace Vantrel::Basis
