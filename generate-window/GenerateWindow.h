#pragma once

#include "generate-window/AppSession.h"
#include "generate-window/AppWatcher.h"
#include "generate-window/GenerationRunner.h"
#include "extraction/Extraction.h"
#include "generate-window/PreviewModel.h"
#include "generate-window/ResultLines.h"
#include "generate-window/ResultsView.h"
#include "generate-window/SettingsPanel.h"
#include "generate-window/WidthsPanel.h"
#include "project/GenerateOptions.h"
#include "project/ProjectSettings.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QPushButton;

namespace Ui {
class GenerateWindow;
}

// The window of a generation: an app's res folders, the settings, a preview
// of every value at every width, and the actions that check and write the
// files. Every rule is the generation library's; the window only shows it.
class GenerateWindow : public QWidget {
    Q_OBJECT

public:
    explicit GenerateWindow(QWidget *parent = nullptr);
    ~GenerateWindow() override;

    // Opens an app or res folder: its res folders, and the settings of the
    // dimenscale.toml found from it, or the defaults.
    void openFolder(const QString &folder);

    void btnOpenClick();
    void btnAddWidthClick();
    void btnRemoveWidthClick();
    void btnCheckClick();
    void btnGenerateClick();
    void btnSaveSettingsClick();
    void btnExtractClick();
    void btnCleanClick();
    void btnReplaceEditedClick();

    // The settings as chosen in the window.
    GenerationSettings chosenSettings() const;
    // The options the window's widgets give, by key, as the command line gives its own.
    OptionValues chosenOptions() const;
    bool isBusy() const { return runner.isBusy(); }
    // The apps opened lately, the newest first (QSettings).
    static QStringList recentFolders();

signals:
    // No job runs or waits, and what the last one found is shown.
    void idle();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setUpPreview();
    void setUpTabOrder();
    void setUpWatching();
    void setUpActions();
    // The names and three widths in sight first: on a narrow window the
    // picture gives way, then the settings (the Settings button brings them
    // back), and they come back when there is room again.
    void fitPanels();
    void showRecentFolders();
    // A size that shows a dozen width columns, within the screen.
    void placeFirstTime();
    void onClick(QPushButton *button, void (GenerateWindow::*handler)());
    void showSettings(const ProjectSettings &settings);
    void previewLater();
    void runJob(GenerationRunner::Task task, bool replaceEdited = false);
    void showOutcome(const GenerationRunner::Outcome &outcome);
    // The preview of a job's plan, and the files it read.
    void showPlan(const GenerationRunner::Outcome &outcome);
    // What a reading found: the status, what Generate writes, the notes.
    void showReading(const GenerationRunner::Outcome &outcome);
    // The rows chosen in the table, in "Widths to scale".
    void showWidthsToScale();
    void updateActions();
    // The button that extracts the literal sizes found, shown when there are some.
    void showExtraction();
    // The count of rows shown (of those Find leaves), what was just done, and what Generate writes.
    void showPreviewStatus(bool failed);
    // Reads the app again (F5, or a file of it changed).
    void refresh();
    // The options shown that differ from what the settings file gave.
    OptionValues changedOptions() const;
    bool settingsChanged() const;

    std::unique_ptr<Ui::GenerateWindow> ui;
    SettingsPanel *settings_;
    WidthsPanel *widths_;
    QPushButton *settingsShown_;
    // The panels that fitPanels() put away, not the user.
    bool settingsPutAway_ = false;
    bool picturePutAway_ = false;
    std::unique_ptr<ResultsView> results_;
    PreviewModel model;
    PreviewFilter filter;
    GenerationRunner runner;
    QTimer previewTimer;
    // The app open, as its folder's request reads it.
    AppSession app_;
    // The settings as the window showed them when the file was read: Save
    // settings writes only what the window changed, and asks first when the
    // file changed on disk meanwhile.
    GenerationSettings readSettings_;
    // The literal sizes the last reading found, and whether the files may
    // have changed since (the next job plans them again).
    std::optional<ExtractionPlan> extraction_;
    QStringList extractionLines_;
    bool extractionStale_ = true;
    // Said beside the next preview's count: what was just done ("Literal sizes replaced: 12").
    QString statusNote_;
    // What Generate would write now, and the res folders it writes into where they are many.
    QString writes_;
    QString writesInto_;
    // The results shown are those of Check or Generate, with the settings shown.
    bool resultsOfAction_ = false;
    AppWatcher watcher_;
    // The last preview found no error.
    bool planned_ = false;
    // The generated files edited by hand that the last plan found, as shown.
    QStringList edited_;

};
