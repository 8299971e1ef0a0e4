// The pictures of the basket set-up's tool bars. They are drawn, so they stay sharp at any scale.
#pragma once

class QIcon;

namespace Vantrel::Basis {

enum class TToolImage { Add, Modify, Delete, Import, Export, Download };

QIcon ToolImage(TToolImage Image);

} // namespace Vantrel::Basis
