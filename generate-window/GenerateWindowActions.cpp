/*
 * Answers the window's buttons. Clean, Replace edited and Extract ask a question first, and the
 * work then goes to runJob(), which hands it to another thread. What two of those questions name,
 * edited_ and extraction_, was left by showOutcome(). Saving the settings is done here at once,
 * and app_ is then brought into step with the file written.
 */
#include "generate-window/GenerateWindow.h"

#include "base/Failure.h"
#include "generate-window/Questions.h"
#include "gui/Dialogs.h"
#include "project/SettingsEditing.h"
#include "ui_GenerateWindow.h"
#include "xml/ExistingFile.h"
#include "xml/FileSave.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

void GenerateWindow::btnOpenClick()
{
    QFileDialog dialog(this, tr("Open an app or res folder"), app_.folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (runDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        openFolder(dialog.selectedFiles().constFirst());
}

void GenerateWindow::btnAddWidthClick() { widths_->addTyped(); }

void GenerateWindow::btnRemoveWidthClick() { widths_->removeSelected(); }

void GenerateWindow::btnCheckClick() { runJob(GenerationRunner::Task::check); }

void GenerateWindow::btnCleanClick()
{
    if (askToClean(this) == QMessageBox::Yes)
        runJob(GenerationRunner::Task::clean);
}

void GenerateWindow::btnReplaceEditedClick()
{
    // The true reaches settings.replaceEdited of this one job: runJob() sets it on a copy of the
    // chosen settings, so later jobs do not inherit it.
    if (askToReplaceEdited(this, edited_) == QMessageBox::Yes)
        runJob(GenerationRunner::Task::generate, true);
}

void GenerateWindow::btnGenerateClick() { runJob(GenerationRunner::Task::generate); }

void GenerateWindow::btnSaveSettingsClick()
{
    if (const std::optional<QString> problem = problemWithAny(chosenOptions()))
        throw Failure(*problem);
    const SettingsToWrite toWrite = settingsToWriteOf(app_);
    const QString &file = toWrite.file;
    const QString shown = QDir(app_.folder).relativeFilePath(file);
    const std::optional<QStringList> &res = toWrite.res;
    const std::optional<QByteArray> now = existingContent(file, shown);
    if (now != app_.settingsBytes) {
        const QMessageBox::StandardButton answer = askAboutAChangedFile(this, shown);
        // Discard reads the folder again, which drops the choices made here, and then returns
        // below because it is not Save. Save goes on with the content just read, so the other
        // edits in the file are kept.
        if (answer == QMessageBox::Discard)
            openFolder(app_.folder);
        if (answer != QMessageBox::Save)
            return;
    }
    // Only what was changed here is written: the file's other values stay.
    OptionValues changed = changedOptions();
    if (res)
        changed.insert(QStringLiteral("res"), *res);
    // An option that shows another's value (text "as spacing") is written as none of its own.
    for (const QString &option : changed.keys()) {
        // keys() gives a list of its own, so removing from the map does not disturb the loop.
        if (option != u"res" && option != u"widths" && settings_->followsAnother(option))
            changed.remove(option);
    }
    const EditedSettings edited = editedSettings(now.value_or(QByteArray()), shown, changed);
    if (!edited.lostComments.isEmpty() && askToLoseComments(this, shown, edited.lostComments) != QMessageBox::Save)
        return;
    // app_ is updated only once this has returned: an exception leaves it describing the last file
    // read or saved.
    xml::saveFile(file, [&](QIODevice &device) { device.write(edited.bytes); });
    app_.settingsFile = file;
    app_.settingsNameRes = true;
    readSettings_ = chosenSettings();
    // The next save compares the file with these bytes; older ones would make this save look like
    // somebody else's change.
    app_.settingsBytes = edited.bytes;
    results_->showStatus(tr("Settings saved in %1").arg(shown));
}

void GenerateWindow::btnExtractClick()
{
    // The plan of the last reading, which the job plans again before it writes.
    if (extraction_ && extraction_->sizes != 0 && askToReplaceLiteralSizes(this, *extraction_, extractionLines_) == QMessageBox::Save)
        runJob(GenerationRunner::Task::extract);
}
