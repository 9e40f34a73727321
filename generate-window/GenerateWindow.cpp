#include "generate-window/GenerateWindow.h"

#include "generate-window/Questions.h"
#include "generate-window/ResultLines.h"
#include "generate-window/WidthGroups.h"
#include "generation/Exclusions.h"
#include "generation/PlanNotes.h"
#include "gui/Application.h"
#include "gui/Dialogs.h"
#include "project/AppFolders.h"
#include "project/GenerateOptions.h"
#include "project/GenerationRequest.h"
#include "project/KotlinSizes.h"
#include "project/RunNotes.h"
#include "project/SettingsEditing.h"
#include "project/ShellWords.h"
#include "ui_GenerateWindow.h"
#include "xml/ExistingFile.h"
#include "xml/FileSave.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSettings>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr qsizetype mostRecentFolders = 8;

// Where the window keeps what it remembers between runs, as desktop programs do.
QSettings windowSettings() { return QSettings(QStringLiteral("dimenscale"), QStringLiteral("dimenscale-generate")); }
const QString recentKey = QStringLiteral("recent/folders");

} // namespace

namespace {

constexpr int widthsInARow = 4;

// The local folder among dropped URLs, if any.
std::optional<QString> droppedFolder(const QMimeData *data)
{
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir())
            return url.toLocalFile();
    }
    return std::nullopt;
}

} // namespace

