// A run of stored attributes as one table that drives both load and save:
//
//     constexpr TStoredAttr<TFees> FeeAttrs[] = {{"Rate", &TFees::Rate, "0.0003"}, {"Lots", &TFees::Lots}};
//     LoadAttrs(*this, FeeAttrs, FFees);
#pragma once

#include "uFormat.h"
#include "uPropAccess.h"

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Vantrel {

template <class TRecord>
struct TStoredAttr {
    std::string_view Name;
    std::variant<int TRecord::*, std::int64_t TRecord::*, bool TRecord::*, Currency TRecord::*,
                 double TRecord::*, std::string TRecord::*>
        Field;
    // Stands in for a missing or unreadable value; when it is empty, 0 does.
    std::string_view Default = {};
};

void ParseAttr(std::string_view Text, std::string_view Default, int& Value);
void ParseAttr(std::string_view Text, std::string_view Default, std::int64_t& Value);
void ParseAttr(std::string_view Text, std::string_view Default, bool& Value);
void ParseAttr(std::string_view Text, std::string_view Default, Currency& Value);
void ParseAttr(std::string_view Text, std::string_view Default, double& Value);
void ParseAttr(std::string_view Text, std::string_view Default, std::string& Value);

std::string AttrText(bool Value);
template <class T>
std::string AttrText(const T& Value) {
    return Format("%s", Value);
}

template <class TTable, class TRecord>
void LoadAttrs(IXMLPropAccess& Element, const TTable& Table, TRecord& Record) {
    for (const auto& Attr : Table)
        std::visit([&](auto Field) { ParseAttr(Element.GetValue(Attr.Name), Attr.Default, Record.*Field); },
                   Attr.Field);
}

// Saves the attributes for whose field IsWanted answers true.
template <class TTable, class TRecord, class TIsWanted>
void SaveAttrsIf(TPropAccess& Element, const TTable& Table, const TRecord& Record, TIsWanted IsWanted) {
    TStrings Texts;
    std::vector<TXMLAttr> Attrs;
    for (const auto& Attr : Table) {
        if (!std::visit(IsWanted, Attr.Field))
            continue;
        Texts.reserve(std::size(Table)); // the attributes point into it
        Attrs.reserve(std::size(Table));
        Texts.push_back(std::visit([&](auto Field) { return AttrText(Record.*Field); }, Attr.Field));
        Attrs.push_back({Attr.Name, Texts.back()});
    }
    if (!Attrs.empty())
        Element.SetValues(Attrs);
}

template <class TTable, class TRecord>
void SaveAttrs(TPropAccess& Element, const TTable& Table, const TRecord& Record) {
    SaveAttrsIf(Element, Table, Record, [](auto) { return true; });
}

// For a record that changes often and little. Written is what the element holds; without it everything is
// saved.
template <class TTable, class TRecord>
void SaveChangedAttrs(TPropAccess& Element, const TTable& Table, const TRecord& Record,
                      std::optional<TRecord>& Written) {
    SaveAttrsIf(Element, Table, Record,
                [&](auto Field) { return !Written || Record.*Field != (*Written).*Field; });
    Written = Record;
}

} // namespace Vantrel
