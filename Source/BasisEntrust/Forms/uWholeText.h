// Text that the dialogs put into their edits. An edit's length limit is for typing: a name from the host or a
// figure of a stored basket may be longer, and is shown whole, so that it comes back as it was. Main thread
// only.
#pragma once

#include <string_view>

class QLineEdit;

namespace Vantrel::Basis {

// Shows the text whole. Typing stays held to the limit that the edit was made with: it may shorten a longer
// text, or replace part of it by as much, but never lengthen it, and once it is within the limit it stays so.
void SetWholeText(QLineEdit* Edit, std::string_view Text);

} // namespace Vantrel::Basis