GenerateWindow::GenerateWindow(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::GenerateWindow>())
{
    ui->setupUi(this);
    // The settings of the table, below the widths.
    settings_ = new SettingsPanel(ui->pnlSettings);
    ui->laySettings->insertWidget(1, settings_);
    filter.setSourceModel(&model);
    filter.setFilterCaseSensitivity(Qt::CaseInsensitive);
    ui->tblPreview->setModel(&filter);
    connect(ui->edtFind, &QLineEdit::textChanged, &filter, &QSortFilterProxyModel::setFilterFixedString);
    // Fixed sizes, so that thousands of rows need no measuring.
    ui->tblPreview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tblPreview->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    ui->tblPreview->horizontalHeader()->setDefaultSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("0000.00dp")) + 12);
    ui->lblLegend->setText(PreviewModel::legend());
    ui->lblLegend->setWordWrap(true);
    ui->splitter->setStretchFactor(1, 1);
    ui->layPreview->setStretchFactor(ui->splPreview, 1);
    ui->splPreview->setStretchFactor(0, 3);
    ui->splPreview->setStretchFactor(1, 2);
    // The picture follows the rows chosen, and a new preview of them.
    connect(ui->tblPreview->selectionModel(), &QItemSelectionModel::selectionChanged, this, &GenerateWindow::showWidthsToScale);
    connect(&model, &QAbstractItemModel::modelReset, this, &GenerateWindow::showWidthsToScale);
    ui->txtErrors->hide();

    // Each group's title over its widths, a few to a row.
    int row = 0;
    for (const WidthGroup &group : widthGroups()) {
        ui->layWidthGroups->addWidget(new QLabel(QCoreApplication::translate("WidthGroups", group.title), ui->grpWidths), row++, 0, 1,
                                      widthsInARow);
        for (qsizetype i = 0; i < group.widths.size(); ++i) {
            const int width = group.widths[i];
            auto *check = new QCheckBox(QString::number(width), ui->grpWidths);
            check->setChecked(true);
            check->setObjectName(QStringLiteral("chkWidth%1").arg(width));
            ui->layWidthGroups->addWidget(check, row + int(i / widthsInARow), int(i % widthsInARow));
            widthBoxes.emplace_back(check, width);
            connect(check, &QCheckBox::toggled, this, &GenerateWindow::previewLater);
        }
        row += int((group.widths.size() + widthsInARow - 1) / widthsInARow);
    }

    // The keyboard goes as the eye does: the widths first, as they stand first.
    std::vector<QWidget *> order{ui->edtFolder, ui->btnOpen, ui->btnRecent};
    for (const auto &[check, width] : widthBoxes)
        order.push_back(check);
    for (QWidget *next : std::initializer_list<QWidget *>{ui->spnOwnWidth, ui->btnAddWidth, ui->btnRemoveWidth, ui->lstOwnWidths})
        order.push_back(next);
    for (QWidget *next : settings_->fields())
        order.push_back(next);
    for (QWidget *next : std::initializer_list<QWidget *>{ui->treeFiles, ui->edtFind, ui->tblPreview, ui->scrWidths, ui->txtErrors, ui->lstResults,
                                                          ui->btnSaveSettings, ui->btnExtract, ui->btnClean, ui->btnReplaceEdited, ui->btnCheck,
                                                          ui->btnGenerate})
        order.push_back(next);
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);


    previewTimer.setSingleShot(true);
    previewTimer.setInterval(250);
    connect(&previewTimer, &QTimer::timeout, this, [this] { runJob(GenerationRunner::Task::preview); });
    connect(settings_, &SettingsPanel::changed, this, &GenerateWindow::previewLater);
    // A path typed that does not open stays, to be mended.
    connect(ui->edtFolder, &QLineEdit::returnPressed, this, [this] {
        Application::instance()->handle([this] {
            const QString typed = ui->edtFolder->text();
            try {
                openFolder(typed);
            } catch (const Failure &) {
                ui->edtFolder->setText(typed);
                throw;
            }
        });
    });
    connect(&runner, &GenerationRunner::finished, this, &GenerateWindow::showOutcome);
    // F5 reads the app again; so does a change of its files.
    auto *reread = new QShortcut(QKeySequence::Refresh, this);
    connect(reread, &QShortcut::activated, this, [this] { Application::instance()->handle([this] { refresh(); }); });
    // A file changed is read again, and what the last action did stays listed.
    const auto readAgainLater = [this] {
        extractionStale_ = true;
        if (!app_.sources.isEmpty())
            previewTimer.start();
    };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, readAgainLater);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this, readAgainLater](const QString &changed) {
        // A res folder changes when a run makes or removes a smallest-width
        // folder: only a new or removed folder of another kind is read again.
        const QStringList watched = watcher_.directories();
        watchFiles();
        const bool aResFolder = std::any_of(app_.sources.cbegin(), app_.sources.cend(), [&](const QString &source) {
            return QDir::cleanPath(QDir(app_.folder).absoluteFilePath(source)) == QDir::cleanPath(changed);
        });
        if (!aResFolder || watcher_.directories() != watched)
            readAgainLater();
    });
    connect(ui->edtFind, &QLineEdit::textChanged, this, [this] {
        if (planned_)
            showPreviewStatus(false);
    });
    // The source of the value at the keyboard's cell, which a tooltip shows only to the mouse.
    connect(ui->tblPreview->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { ui->lblCellSource->setText(current.data(Qt::ToolTipRole).toString()); });
    connect(&runner, &GenerationRunner::idle, this, [this] {
        updateActions();
        emit idle();
    });

    // Empty until a width is typed: 0 is no width.
    ui->spnOwnWidth->setRange(0, largestWidth);
    ui->spnOwnWidth->setSpecialValueText(QStringLiteral(" "));
    ui->btnRecent->setMenu(new QMenu(ui->btnRecent));
    showRecentFolders();
    if (!restoreGeometry(windowSettings().value(QStringLiteral("window/geometry")).toByteArray()))
        placeFirstTime();

    onClick(ui->btnOpen, &GenerateWindow::btnOpenClick);
    onClick(ui->btnAddWidth, &GenerateWindow::btnAddWidthClick);
    onClick(ui->btnRemoveWidth, &GenerateWindow::btnRemoveWidthClick);
    onClick(ui->btnCheck, &GenerateWindow::btnCheckClick);
    onClick(ui->btnGenerate, &GenerateWindow::btnGenerateClick);
    onClick(ui->btnSaveSettings, &GenerateWindow::btnSaveSettingsClick);
    onClick(ui->btnExtract, &GenerateWindow::btnExtractClick);
    onClick(ui->btnClean, &GenerateWindow::btnCleanClick);
    onClick(ui->btnReplaceEdited, &GenerateWindow::btnReplaceEditedClick);
    ui->btnReplaceEdited->hide();
    ui->btnExtract->hide();
    updateActions();
}

