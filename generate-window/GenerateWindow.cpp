#include "generate-window/GenerateWindow.h"

#include "generate-window/Questions.h"
#include "generate-window/WindowMemory.h"
#include "gui/Application.h"
#include "project/GenerateOptions.h"
#include "ui_GenerateWindow.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>

namespace {

// The local folder among dropped URLs, if any.
std::optional<QString> droppedFolder(const QMimeData *data)
{
    // The first local folder wins and other URLs are passed over, so a drop of a file and two
    // folders opens the first of the folders.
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
    widths_ = new WidthsPanel(ui->layWidthGroups, ui->grpWidths, ui->spnOwnWidth, ui->lstOwnWidths);
    results_ = std::make_unique<ResultsView>(ui->treeFiles, ui->txtErrors, ui->lstResults, ui->lblStatus);
    setUpPreview();
    // The settings' column can be put away, for the table on a small screen.
    settingsShown_ = new QPushButton(this);
    settingsShown_->setObjectName(QStringLiteral("btnSettingsShown"));
    settingsShown_->setText(tr("Settings"));
    settingsShown_->setToolTip(tr("Show or hide the settings (Alt+0)"));
    settingsShown_->setCheckable(true);
    settingsShown_->setChecked(true);
    settingsShown_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_0));
    ui->layFolder->insertWidget(0, settingsShown_);
    connect(settingsShown_, &QPushButton::clicked, this, [this](bool shown) {
        settingsPutAway_ = false;
        ui->scrSettings->setVisible(shown);
    });
    setUpTabOrder();
    // Lists and the picture show the keyboard's focus as the fields do,
    // even empty; the settings' column is no stop itself, its fields are.
    for (QWidget *stop : std::initializer_list<QWidget *>{ui->lstOwnWidths, ui->lstResults, ui->scrWidths})
        stop->setStyleSheet(QStringLiteral("%1:focus { border: 2px solid palette(highlight); }").arg(QString::fromLatin1(stop->metaObject()->className())));
    ui->scrSettings->setFocusPolicy(Qt::NoFocus);
    previewTimer.setSingleShot(true);
    previewTimer.setInterval(250);
    connect(&previewTimer, &QTimer::timeout, this, [this] { runJob(GenerationRunner::Task::preview); });
    connect(settings_, &SettingsPanel::changed, this, &GenerateWindow::previewLater);
    connect(widths_, &WidthsPanel::changed, this, &GenerateWindow::previewLater);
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
    connect(&runner, &GenerationRunner::idle, this, [this] {
        updateActions();
        emit idle();
    });
    // F5 reads the app again; so does a change of its files.
    auto *reread = new QShortcut(QKeySequence::Refresh, this);
    connect(reread, &QShortcut::activated, this, [this] { Application::instance()->handle([this] { refresh(); }); });
    setUpWatching();
    ui->btnRecent->setMenu(new QMenu(ui->btnRecent));
    showRecentFolders();
    if (!restoreGeometry(savedGeometry()))
        placeFirstTime();
    setUpActions();
}

void GenerateWindow::setUpPreview()
{
    filter.setSourceModel(&model);
    filter.setFilterCaseSensitivity(Qt::CaseInsensitive);
    ui->tblPreview->setModel(&filter);
    connect(ui->edtFind, &QLineEdit::textChanged, &filter, &QSortFilterProxyModel::setFilterFixedString);
    connect(ui->edtFind, &QLineEdit::textChanged, this, [this] {
        if (planned_)
            showPreviewStatus(false);
    });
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
    // The names' column is as wide as the app's names.
    connect(&model, &QAbstractItemModel::modelReset, this, &GenerateWindow::fitPanels, Qt::QueuedConnection);
    // The source of the value at the keyboard's cell, which a tooltip shows only to the mouse.
    connect(ui->tblPreview->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { ui->lblCellSource->setText(current.data(Qt::ToolTipRole).toString()); });
}

void GenerateWindow::setUpTabOrder()
{
    // The keyboard goes as the eye does: the widths first, as they stand first.
    std::vector<QWidget *> order{settingsShown_, ui->edtFolder, ui->btnOpen, ui->btnRecent};
    for (QWidget *next : widths_->boxes())
        order.push_back(next);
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
}

void GenerateWindow::setUpWatching()
{
    // A file changed is read again, and what the last action did stays listed.
    connect(&watcher_, &AppWatcher::changed, this, [this] {
        extractionStale_ = true;
        if (!app_.sources.isEmpty())
            previewTimer.start();
    });
}

void GenerateWindow::setUpActions()
{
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

// Defined here rather than where the class is declared because deleting the Ui::GenerateWindow
// held by the unique_ptr needs its full type, which ui_GenerateWindow.h gives.
GenerateWindow::~GenerateWindow() = default;

// Gives every button the same way to report a Failure, so handlers can simply throw. The handler
// is captured by value, since this call has long returned when a click comes.
void GenerateWindow::onClick(QPushButton *button, void (GenerateWindow::*handler)())
{
    connect(button, &QPushButton::clicked, this, [this, handler] { Application::instance()->handle([&] { (this->*handler)(); }); });
}

void GenerateWindow::showSettings(const ProjectSettings &settings)
{
    // Filled in without a preview for every change.
    settings_->showSettings(settings);
    widths_->showWidths(settings.widths.value_or(defaultSmallestWidths()));
}

OptionValues GenerateWindow::chosenOptions() const
{
    OptionValues options = settings_->options();
    options.insert(QStringLiteral("widths"), widths_->widths());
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

QStringList GenerateWindow::recentFolders() { return ::recentFolders(); }

void GenerateWindow::showRecentFolders()
{
    QMenu *menu = ui->btnRecent->menu();
    menu->clear();
    for (const QString &folder : recentFolders()) {
        // The folder is captured by value, since the loop's variable is gone by the time an entry
        // is picked.
        connect(menu->addAction(QDir::toNativeSeparators(folder)), &QAction::triggered, this,
                [this, folder] { Application::instance()->handle([&] { openFolder(folder); }); });
    }
    ui->btnRecent->setEnabled(!menu->isEmpty());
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
    ::saveGeometry(saveGeometry());
    QWidget::closeEvent(event);
}

OptionValues GenerateWindow::changedOptions() const
{
    OptionValues changed;
    const OptionValues chosen = chosenOptions();
    for (auto value = chosen.cbegin(); value != chosen.cend(); ++value) {
        if (value.value() != valueIn(readSettings_, generateOption(value.key())))
            changed.insert(value.key(), value.value());
    }
    return changed;
}

bool GenerateWindow::settingsChanged() const { return !changedOptions().isEmpty(); }

void GenerateWindow::changeEvent(QEvent *event)
{
    // Back from an editor: a generated file edited there is seen now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        watcher_.lookAtGenerated();
    QWidget::changeEvent(event);
}

void GenerateWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends the drop only to a window that accepted the drag, so anything without a local
    // folder is turned away here.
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
