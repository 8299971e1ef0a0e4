// A web page reduced to its headings and paragraphs.
//
// The toolkit cannot be given a server's own markup: thirty nested tables stop the main thread, a few thousand
// overflow its stack, and a picture is fetched from the local files.
#pragma once

#include <string>
#include <string_view>

namespace Vantrel::Basis {

// Answers markup without nesting or attributes. A table's row becomes a paragraph.
std::string FlatPage(std::string_view Html);

} // namespace Vantrel::Basis