GenerateWindow::~GenerateWindow() = default;

void GenerateWindow::onClick(QPushButton *button, void (GenerateWindow::*handler)())
{
    connect(button, &QPushButton::clicked, this, [this, handler] { Application::instance()->handle([&] { (this->*handler)(); }); });
}

void GenerateWindow::openFolder(const QString &folder)
{
    // Everything of the new app is read first: a failure leaves the window
    // on the app it showed, and nothing of the new one that an action could use.
    try {
        AppSession opened = appSessionOf(folder);
        // Another app: nothing of the last one stays shown, should its first reading fail.
        if (opened.folder != app_.folder) {
            model.setPreview({});
            ui->treeFiles->clear();
            ui->lblCellSource->clear();
        }
        app_ = std::move(opened);
        ui->edtFolder->setText(QDir::toNativeSeparators(app_.folder));
        showSettings(app_.project);
        readSettings_ = chosenSettings();
        rememberFolder(app_.folder);
    } catch (const Failure &) {
        ui->edtFolder->setText(QDir::toNativeSeparators(app_.folder));
        throw;
    }
    extractionStale_ = true;
    extraction_.reset();
    showExtraction();
    statusNote_.clear();
    resultsOfAction_ = false;
    ui->lstResults->clear();
    ui->tblPreview->scrollToTop();
    watchFiles();
    if (app_.sources.isEmpty()) {
        planned_ = false;
        model.setPreview({});
        ui->treeFiles->clear();
        showErrors(tr("No res folder found in %1: open a res folder, or an app with src/main/res.").arg(app_.folder));
        updateActions();
        return;
    }
    runJob(GenerationRunner::Task::preview);
}

void GenerateWindow::showSettings(const ProjectSettings &settings)
{
    // Filled in without a preview for every change.
    settings_->showSettings(settings);
    const QList<int> widths = settings.widths.value_or(defaultSmallestWidths());
    for (const auto &[check, width] : widthBoxes) {
        const QSignalBlocker block(check);
        check->setChecked(widths.contains(width));
    }
    ui->lstOwnWidths->clear();
    for (const int width : widths) {
        if (std::none_of(widthBoxes.cbegin(), widthBoxes.cend(), [&](const auto &box) { return box.second == width; }))
            addOwnWidth(width);
    }
}

void GenerateWindow::addOwnWidth(int width)
{
    auto *item = new QListWidgetItem(QString::number(width), ui->lstOwnWidths);
    item->setData(Qt::UserRole, width);
}

OptionValues GenerateWindow::chosenOptions() const
{
    QList<int> widths;
    for (const auto &[check, width] : widthBoxes) {
        if (check->isChecked())
            widths << width;
    }
    for (int row = 0; row < ui->lstOwnWidths->count(); ++row)
        widths << ui->lstOwnWidths->item(row)->data(Qt::UserRole).toInt();
    std::sort(widths.begin(), widths.end());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
    OptionValues options = settings_->options();
    options.insert(QStringLiteral("widths"), widths);
    return options;
}

GenerationSettings GenerateWindow::chosenSettings() const
{
    // What the window shows over what the file says, as options given on
    // the command line override it; the folders found stay the request's.
    GenerationSettings settings = app_.settings;
    const OptionValues chosen = chosenOptions();
    for (auto value = chosen.cbegin(); value != chosen.cend(); ++value)
        setIn(settings, generateOption(value.key()), value.value());
    return settings;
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
        showErrors(*problem);
        showStatus(tr("Mend the error above: nothing can be generated until then"));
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
    showStatus(task == GenerationRunner::Task::clean       ? tr("Removing the generated files...")
               : task == GenerationRunner::Task::generate  ? tr("Generating...")
                           : task == GenerationRunner::Task::check   ? tr("Checking...")
                           : task == GenerationRunner::Task::extract ? tr("Replacing the literal sizes...")
                                                                     : tr("Reading the app..."));
    updateActions();
}

