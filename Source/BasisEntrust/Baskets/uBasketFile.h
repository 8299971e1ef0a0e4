// The basket text file: one member to a line, as code,name,amount[,weight]. It is written in GBK with CR LF
// and read as GBK or UTF-8.
#pragma once

#include "uCurrency.h"
#include "uRequestIntf.h"
#include "uText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Basis {

struct TBasketLine {
    std::string Code;
    std::string CodeName;
    int Amount = 0;
    Currency WeightRate;
};

std::string EncodeBasketFile(const std::vector<TBasketLine>& Lines);
TStrings DecodeBasketFile(std::string_view Bytes);

// The message about the first two lines that name one stock; empty when there are none.
std::optional<std::string> CheckDuplicateCodes(const TStrings& Lines);

// Opens the text in which the user is shown the findings.
inline constexpr std::string_view FindingsHeading = "文件检查失败，请修正文件内容！\r\n";

struct TCheckedLines {
    std::vector<TBasketLine> Valid; // with whole codes and the host's names
    std::string Findings;           // a line for each line that is faulty or doubtful
};

TCheckedLines CheckImportLines(const TStrings& Lines, IBizContnr& Host);

} // namespace Vantrel::Basis
