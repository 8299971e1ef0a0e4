/*
 * Turns a filter text into a modal Qt dialog and answers the chosen path, or nothing on cancel.
 * Both public functions run through ChooseFile and differ in the accept mode alone. A chooser set
 * by SetFileChooser is asked first, and then no dialog is built.
 */
#include "uFileDialogs.h"

#include "uQtText.h"
#include "uText.h"

#include <QFileDialog>

namespace Vantrel {
namespace {

TFileChooser FileChooser;

std::optional<std::string> ChooseFile(QWidget* Parent, std::string_view Filter, QFileDialog::AcceptMode Mode) {
    if (FileChooser)
        return FileChooser(Filter);

    const TStrings Pieces = Split(Filter, '|');
    QStringList Filters;
    // A last description without a pattern is dropped. "CSV|*.csv;*.txt" becomes "CSV (*.csv
    // *.txt)", the form Qt reads.
    for (std::size_t Index = 0; Index + 1 < Pieces.size(); Index += 2)
        Filters << ToQString(Pieces[Index] + " (" + ReplaceAll(Pieces[Index + 1], ";", " ") + ")");

    const bool Saving = Mode == QFileDialog::AcceptSave;
    QFileDialog Dialog(Parent, Saving ? "另存为" : "打开");
    Dialog.setAcceptMode(Mode);
    Dialog.setFileMode(Saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    Dialog.setNameFilters(Filters);
    // The suffix of "*.*" would be a bare "*", so that pattern sets none.
    if (Saving && Pieces.size() > 1 && Pieces[1] != "*.*")
        Dialog.setDefaultSuffix(QFileInfo(ToQString(Pieces[1])).suffix());
    if (Dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FromQString(Dialog.selectedFiles().value(0));
}

} // namespace

std::optional<std::string> ChooseFileToOpen(QWidget* Parent, std::string_view Filter) {
    return ChooseFile(Parent, Filter, QFileDialog::AcceptOpen);
}

std::optional<std::string> ChooseFileToSave(QWidget* Parent, std::string_view Filter) {
    return ChooseFile(Parent, Filter, QFileDialog::AcceptSave);
}

void SetFileChooser(TFileChooser Chooser) {
    FileChooser = std::move(Chooser);
}

} // namespace Vantrel
