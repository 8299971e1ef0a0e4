/*
 * Fills list widgets with names and reads the selected and ticked entries back by position.
 */
#include "uNameLists.h"

#include "uQtText.h"

#include <QListWidget>

namespace Vantrel::Basis {

void FillNames(QListWidget* List, const TStrings& Names, bool CheckBoxes) {
    List->clear();
    for (const std::string& Name : Names) {
        // Given as parent, the list takes in the entry and owns it.
        auto* Entry = new QListWidgetItem(ToQString(Name), List);
        if (CheckBoxes)
            Entry->setCheckState(Qt::Unchecked);
    }
    List->setCurrentRow(0);
}

int SelectedEntry(const QListWidget* List) {
    // The current row can be an entry that is not selected, so the selection is asked first.
    return List->selectedItems().isEmpty() ? -1 : List->currentRow();
}

std::vector<int> CheckedEntries(const QListWidget* List) {
    std::vector<int> Positions;
    for (int Position = 0; Position < List->count(); ++Position)
        if (List->item(Position)->checkState() == Qt::Checked)
            Positions.push_back(Position);
    return Positions;
}

std::string NameAt(const QListWidget* List, int Position) {
    // The position must exist, since item() answers null otherwise.
    return FromQString(List->item(Position)->text());
}

} // namespace Vantrel::Basis
