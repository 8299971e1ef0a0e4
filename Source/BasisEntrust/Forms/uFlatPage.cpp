/*
 * Reduces HTML to a flat run of headings and paragraphs in one pass. FlatPage cuts the input at
 * its tags and feeds the pieces to TBlocks, which gathers text until a block tag ends it; Finish
 * closes the last block and joins the result. Tags are matched in a lower-cased copy while text
 * comes from the original, so both must have the same length.
 */
#include "uFlatPage.h"

#include "uText.h"

#include <algorithm>

namespace Vantrel::Basis {
namespace {

constexpr std::size_t MaxBlocks = 2000;
constexpr std::string_view HeadingTags[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
constexpr std::string_view BlockTags[] = {"p", "br", "hr", "div", "table", "tr", "ul", "ol", "li", "dt", "dd"};
constexpr std::string_view CellTags[] = {"td", "th"};
constexpr std::string_view HiddenTags[] = {"script", "style", "title"};

bool IsAmong(std::string_view Name, std::span<const std::string_view> Names) {
    return std::ranges::find(Names, Name) != Names.end();
}

class TBlocks {
public:
    void AddText(std::string_view Text) { FText += Text; }

    void AddTag(std::string_view Name, bool Closes) {
        const bool IsHeading = IsAmong(Name, HeadingTags);
        if (IsHeading || IsAmong(Name, BlockTags)) {
            EndBlock();
            // A closing heading falls back to a paragraph, so the text after it is not shown as a
            // heading.
            FTag = IsHeading && !Closes ? Name : "p";
            if (Name == "li" && !Closes)
                AddText("• ");
        } else if (IsAmong(Name, CellTags)) {
            // Keeps the texts of neighbouring cells apart within the row's paragraph.
            AddText(" ");
        }
    }

    std::string Finish() {
        EndBlock();
        return Join(FBlocks, "");
    }

private:
    void EndBlock() {
        if (!Trim(FText).empty() && FBlocks.size() < MaxBlocks)
            FBlocks.push_back("<" + FTag + ">" + FText + "</" + FTag + ">");
        // Cleared even when the block was blank or over the limit, so dropped text cannot leak
        // into the next block.
        FText.clear();
    }

    TStrings FBlocks;
    std::string FTag = "p";
    std::string FText;
};

// Takes the text before the mark, and the mark, off the front. Without a mark it takes all.
std::string_view TakeUntil(std::string_view& Text, std::string_view Mark) {
    const std::string_view Before = Text.substr(0, Text.find(Mark));
    // Without a mark Before is the whole text, and the bound keeps the removal within it.
    Text.remove_prefix(std::min(Before.size() + Mark.size(), Text.size()));
    return Before;
}

} // namespace

std::string FlatPage(std::string_view Html) {
    const std::string Folded = LowerCase(Html);
    TBlocks Blocks;
    for (std::string_view Rest = Folded; !Rest.empty();) {
        // Must be taken before TakeUntil shortens Rest.
        const std::size_t Start = Folded.size() - Rest.size();
        Blocks.AddText(Html.substr(Start, TakeUntil(Rest, "<").size()));

        std::string_view Tag = TakeUntil(Rest, Rest.starts_with("!--") ? "-->" : ">");
        const bool Closes = Tag.starts_with('/');
        Tag.remove_prefix(Closes ? 1 : 0);
        const std::string Name(Tag.substr(0, Tag.find_first_of(" \t\r\n/")));
        if (!Closes && IsAmong(Name, HiddenTags)) {
            // Script text may itself contain "<", so the search is for the matching end tag.
            // Without one, the rest of the page is skipped.
            TakeUntil(Rest, "</" + Name);
            TakeUntil(Rest, ">");
        }
        Blocks.AddTag(Name, Closes);
    }
    return Blocks.Finish();
}

} // namespace Vantrel::Basis