void GenerateWindow::btnOpenClick()
{
    QFileDialog dialog(this, tr("Open an app or res folder"), app_.folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (runDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        openFolder(dialog.selectedFiles().constFirst());
}

void GenerateWindow::btnAddWidthClick()
{
    const int width = ui->spnOwnWidth->value();
    if (width == 0)
        throw Failure(tr("Type a width first"));
    if (chosenSettings().widths.contains(width))
        throw Failure(tr("The width %1 is in the list already").arg(width));
    // A width of the boxes is ticked there, never added a second time.
    for (const auto &[check, boxWidth] : widthBoxes) {
        if (boxWidth == width) {
            check->setChecked(true);
            return;
        }
    }
    addOwnWidth(width);
    previewLater();
}

void GenerateWindow::btnRemoveWidthClick()
{
    const QList<QListWidgetItem *> selected = ui->lstOwnWidths->selectedItems();
    if (selected.isEmpty())
        throw Failure(tr("Select one of your widths to remove; the default widths are turned off by their boxes"));
    qDeleteAll(selected);
    previewLater();
}

void GenerateWindow::btnCheckClick() { runJob(GenerationRunner::Task::check); }

void GenerateWindow::btnCleanClick()
{
    if (askToClean(this) == QMessageBox::Yes)
        runJob(GenerationRunner::Task::clean);
}

void GenerateWindow::btnReplaceEditedClick()
{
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
        if (answer == QMessageBox::Discard)
            openFolder(app_.folder);
        if (answer != QMessageBox::Save)
            return;
    }
    // Only what was changed here is written: the file's other values stay.
    OptionValues changed;
    const OptionValues chosen = chosenOptions();
    for (auto value = chosen.cbegin(); value != chosen.cend(); ++value) {
        if (value.value() != valueIn(readSettings_, generateOption(value.key())))
            changed.insert(value.key(), value.value());
    }
    if (res)
        changed.insert(QStringLiteral("res"), *res);
    // An option that shows another's value (text "as spacing") is written as none of its own.
    for (const QString &option : changed.keys()) {
        if (option != u"res" && option != u"widths" && settings_->followsAnother(option))
            changed.remove(option);
    }
    const EditedSettings edited = editedSettings(now.value_or(QByteArray()), shown, changed);
    if (!edited.lostComments.isEmpty() && askToLoseComments(this, shown, edited.lostComments) != QMessageBox::Save)
        return;
    xml::saveFile(file, [&](QIODevice &device) { device.write(edited.bytes); });
    app_.settingsFile = file;
    app_.settingsNameRes = true;
    readSettings_ = chosenSettings();
    app_.settingsBytes = edited.bytes;
    showStatus(tr("Settings saved in %1").arg(shown));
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
    showErrors(outcome.failure);
    // Replace edited is offered while the plan finds generated files edited
    // by hand; a Generate that went through left none: it wrote or removed each.
    if (outcome.task != GenerationRunner::Task::clean || !failed) {
        edited_.clear();
        if (outcome.task != GenerationRunner::Task::generate || failed) {
            for (const GeneratedFile &file : outcome.plan.files) {
                if (file.editedByHand)
                    edited_ << QDir::toNativeSeparators(file.path);
            }
            for (const StaleFile &file : outcome.plan.stale) {
                if (file.editedByHand)
                    edited_ << QDir::toNativeSeparators(file.path);
            }
        }
        ui->btnReplaceEdited->setVisible(!edited_.isEmpty());
    }
    if (outcome.extraction) {
        extraction_ = outcome.extraction;
        showExtraction();
    }
    if (outcome.task == GenerationRunner::Task::extract && outcome.extracted > 0)
        statusNote_ = tr("Literal sizes replaced: %1").arg(outcome.extracted);
    // A failed preview leaves the last good one shown (and Generate off), so
    // that one bad value does not read as an app without dimensions.
    if (failed && outcome.task != GenerationRunner::Task::generate && outcome.task != GenerationRunner::Task::check &&
        outcome.task != GenerationRunner::Task::clean) {
        planned_ = false;
    } else if (outcome.task == GenerationRunner::Task::preview || outcome.task == GenerationRunner::Task::extract || !failed) {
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
        showFiles(outcome.preview);
    }
    if (outcome.task == GenerationRunner::Task::preview || outcome.task == GenerationRunner::Task::extract) {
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
        ui->lstResults->clear();
        if (!failed)
            showLines(noteLinesOf(outcome.plan, app_));
        return;
    }
    showResults(outcome);
    resultsOfAction_ = true;
    if (failed && (outcome.task == GenerationRunner::Task::generate || outcome.task == GenerationRunner::Task::clean))
        Application::instance()->showFailure(outcome.failure);
}

void GenerateWindow::showFiles(const GenerationPreview &preview)
{
    ui->treeFiles->clear();
    // The settings file read, as the command line names it.
    auto *settings = new QTreeWidgetItem(ui->treeFiles, {tr("Settings")});
    new QTreeWidgetItem(settings, {app_.settingsFile ? QDir::toNativeSeparators(QDir(app_.folder).relativeFilePath(*app_.settingsFile))
                                                 : tr("none found: the defaults")});
    settings->setExpanded(true);
    const std::pair<QString, const QStringList *> groups[] = {
        {tr("Bases (%1)").arg(preview.bases.size()), &preview.bases},
        {tr("Qualified overrides (%1)").arg(preview.overrides.size()), &preview.overrides},
        {tr("Hand-written smallest-width files, kept as tiers (%1)").arg(preview.tiers.size()), &preview.tiers},
    };
    for (const auto &[title, files] : groups) {
        auto *group = new QTreeWidgetItem(ui->treeFiles, {title});
        for (const QString &file : *files)
            new QTreeWidgetItem(group, {QDir::toNativeSeparators(file)});
        group->setExpanded(true);
    }
}

void GenerateWindow::showResults(const GenerationRunner::Outcome &outcome)
{
    ui->lstResults->clear();
    showLines(resultLinesOf(outcome, app_));
    showStatus(statusOfAction(outcome));
}

void GenerateWindow::showErrors(const QString &errors)
{
    // Room for the preview while there are none.
    ui->txtErrors->setPlainText(errors);
    ui->txtErrors->setVisible(!errors.isEmpty());
}

void GenerateWindow::showLines(const std::vector<ResultLine> &lines)
{
    // The file a line is about is its tooltip.
    for (const ResultLine &line : lines)
        (new QListWidgetItem(line.text, ui->lstResults))->setToolTip(line.place);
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

void GenerateWindow::btnExtractClick()
{
    // The plan of the last reading, which the job plans again before it writes.
    if (extraction_ && extraction_->sizes != 0 && askToReplaceLiteralSizes(this, *extraction_) == QMessageBox::Save)
        runJob(GenerationRunner::Task::extract);
}


void GenerateWindow::showPreviewStatus(bool failed)
{
    if (failed) {
        showStatus(tr("Mend the error above: nothing can be generated until then"));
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
    showStatus(parts.join(QStringLiteral(" · ")), writesInto_);
    ui->btnGenerate->setToolTip(writesInto_.isEmpty() ? writes_ : writes_ + u'\n' + writesInto_);
}

void GenerateWindow::showStatus(const QString &text, const QString &more)
{
    // The line takes the width the buttons leave, never more: what it
    // cannot show there, its tooltip does.
    ui->lblStatus->setText(text);
    ui->lblStatus->setToolTip(more.isEmpty() ? text : text + u'\n' + more);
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

void GenerateWindow::watchFiles()
{
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (const QStringList paths = pathsToWatchOf(app_); !paths.isEmpty())
        watcher_.addPaths(paths);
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


QStringList GenerateWindow::recentFolders() { return windowSettings().value(recentKey).toStringList(); }

void GenerateWindow::rememberFolder(const QString &folder)
{
    QStringList recent = recentFolders();
    recent.removeAll(folder);
    recent.prepend(folder);
    windowSettings().setValue(recentKey, recent.mid(0, mostRecentFolders));
    showRecentFolders();
}

void GenerateWindow::showRecentFolders()
{
    QMenu *menu = ui->btnRecent->menu();
    menu->clear();
    for (const QString &folder : recentFolders()) {
        connect(menu->addAction(QDir::toNativeSeparators(folder)), &QAction::triggered, this,
                [this, folder] { Application::instance()->handle([&] { openFolder(folder); }); });
    }
    ui->btnRecent->setEnabled(!menu->isEmpty());
}

void GenerateWindow::placeFirstTime()
{
    // The settings beside a dozen columns of widths and the names' column.
    const int columns = ui->tblPreview->horizontalHeader()->defaultSectionSize() * 12;
    const QSize wanted(ui->pnlSettings->sizeHint().width() + fontMetrics().horizontalAdvance(QStringLiteral("navigation_bar_height (land)")) +
                           columns + 80,
                       fontMetrics().height() * 50);
    const QRect screen = this->screen() != nullptr ? this->screen()->availableGeometry() : QRect(0, 0, 1600, 1000);
    resize(std::min(wanted.width(), screen.width() * 95 / 100), std::min(wanted.height(), screen.height() * 9 / 10));
}

void GenerateWindow::showEvent(QShowEvent *event)
{
    // The settings scroll up and down: their column is as wide as they are,
    // as their fonts and style give them once shown.
    if (!event->spontaneous()) {
        ui->pnlSettings->adjustSize();
        // Narrower than that, on a small screen, they scroll across too.
        const int bar = ui->scrSettings->verticalScrollBar()->sizeHint().width() + 4;
        const int wanted = ui->pnlSettings->sizeHint().width() + bar;
        if (ui->scrSettings->minimumWidth() < ui->pnlSettings->minimumSizeHint().width() + bar) {
            ui->scrSettings->setMinimumWidth(ui->pnlSettings->minimumSizeHint().width() + bar);
            ui->splitter->setSizes({wanted, std::max(ui->splitter->width() - wanted, 1)});
        }
        // The table first; the picture beside it takes what a few lines need.
        const int preview = ui->splPreview->width();
        ui->splPreview->setSizes({preview * 3 / 5, preview - preview * 3 / 5});
    }
    QWidget::showEvent(event);
}

void GenerateWindow::closeEvent(QCloseEvent *event)
{
    if (!app_.folder.isEmpty() && settingsChanged()) {
        const QMessageBox::StandardButton answer = askBeforeClosing(this);
        if (answer == QMessageBox::Save)
            Application::instance()->handle([this] { btnSaveSettingsClick(); });
        // Kept open where saving failed or was called off.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && settingsChanged())) {
            event->ignore();
            return;
        }
    }
    windowSettings().setValue(QStringLiteral("window/geometry"), saveGeometry());
    QWidget::closeEvent(event);
}

bool GenerateWindow::settingsChanged() const
{
    const OptionValues chosen = chosenOptions();
    for (auto value = chosen.cbegin(); value != chosen.cend(); ++value) {
        if (value.value() != valueIn(readSettings_, generateOption(value.key())))
            return true;
    }
    return false;
}

void GenerateWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (droppedFolder(event->mimeData()))
        event->acceptProposedAction();
}

void GenerateWindow::dropEvent(QDropEvent *event)
{
    if (const std::optional<QString> folder = droppedFolder(event->mimeData())) {
        event->acceptProposedAction();
        Application::instance()->handle([&] { openFolder(*folder); });
    }
}
