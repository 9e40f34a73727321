#include "generate-window/GenerateWindow.h"

#include "base/Failure.h"
#include "generate-window/WindowMemory.h"
#include "gui/Application.h"
#include "ui_GenerateWindow.h"

#include <QDir>

#include <algorithm>

void GenerateWindow::openFolder(const QString &folder)
{
    // Everything of the new app is read first: a failure leaves the window
    // on the app it showed, and nothing of the new one that an action could use.
    try {
        AppSession opened = appSessionOf(folder);
        // Another app: nothing of the last one stays shown, should its first reading fail.
        if (opened.folder != app_.folder) {
            model.setPreview({});
            results_->clearFiles();
            ui->lblCellSource->clear();
        }
        app_ = std::move(opened);
        ui->edtFolder->setText(QDir::toNativeSeparators(app_.folder));
        showSettings(app_.project);
        readSettings_ = chosenSettings();
        rememberFolder(app_.folder);
        showRecentFolders();
    } catch (const Failure &) {
        ui->edtFolder->setText(QDir::toNativeSeparators(app_.folder));
        throw;
    }
    extractionStale_ = true;
    extraction_.reset();
    showExtraction();
    statusNote_.clear();
    resultsOfAction_ = false;
    results_->clearLines();
    ui->tblPreview->scrollToTop();
    watcher_.watch(app_);
    if (app_.sources.isEmpty()) {
        planned_ = false;
        model.setPreview({});
        results_->clearFiles();
        results_->showErrors(tr("No res folder found in %1: open a res folder, or an app with src/main/res.").arg(app_.folder));
        updateActions();
        return;
    }
    runJob(GenerationRunner::Task::preview);
}

void GenerateWindow::previewLater()
{
    // A setting changed: what the last action did is no longer what Generate would do.
    resultsOfAction_ = false;
    if (!app_.sources.isEmpty())
        previewTimer.start();
}

void GenerateWindow::runJob(GenerationRunner::Task task, bool replaceEdited)
{
    previewTimer.stop();
    // The table's validator, as for every other door: a value no other door
    // takes (every width off) is neither previewed nor generated.
    if (const std::optional<QString> problem = problemWithAny(chosenOptions())) {
        if (task != GenerationRunner::Task::preview)
            throw Failure(*problem);
        planned_ = false;
        results_->showErrors(*problem);
        results_->showStatus(tr("Mend the error above: nothing can be generated until then"));
        updateActions();
        return;
    }
    GenerationRunner::Job job{task, app_.folder, app_.sources, chosenSettings(), std::nullopt};
    job.settings.replaceEdited = replaceEdited;
    if (task == GenerationRunner::Task::clean)
        job.cleanRes = resToCleanOf(app_);
    // The literal sizes do not depend on the settings: planned again only
    // when the files may have changed.
    if (extractionStale_ || task == GenerationRunner::Task::extract) {
        QStringList res;
        for (const QString &folder : app_.extractRes)
            res << QDir::cleanPath(QDir(app_.folder).absoluteFilePath(folder));
        job.extraction = GenerationRunner::Extraction{res, app_.extractionRules};
        extractionStale_ = false;
    }
    runner.run(std::move(job));
    results_->showStatus(task == GenerationRunner::Task::clean       ? tr("Removing the generated files...")
               : task == GenerationRunner::Task::generate  ? tr("Generating...")
                           : task == GenerationRunner::Task::check   ? tr("Checking...")
                           : task == GenerationRunner::Task::extract ? tr("Replacing the literal sizes...")
                                                                     : tr("Reading the app..."));
    updateActions();
}

void GenerateWindow::showOutcome(const GenerationRunner::Outcome &outcome)
{
    // A job of an app opened before: what it found is not this app's, but
    // a failed Generate of that app is still said.
    if (outcome.workingFolder != app_.folder) {
        if ((outcome.task == GenerationRunner::Task::generate || outcome.task == GenerationRunner::Task::extract ||
             outcome.task == GenerationRunner::Task::clean) &&
            !outcome.failure.isEmpty())
            Application::instance()->showFailure(tr("%1: %2").arg(QDir::toNativeSeparators(outcome.workingFolder), outcome.failure));
        return;
    }
    const bool failed = !outcome.failure.isEmpty();
    // A replacement that failed is said as a failed Generate is, and the
    // app read again: its files are as they were, or as the message says.
    if (failed && outcome.task == GenerationRunner::Task::extract) {
        Application::instance()->showFailure(outcome.failure);
        extractionStale_ = true;
        previewLater();
        return;
    }
    results_->showErrors(outcome.failure);
    // Replace edited is offered while the plan finds generated files edited
    // by hand; a Generate that went through left none: it wrote or removed each.
    if (outcome.task != GenerationRunner::Task::clean || !failed) {
        edited_ = outcome.task != GenerationRunner::Task::generate || failed ? editedFilesOf(outcome.plan) : QStringList();
        ui->btnReplaceEdited->setVisible(!edited_.isEmpty());
    }
    watcher_.watchGenerated(outcome.plan);
    if (outcome.extraction) {
        extraction_ = outcome.extraction;
        extractionLines_ = outcome.extractionLines;
        showExtraction();
    }
    if (outcome.task == GenerationRunner::Task::extract && outcome.extracted > 0)
        statusNote_ = tr("Literal sizes replaced: %1").arg(outcome.extracted);
    showPlan(outcome);
    if (outcome.task == GenerationRunner::Task::preview || outcome.task == GenerationRunner::Task::extract) {
        showReading(outcome);
        return;
    }
    results_->clearLines();
    results_->showLines(resultLinesOf(outcome, app_));
    results_->showStatus(statusOfAction(outcome));
    resultsOfAction_ = true;
    if (failed && (outcome.task == GenerationRunner::Task::generate || outcome.task == GenerationRunner::Task::clean))
        Application::instance()->showFailure(outcome.failure);
}

