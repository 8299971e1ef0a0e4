// The list boxes of basket and portfolio names. Main thread only.
#pragma once

#include "uText.h"

#include <vector>

class QListWidget;

namespace Vantrel::Basis {

// Replaces the entries and selects the first.
void FillNames(QListWidget* List, const TStrings& Names, bool CheckBoxes);
// Positions count from 0. The selected one is -1 when there is none.
int SelectedEntry(const QListWidget* List);
std::vector<int> CheckedEntries(const QListWidget* List);
std::string NameAt(const QListWidget* List, int Position);

} // namespace Vantrel::Basis
