// A run of stored attributes as one table that drives both load and save:
//
//     constexpr TStoredAttr<TFees> FeeAttrs[] = {{"Rate", &TFees::Rate, "0.0003"}, {"Lots", &TFees::Lots}};
//     LoadAttrs(*this, FeeAttrs, FFees);
#pragma once

#include "uFormat.h"
#include "uPropAccess.h"

#include <bit>
#include <iterator>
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

// False for a text that is there but unreadable.
bool ParseAttr(std::string_view Text, std::string_view Default, int& Value);
bool ParseAttr(std::string_view Text, std::string_view Default, std::int64_t& Value);
bool ParseAttr(std::string_view Text, std::string_view Default, bool& Value);
bool ParseAttr(std::string_view Text, std::string_view Default, Currency& Value);
bool ParseAttr(std::string_view Text, std::string_view Default, double& Value);
bool ParseAttr(std::string_view Text, std::string_view Default, std::string& Value);

// The next save writes the default over the text, so it is kept as the attribute "<Name>Unread" and reported.
void KeepUnreadAttr(IXMLPropAccess& Element, std::string_view Name, std::string_view Text);

std::string AttrText(bool Value);
// A text that a host gave in another encoding, or with bytes of none, would leave a file that cannot be read
// again. It is stored as GBK read as UTF-8, with '?' for what is neither.
std::string AttrText(const std::string& Value);
template <class T>
std::string AttrText(const T& Value) {
    return Format("%s", Value);
}

template <class TTable, class TRecord>
void LoadAttrs(IXMLPropAccess& Element, const TTable& Table, TRecord& Record) {
    for (const auto& Attr : Table) {
        const std::string Text = Element.GetValue(Attr.Name);
        if (!std::visit([&](auto Field) { return ParseAttr(Text, Attr.Default, Record.*Field); }, Attr.Field))
            KeepUnreadAttr(Element, Attr.Name, Text);
    }
}

// A bit for each row of a table, the first row lowest.
using TAttrSet = std::uint64_t;
inline constexpr TAttrSet AllAttrs = ~TAttrSet();

template <class TTable, class TRecord>
void SaveAttrs(TPropAccess& Element, const TTable& Table, const TRecord& Record, TAttrSet Wanted = AllAttrs) {
    TStrings Texts;
    std::vector<TXMLAttr> Attrs;
    Texts.reserve(std::size(Table)); // the attributes point into it
    Attrs.reserve(std::size(Table));
    for (const auto& Attr : Table) {
        if (Wanted & 1) {
            Texts.push_back(std::visit([&](auto Field) { return AttrText(Record.*Field); }, Attr.Field));
            Attrs.push_back({Attr.Name, Texts.back()});
        }
        Wanted = std::rotr(Wanted, 1);
    }
    Element.SetValues(Attrs);
}

// Saves only what has changed in a record, in two steps, so that the record need not stay locked for the
// second. The first save is a whole one.
template <class TRecord>
class TAttrChanges {
public:
    template <std::size_t Count>
    void Note(const TStoredAttr<TRecord> (&Table)[Count], const TRecord& Record) {
        static_assert(Count <= std::numeric_limits<TAttrSet>::digits);
        for (std::size_t Row = 0; Row < Count; ++Row)
            std::visit(
                [&](auto Field) {
                    if (FNoted.*Field != Record.*Field) {
                        FNoted.*Field = Record.*Field;
                        FDue |= TAttrSet(1) << Row;
                    }
                },
                Table[Row].Field);
    }

    template <class TTable>
    void Save(TPropAccess& Element, const TTable& Table) {
        if (FDue != 0)
            SaveAttrs(Element, Table, FNoted, std::exchange(FDue, 0));
    }

    void MarkAll() { FDue = AllAttrs; }
    bool IsWhole() const { return FDue == AllAttrs; }

private:
    TRecord FNoted;
    TAttrSet FDue = AllAttrs;
};

} // namespace Vantrel