void GenerateWindow::showPlan(const GenerationRunner::Outcome &outcome)
{
    const bool failed = !outcome.failure.isEmpty();
    // A failed preview leaves the last good one shown (and Generate off), so
    // that one bad value does not read as an app without dimensions.
    if (failed && outcome.task != GenerationRunner::Task::generate && outcome.task != GenerationRunner::Task::check &&
        outcome.task != GenerationRunner::Task::clean) {
        planned_ = false;
        return;
    }
    if (outcome.task != GenerationRunner::Task::preview && outcome.task != GenerationRunner::Task::extract && failed)
        return;
    planned_ = !failed;
    GenerationPreview preview = outcome.preview;
    // Every file now holds what the plan made.
    if (outcome.task == GenerationRunner::Task::generate) {
        for (PreviewRow &row : preview.rows) {
            for (PreviewCell &cell : row.cells) {
                cell.changes = false;
                cell.now = cell.value;
            }
        }
    }
    model.setPreview(std::move(preview));
    results_->showFiles(outcome.preview, app_);
}

void GenerateWindow::showReading(const GenerationRunner::Outcome &outcome)
{
    const bool failed = !outcome.failure.isEmpty();
    const WhatGenerateWrites writes = failed ? WhatGenerateWrites() : whatGenerateWritesOf(outcome.plan, app_);
    writes_ = writes.text;
    writesInto_ = writes.into;
    // A reading after Check or Generate with the same settings (their own
    // files changed) leaves what they did listed, until the next action.
    if (resultsOfAction_ && !failed && outcome.task == GenerationRunner::Task::preview) {
        ui->btnGenerate->setToolTip(writes_);
        return;
    }
    // What was just done is said beside this preview, not the next one.
    if (outcome.task == GenerationRunner::Task::preview)
        statusNote_.clear();
    showPreviewStatus(failed);
    results_->clearLines();
    if (!failed)
        results_->showLines(noteLinesOf(outcome.plan, app_));
}

void GenerateWindow::showWidthsToScale()
{
    std::vector<PreviewRow> rows;
    QModelIndexList selected = ui->tblPreview->selectionModel()->selectedIndexes();
    QList<int> sourceRows;
    for (const QModelIndex &index : selected) {
        const int row = filter.mapToSource(index).row();
        if (row >= 0 && !sourceRows.contains(row))
            sourceRows << row;
    }
    std::sort(sourceRows.begin(), sourceRows.end());
    // A few rows at most: each takes a line a width.
    constexpr qsizetype mostRows = 8;
    for (const int row : sourceRows.mid(0, mostRows))
        rows.push_back(model.preview().rows[size_t(row)]);
    ui->viewWidths->setRows(std::move(rows), model.preview().widths);
}

void GenerateWindow::showExtraction()
{
    const qsizetype sizes = extraction_ ? extraction_->sizes : 0;
    ui->btnExtract->setText(sizes == 1 ? tr("1 literal size stays unscaled...") : tr("%1 literal sizes stay unscaled...").arg(sizes));
    ui->btnExtract->setVisible(sizes != 0);
}

void GenerateWindow::showPreviewStatus(bool failed)
{
    if (failed) {
        results_->showStatus(tr("Mend the error above: nothing can be generated until then"));
        return;
    }
    const int shown = filter.rowCount();
    const int all = model.rowCount();
    QStringList parts;
    if (!statusNote_.isEmpty())
        parts << statusNote_;
    parts << (shown == all ? tr("Dimensions shown: %1").arg(all) : tr("Dimensions shown: %1 of %2").arg(shown).arg(all));
    if (!writes_.isEmpty())
        parts << writes_;
    results_->showStatus(parts.join(QStringLiteral(" · ")), writesInto_);
    ui->btnGenerate->setToolTip(writesInto_.isEmpty() ? writes_ : writes_ + u'\n' + writesInto_);
}

void GenerateWindow::refresh()
{
    if (app_.folder.isEmpty() || runner.isBusy())
        return;
    resultsOfAction_ = false;
    extractionStale_ = true;
    if (app_.sources.isEmpty())
        openFolder(app_.folder);
    else
        runJob(GenerationRunner::Task::preview);
}

void GenerateWindow::updateActions()
{
    const bool ready = !app_.sources.isEmpty() && !runner.isBusy() && planned_;
    ui->btnGenerate->setEnabled(ready);
    ui->btnCheck->setEnabled(ready);
    ui->btnReplaceEdited->setEnabled(ready);
    // A file of the app that does not read does not keep what Generate made from being removed.
    ui->btnClean->setEnabled(!app_.sources.isEmpty() && !runner.isBusy());
    ui->btnSaveSettings->setEnabled(!app_.folder.isEmpty());
}
