/*
 * Shows a Qt file dialog through runDialog() and remembers the confirmed file for the next call.
 */
#include "gui/FileDialog.h"

#include "gui/Dialogs.h"

#include <QFileDialog>

std::optional<QString> FileDialog::execute(QWidget *owner)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(purpose_ == Purpose::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!lastConfirmed_.isEmpty())
        dialog.selectFile(lastConfirmed_);
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Set only after a confirmed dialog, so cancelling keeps the earlier name as the next
    // preselection.
    lastConfirmed_ = dialog.selectedFiles().constFirst();
    return lastConfirmed_;
}
