// Selection in the number inputs. Main thread only.
#pragma once

class QWidget;

namespace Vantrel {

// Selects the whole text of an edit, or else its last -Digits characters and one more when it holds a decimal
// point, so that typing replaces them. Any other control, and an edit with a selection, is left alone.
void SelectEditTail(QWidget* Control, bool SelectAll, int Digits);

} // namespace Vantrel
