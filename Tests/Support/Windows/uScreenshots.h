// Pictures of windows, for a person to look at, and the part of that look which a test can do.
#pragma once

#include "uText.h"

class QWidget;

namespace Vantrel {

// One line for each visible control whose text is cut off, that sticks out of its parent or that covers
// another.
TStrings FindClipping(QWidget* Window);

// Writes screenshots/<class name><suffix>.png in the build folder, and fails the test for whatever is clipped.
void SaveScreenshot(QWidget* Window, std::string_view Suffix = {});

} // namespace Vantrel
