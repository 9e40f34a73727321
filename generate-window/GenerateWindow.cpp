#include "generate-window/GenerateWindow.h"

#include "generate-window/WidthGroups.h"
#include "generation/Exclusions.h"
#include "generation/ExistingFile.h"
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
#include "xml/FileSave.h"
#include "ui_GenerateWindow.h"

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

// Whether a comes before b, runs of digits compared as numbers (whatever
// the locale's collation can do): values-sw320dp before values-sw1024dp.
bool inNumbersOrder(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a[endA].isDigit())
                ++endA;
            while (endB < b.size() && b[endB].isDigit())
                ++endB;
            const QStringView numberA = QStringView(a).sliced(i, endA - i);
            const QStringView numberB = QStringView(b).sliced(j, endB - j);
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (numberA != numberB)
                return numberA < numberB;
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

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
        if (!sources_.isEmpty())
            previewTimer.start();
    };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, readAgainLater);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this, readAgainLater](const QString &changed) {
        // A res folder changes when a run makes or removes a smallest-width
        // folder: only a new or removed folder of another kind is read again.
        const QStringList watched = watcher_.directories();
        watchFiles();
        const bool aResFolder = std::any_of(sources_.cbegin(), sources_.cend(), [&](const QString &source) {
            return QDir::cleanPath(QDir(folder_).absoluteFilePath(source)) == QDir::cleanPath(changed);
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
        const QFileInfo info(folder.trimmed());
        if (!info.exists())
            throw Failure(tr("\"%1\" does not exist").arg(folder));
        if (!info.isDir())
            throw Failure(tr("\"%1\" is not a folder").arg(folder));
        const QString opened = QDir::cleanPath(info.absoluteFilePath());
        // The folder opened stands for its res folders, as one given to the
        // command line does, unless the settings name them.
        AppRequestInput input{{QStringLiteral(".")}, std::nullopt, opened};
        input.noneIsAnError = false;
        input.unlessTheSettingsNameRes = true;
        const GenerationRequest request = generationRequestOf(input, {});
        const std::optional<QString> &settingsFile = request.app.settingsFile;
        const std::optional<QByteArray> settingsBytes = settingsFile ? existingContent(*settingsFile, *settingsFile) : std::nullopt;
        const ProjectSettings &settings = request.app.project;

        // Another app: nothing of the last one stays shown, should its first reading fail.
        if (opened != folder_) {
            model.setPreview({});
            ui->treeFiles->clear();
            ui->lblCellSource->clear();
        }
        folder_ = opened;
        settingsFile_ = settingsFile;
        settingsNameRes_ = !settings.res.isEmpty();
        ui->edtFolder->setText(QDir::toNativeSeparators(folder_));
        sources_ = request.sources;
        // extract reads the res folders themselves, as the command line does:
        // a name it made for a source set's layouts could change main's
        // values in that source set's builds.
        extractRes_ = request.resFolders;
        fromFile_ = request.settings;
        extractionRules_ = extractionRules(settings.keepValues, settings.keepAttributes, settings.nameForm, settings.drawableSizes);
        showSettings(settings);
        readSettings_ = chosenSettings();
        readBytes_ = settingsBytes;
        rememberFolder(folder_);
    } catch (const Failure &) {
        ui->edtFolder->setText(QDir::toNativeSeparators(folder_));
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
    if (sources_.isEmpty()) {
        planned_ = false;
        model.setPreview({});
        ui->treeFiles->clear();
        showErrors(tr("No res folder found in %1: open a res folder, or an app with src/main/res.").arg(folder_));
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
    GenerationSettings settings = fromFile_;
    const OptionValues chosen = chosenOptions();
    for (auto value = chosen.cbegin(); value != chosen.cend(); ++value)
        setIn(settings, generateOption(value.key()), value.value());
    return settings;
}

void GenerateWindow::previewLater()
{
    // A setting changed: what the last action did is no longer what Generate would do.
    resultsOfAction_ = false;
    if (!sources_.isEmpty())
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
    GenerationRunner::Job job{task, folder_, sources_, chosenSettings(), std::nullopt};
    job.settings.replaceEdited = replaceEdited;
    if (task == GenerationRunner::Task::clean) {
        // Where Generate writes: the res folders, or the output res folder the settings name.
        for (const QString &source : sources_)
            job.cleanRes << QDir::cleanPath(QDir(folder_).absoluteFilePath(source));
        if (!fromFile_.outputRes.isEmpty() && QFileInfo(QDir(folder_).absoluteFilePath(fromFile_.outputRes)).isDir())
            job.cleanRes << QDir::cleanPath(QDir(folder_).absoluteFilePath(fromFile_.outputRes));
    }
    // The literal sizes do not depend on the settings: planned again only
    // when the files may have changed.
    if (extractionStale_ || task == GenerationRunner::Task::extract) {
        QStringList res;
        for (const QString &folder : extractRes_)
            res << QDir::cleanPath(QDir(folder_).absoluteFilePath(folder));
        job.extraction = GenerationRunner::Extraction{res, extractionRules_};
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
    QFileDialog dialog(this, tr("Open an app or res folder"), folder_);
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
    QMessageBox question(QMessageBox::Question, windowTitle(),
                         tr("Remove every file that Generate made and that is as it made it, and the folders this leaves empty?"),
                         QMessageBox::Yes | QMessageBox::Cancel, this);
    question.setInformativeText(tr("Files edited by hand since, and copies of generated files, are left, as the command line's clean leaves them."));
    question.button(QMessageBox::Yes)->setText(tr("Remove them"));
    question.setDefaultButton(QMessageBox::Cancel);
    if (runDialog(question) == QMessageBox::Yes)
        runJob(GenerationRunner::Task::clean);
}

void GenerateWindow::btnReplaceEditedClick()
{
    QMessageBox question(QMessageBox::Question, windowTitle(),
                         tr("Generate, replacing the generated files edited by hand since? The edits are lost."), QMessageBox::Yes | QMessageBox::Cancel,
                         this);
    question.setDetailedText(edited_.join(u'\n'));
    question.button(QMessageBox::Yes)->setText(tr("Replace them"));
    question.setDefaultButton(QMessageBox::Cancel);
    if (runDialog(question) == QMessageBox::Yes)
        runJob(GenerationRunner::Task::generate, true);
}

void GenerateWindow::btnGenerateClick() { runJob(GenerationRunner::Task::generate); }

void GenerateWindow::btnSaveSettingsClick()
{
    if (const std::optional<QString> problem = problemWithAny(chosenOptions()))
        throw Failure(*problem);
    const QString file = settingsFile_.value_or(QDir(folder_).filePath(QString::fromLatin1(settingsFileName)));
    const QString shown = QDir(folder_).relativeFilePath(file);
    std::optional<QStringList> res;
    if (!settingsNameRes_) {
        res = QStringList();
        for (const QString &source : sources_)
            res->append(QFileInfo(file).absoluteDir().relativeFilePath(QDir(folder_).absoluteFilePath(source)));
    }
    const std::optional<QByteArray> now = existingContent(file, shown);
    if (now != readBytes_) {
        QMessageBox question(QMessageBox::Question, windowTitle(),
                             tr("%1 changed on disk since it was read. Reload it (the changes made here go), or write the "
                                "settings changed here into it (the rest of it stays as it is now)?")
                                 .arg(shown),
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        question.button(QMessageBox::Discard)->setText(tr("Reload"));
        question.button(QMessageBox::Save)->setText(tr("Write my changes"));
        question.setDefaultButton(QMessageBox::Discard);
        const int answer = runDialog(question);
        if (answer == QMessageBox::Discard)
            openFolder(folder_);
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
    // Text that follows the spacing is written as no value of its own.
    // An option that shows another's value (text "as spacing") is written as none of its own.
    for (const QString &option : changed.keys()) {
        if (option != u"res" && option != u"widths" && settings_->followsAnother(option))
            changed.remove(option);
    }
    const EditedSettings edited = editedSettings(now.value_or(QByteArray()), shown, changed);
    if (!edited.lostComments.isEmpty()) {
        QMessageBox question(QMessageBox::Question, windowTitle(),
                             tr("Saving the settings rewrites lists of %1 that hold comments, and these comments go:\n%2\n\nSave anyway?")
                                 .arg(shown, edited.lostComments.join(u'\n')),
                             QMessageBox::Save | QMessageBox::Cancel, this);
        question.setDefaultButton(QMessageBox::Cancel);
        if (runDialog(question) != QMessageBox::Save)
            return;
    }
    xml::saveFile(file, [&](QIODevice &device) { device.write(edited.bytes); });
    settingsFile_ = file;
    settingsNameRes_ = true;
    readSettings_ = chosenSettings();
    readBytes_ = edited.bytes;
    showStatus(tr("Settings saved in %1").arg(shown));
}

void GenerateWindow::showOutcome(const GenerationRunner::Outcome &outcome)
{
    // A job of an app opened before: what it found is not this app's, but
    // a failed Generate of that app is still said.
    if (outcome.workingFolder != folder_) {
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
        writes_ = failed ? QString() : whatGenerateWrites(outcome.plan);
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
            showNotes(outcome.plan);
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
    new QTreeWidgetItem(settings, {settingsFile_ ? QDir::toNativeSeparators(QDir(folder_).relativeFilePath(*settingsFile_))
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
    if (outcome.task == GenerationRunner::Task::clean) {
        for (const QString &removed : outcome.removed)
            ui->lstResults->addItem(tr("removed: %1").arg(QDir::toNativeSeparators(removed)));
        for (const QString &left : outcome.left)
            ui->lstResults->addItem(tr("left: %1").arg(left));
        showStatus(!outcome.failure.isEmpty() ? tr("Failed: see the message")
                                              : tr("Cleaned: %1 removed, %2 left").arg(outcome.removed.size()).arg(outcome.left.size()));
        return;
    }
    const std::vector<GeneratedFile> &files = outcome.plan.files;
    qsizetype outOfDate = 0;
    // By path, a width's digits as a number: sw320dp before sw1024dp.
    std::vector<size_t> order(files.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return inNumbersOrder(files[a].path, files[b].path); });
    for (const size_t i : order) {
        const GeneratedFile &file = files[i];
        const QString path = QDir::toNativeSeparators(file.path);
        if (outcome.task == GenerationRunner::Task::generate) {
            if (i < outcome.written.size())
                ui->lstResults->addItem(outcome.written[i] ? tr("written: %1").arg(path) : tr("unchanged: %1").arg(path));
            continue;
        }
        if (file.state == GeneratedFile::State::unchanged)
            continue;
        ++outOfDate;
        const QString differences = file.differences.join(QStringLiteral("; "));
        ui->lstResults->addItem(file.state == GeneratedFile::State::missing ? tr("missing: %1").arg(path)
                                                                            : tr("different: %1: %2").arg(path, differences));
    }
    for (const QString &tier : outcome.preview.tiers)
        ui->lstResults->addItem(tr("hand-written, kept: %1").arg(QDir::toNativeSeparators(tier)));
    for (const QString &removed : outcome.removed)
        ui->lstResults->addItem(tr("removed: %1").arg(QDir::toNativeSeparators(removed)));
    qsizetype staleLeft = 0;
    for (const StaleFile &stale : outcome.plan.stale) {
        const QString path = QDir::toNativeSeparators(stale.path);
        if (stale.editedByHand)
            ui->lstResults->addItem(tr("stale, edited by hand since it was generated: %1: it holds %2").arg(path, stale.entries.join(QStringLiteral(", "))));
        else if (stale.removed && outcome.task == GenerationRunner::Task::check)
            ui->lstResults->addItem(tr("stale: %1 is no longer made; Generate removes it").arg(path));
        staleLeft += stale.removed && outcome.task == GenerationRunner::Task::generate ? 0 : 1;
    }
    showNotes(outcome.plan);
    if (!outcome.failure.isEmpty()) {
        showStatus(tr("Failed: see the message"));
    } else if (outcome.task == GenerationRunner::Task::check) {
        showStatus(outOfDate == 0 && outcome.plan.stale.empty()
                                   ? tr("Up to date: files as this generation makes them: %1").arg(files.size())
                                   : tr("Not up to date: files to write: %1 of %2; stale: %3")
                                         .arg(outOfDate)
                                         .arg(files.size())
                                         .arg(staleLeft));
    } else {
        const auto written = std::count(outcome.written.cbegin(), outcome.written.cend(), true);
        showStatus(tr("Generated: %1 written, %2 unchanged, %3 removed, %4 stale")
                                   .arg(written)
                                   .arg(qsizetype(files.size()) - written)
                                   .arg(outcome.removed.size())
                                   .arg(staleLeft));
    }
}

void GenerateWindow::showErrors(const QString &errors)
{
    // Room for the preview while there are none.
    ui->txtErrors->setPlainText(errors);
    ui->txtErrors->setVisible(!errors.isEmpty());
}

void GenerateWindow::showNotes(const GenerationPlan &plan)
{
    // The command line's notes, in its words; the file they are about is the
    // tooltip. The tiers are among the results already.
    std::vector<PlanNote> notes = notesOfRun(plan, {sources_, extractRes_, folder_, fromFile_.variant || fromFile_.linkedWithoutDeduping});
    for (PlanNote &note : staleLeftNotesOf(plan))
        notes.push_back(std::move(note));
    for (const PlanNote &note : notes) {
        if (note.kind == PlanNote::Kind::tier)
            continue;
        auto *item = new QListWidgetItem(note.kind == PlanNote::Kind::staleLeft ? tr("stale: %1").arg(note.text) : tr("note: %1").arg(note.text),
                                         ui->lstResults);
        if (!note.place.file.isEmpty())
            item->setToolTip(note.place.line == 0 ? note.place.file : QStringLiteral("%1:%2").arg(note.place.file).arg(note.place.line));
    }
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
    if (!extraction_ || extraction_->sizes == 0)
        return;
    const ExtractionPlan &plan = *extraction_;
    QStringList lines;
    for (const ExtractedFile &file : plan.files) {
        for (const LiteralSize &size : file.sizes)
            lines << QStringLiteral("%1:%2: %3=\"%4\" -> @dimen/%5").arg(QDir::toNativeSeparators(file.shown)).arg(size.line).arg(size.attribute, size.written, size.name);
    }
    QMessageBox question(QMessageBox::Question, windowTitle(),
                         tr("Make the literal sizes of the layouts, drawables and styles (%1) references to dimensions named by their "
                            "value, which generate scales?")
                             .arg(plan.sizes),
                         QMessageBox::Save | QMessageBox::Cancel, this);
    question.setInformativeText(tr("16dp becomes @dimen/dp_16, defined in values/dimens_extracted.xml; nothing else of a file changes. "
                                   "0dp, tools: attributes and the drawables' own sizes stay."));
    question.setDetailedText(lines.join(u'\n'));
    question.button(QMessageBox::Save)->setText(tr("Replace them"));
    question.setDefaultButton(QMessageBox::Cancel);
    if (runDialog(question) != QMessageBox::Save)
        return;
    runJob(GenerationRunner::Task::extract);
}

QString GenerateWindow::whatGenerateWrites(const GenerationPlan &plan)
{
    qsizetype toWrite = 0;
    for (const GeneratedFile &file : plan.files)
        toWrite += file.state == GeneratedFile::State::unchanged ? 0 : 1;
    const auto removed = std::count_if(plan.stale.cbegin(), plan.stale.cend(), [](const StaleFile &file) { return file.removed; });
    if (toWrite == 0 && removed == 0)
        return tr("Generate has nothing to write");
    // The res folders the files to write go to; many are counted, and listed in the tooltip.
    QStringList places;
    for (const QString &source : sources_) {
        const QString res = QDir::cleanPath(QDir(folder_).absoluteFilePath(source)) + u'/';
        const bool written = std::any_of(plan.files.cbegin(), plan.files.cend(), [&](const GeneratedFile &file) {
            return file.state != GeneratedFile::State::unchanged && QDir::cleanPath(QDir(folder_).absoluteFilePath(file.path)).startsWith(res);
        });
        if (written || toWrite == 0)
            places << QDir::toNativeSeparators(source);
    }
    writesInto_ = places.size() > 2 ? places.join(u'\n') : QString();
    const QString where = !fromFile_.outputRes.isEmpty() ? QDir::toNativeSeparators(fromFile_.outputRes)
                          : places.size() > 2            ? tr("%1 res folders").arg(places.size())
                                                         : places.join(QStringLiteral(", "));
    return removed == 0 ? tr("Generate writes %1 of %2 files into %3").arg(toWrite).arg(plan.files.size()).arg(where)
                        : tr("Generate writes %1 of %2 files into %3, and removes %4 stale").arg(toWrite).arg(plan.files.size()).arg(where).arg(removed);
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
    if (folder_.isEmpty() || runner.isBusy())
        return;
    resultsOfAction_ = false;
    extractionStale_ = true;
    if (sources_.isEmpty())
        openFolder(folder_);
    else
        runJob(GenerationRunner::Task::preview);
}

void GenerateWindow::watchFiles()
{
    // The values folders of the res folders read and their files: an edit
    // elsewhere (a fix of the error shown) is previewed again. Not the
    // smallest-width folders, which the run itself writes and removes: on
    // Windows a watched folder cannot go while it is watched.
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    QStringList paths;
    for (const QString &source : sources_) {
        const QDir res(QDir(folder_).absoluteFilePath(source));
        if (!QFileInfo(res.path()).isDir())
            continue;
        paths << res.path();
        for (const QString &folder : res.entryList({QStringLiteral("values*"), QStringLiteral("layout*"), QStringLiteral("drawable*")},
                                                   QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (folder.contains(QStringLiteral("-sw")))
                continue;
            paths << res.filePath(folder);
            // A folder tells of files added, removed and renamed, not of one
            // written in place: the values files, a few, are watched each; the
            // layouts and drawables, thousands in a large app, by their folders.
            if (!folder.startsWith(u"values"))
                continue;
            for (const QString &file : QDir(res.filePath(folder)).entryList({QStringLiteral("*.xml")}, QDir::Files))
                paths << res.filePath(folder + u'/' + file);
        }
    }
    if (!paths.isEmpty())
        watcher_.addPaths(paths);
}

void GenerateWindow::updateActions()
{
    const bool ready = !sources_.isEmpty() && !runner.isBusy() && planned_;
    ui->btnGenerate->setEnabled(ready);
    ui->btnCheck->setEnabled(ready);
    ui->btnReplaceEdited->setEnabled(ready);
    // A file of the app that does not read does not keep what Generate made from being removed.
    ui->btnClean->setEnabled(!sources_.isEmpty() && !runner.isBusy());
    ui->btnSaveSettings->setEnabled(!folder_.isEmpty());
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
    if (!folder_.isEmpty() && settingsChanged()) {
        QMessageBox question(QMessageBox::Question, windowTitle(), tr("The settings changed here are not saved. Save them before closing?"),
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        question.setDefaultButton(QMessageBox::Save);
        const int answer = runDialog(question);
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
