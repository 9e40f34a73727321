// The generate window driven as a person would: open an app, choose, preview,
// check, generate and save the settings. Dialogs are answered through the seam.
#include "generate-window/GenerateWindow.h"
#include "generate-window/Translation.h"
#include "generate-window/WidthBars.h"
#include "generate-window/WidthGroups.h"
#include "generate-window/WidthsView.h"
#include "gui/Application.h"
#include "gui/Dialogs.h"
#include "project/GenerateOptions.h"
#include "project/ShellWords.h"
#include "tests/CliInProcess.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QHeaderView>
#include <QScreen>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <QDirIterator>

#include <optional>

class GenerateWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test knows these three by name: initTestCase() runs once before the first test, init()
    // before and cleanup() after each test function.
    void initTestCase();
    void init();
    void cleanup();

    void theWidthGroupsHoldEveryDefaultWidthOnce();
    void opensAnAppAndPreviewsEveryValue();
    void aChangedSettingIsPreviewedAgain();
    void anErrorInABaseKeepsGenerateOff();
    void takesOnlyWhatEveryOtherDoorTakes();
    void asksBeforeClosingOnSettingsNotSaved();
    void countsTheResFoldersItWritesIntoWhereTheyAreMany();
    void generatesChecksAndReportsStaleFiles();
    void aFailedWriteIsShownAndReplacesNothing();
    void offersToExtractTheLiteralSizes();
    void anOutcomeOfTheAppOpenedBeforeIsNotShown();
    void aFailedOpenLeavesTheAppShownAsItWas();
    void remembersItsPlaceAndTheAppsOpened();
    void savesTheSettingsKeepingTheFilesComments();
    void aDroppedFolderOpensAndEnterGeneratesNothing();
    void speaksChineseWhereTheSystemDoes();
    void showsThePlansNotesAsTheCommandLineSaysThem();
    void fitsSmallScreensAtEveryScale();
    void drawsEachWidthAtOneScale_data();
    void drawsEachWidthAtOneScale();
    void paintsTheBarsOfTheRowsChosen();
    void outlinesTheProportionalValueOfAStrength();
    void theKeyboardReachesEverythingOnce();
    void readsTheAppAgainWhenItsFilesChange();
    void seesAnEditOfAGeneratedFile();
    void showsWhereTheKeyboardIs();
    void rowsOfSeveralModulesSayTheirModule();
    void eachSettingIsTheSameFromEveryDoor_data();
    void eachSettingIsTheSameFromEveryDoor();

private:
    // Searches the whole widget tree for an object of this name that is also a T. T may be a base
    // class, so QWidget finds a control of whatever kind. A name that matches nothing stops a
    // debug build at the assertion.
    template <typename T>
    T *control(const char *name) const
    {
        T *widget = window->findChild<T *>(QString::fromLatin1(name));
        Q_ASSERT(widget != nullptr);
        return widget;
    }
    QString path(const QString &name) const { return folder->filePath(name); }
    // Replaces the whole content of the file. A failure ends the run through qFatal(), since a
    // test on missing input would only fail later and less clearly.
    void write(const QString &name, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
    // A file that is missing or can't be opened reads as empty, so a comparison with expected
    // content fails instead of crashing. Where absence matters, the tests ask QFileInfo::exists()
    // as well.
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Waits until the window has shown what its last job found.
    void waitForIdle()
    {
        // The spy counts only what is emitted from here on, so call this straight after the step
        // that starts a job. With no job under way it waits the full 20 seconds and fails. QVERIFY
        // returns from this helper alone: the failure is recorded, but the calling test runs on.
        QSignalSpy idle(window.get(), &GenerateWindow::idle);
        QVERIFY(idle.wait(20000));
    }
    QStringList results() const
    {
        QStringList lines;
        auto *list = control<QListWidget>("lstResults");
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
    // Asked of the view anew on each call, because some tests replace the window and a kept
    // pointer would then dangle.
    QAbstractItemModel *preview() const { return control<QTableView>("tblPreview")->model(); }
    // The row of the preview headed name.
    int rowOf(const QString &name) const
    {
        // The heading has to match exactly: "margin" does not find "margin (land)". Only rows now
        // in the model are searched, so text left in the find box can hide the row and give -1.
        for (int row = 0; row < preview()->rowCount(); ++row) {
            if (preview()->headerData(row, Qt::Vertical).toString() == name)
                return row;
        }
        return -1;
    }
    QString cell(const QString &name, int column) const { return preview()->index(rowOf(name), column).data().toString(); }
    void writeApp()
    {
        // The values are picked so that their source can be told from the result. At 720, margin
        // is 32dp when scaled from this 16dp at 360, but 36dp when scaled from the 30dp at 600
        // below.
        write(QStringLiteral("app/src/main/res/values/dimens.xml"),
              "<resources>\n<dimen name=\"margin\">16dp</dimen>\n<dimen name=\"line\">1px</dimen>\n</resources>\n");
        write(QStringLiteral("app/src/main/res/values-land/dimens.xml"), "<resources>\n<dimen name=\"margin\">24dp</dimen>\n</resources>\n");
        write(QStringLiteral("app/src/main/res/values-sw600dp/dimens.xml"), "<resources>\n<dimen name=\"margin\">30dp</dimen>\n</resources>\n");
        write(QStringLiteral("dimenscale.toml"), "# widths of our design\n[generate]\nwidths = [360, 600, 720]\n");
    }
    // Files that a test adds of its own must be written before this call to be part of the first
    // preview.
    void openApp()
    {
        writeApp();
        window->openFolder(folder->path());
        waitForIdle();
    }

    std::unique_ptr<GenerateWindow> window;
    // Optional so that init() can replace it: emplace() destroys the old QTemporaryDir, which
    // deletes its folder, and then makes the next one.
    std::optional<QTemporaryDir> folder;
    // The text of each message box shown, in order, since init() or the test itself last cleared
    // the list.
    QStringList messageTexts;
    // How the next question is answered.
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
};

void GenerateWindowTest::initTestCase()
{
    // What the window remembers goes to a test folder, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    // Settings outlive the process, so what an earlier run stored under these names is removed
    // before the first test.
    QSettings(QStringLiteral("dimenscale"), QStringLiteral("dimenscale-generate")).clear();
}

void GenerateWindowTest::init()
{
    folder.emplace();
    QVERIFY(folder->isValid());
    messageTexts.clear();
    // Runs in place of a modal dialog, which would otherwise block the test for want of a person.
    // The text is recorded and the answer returned within the call, so a test can check
    // messageTexts right after a click. Only message boxes are expected here.
    setDialogRunner([this](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        Q_ASSERT(box != nullptr);
        messageTexts << box->text();
        // Only a question gets the answer the test chose; an error or a notice is just
        // acknowledged with Ok.
        return int(box->icon() == QMessageBox::Question ? answer : QMessageBox::Ok);
    });
    window = std::make_unique<GenerateWindow>();
    window->show();
    // Key presses and focus need a window that is really on the screen, and show() alone does not
    // wait for that.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void GenerateWindowTest::cleanup()
{
    // The window goes first, while its dialogs can still be answered. The runner is then cleared
    // because it holds a pointer to this test object.
    window.reset();
    setDialogRunner({});
}

void GenerateWindowTest::theWidthGroupsHoldEveryDefaultWidthOnce()
{
    // The groups are joined in their order and compared as one list, so a width that is missing,
    // doubled or out of place fails the test.
    QList<int> grouped;
    for (const WidthGroup &group : widthGroups())
        grouped << group.widths;
    QCOMPARE(grouped, defaultSmallestWidths());
    // Nothing opened: nothing to generate, nothing to check.
    QVERIFY(!control<QPushButton>("btnGenerate")->isEnabled());
    QVERIFY(!control<QPushButton>("btnCheck")->isEnabled());
}

void GenerateWindowTest::opensAnAppAndPreviewsEveryValue()
{
    openApp();
    // The settings file's widths are the boxes checked; the others are off.
    QVERIFY(control<QCheckBox>("chkWidth600")->isChecked());
    QVERIFY(!control<QCheckBox>("chkWidth320")->isChecked());
    QCOMPARE(window->chosenSettings().widths, QList<int>({360, 600, 720}));

    auto *files = control<QTreeWidget>("treeFiles");
    // One entry for the settings file and one for each kind of source: the plain values, the
    // landscape ones and the hand-written tier.
    QCOMPARE(files->topLevelItemCount(), 4);
    // The settings file read comes first, as the command line names it.
    QCOMPARE(files->topLevelItem(0)->child(0)->text(0), QStringLiteral("dimenscale.toml"));
    const QString res = QDir::toNativeSeparators(QStringLiteral("app/src/main/res/"));
    for (const auto &[group, file] : {std::pair{1, "values/dimens.xml"}, std::pair{2, "values-land/dimens.xml"}, std::pair{3, "values-sw600dp/dimens.xml"}}) {
        QCOMPARE(files->topLevelItem(group)->childCount(), 1);
        QCOMPARE(files->topLevelItem(group)->child(0)->text(0), res + QDir::toNativeSeparators(QString::fromLatin1(file)));
    }

    // One column for each chosen width, so columns 0, 1 and 2 are 360, 600 and 720 below.
    QCOMPARE(preview()->columnCount(), 3);
    QCOMPARE(preview()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("sw600dp"));
    QCOMPARE(cell(QStringLiteral("margin"), 0), QStringLiteral("16dp"));
    // Scaled from the nearer hand-written tier: 30 × 720 / 600 = 36. From the base it would be 16
    // × 720 / 360 = 32.
    QCOMPARE(cell(QStringLiteral("margin"), 2), QStringLiteral("36dp"));
    QCOMPARE(cell(QStringLiteral("margin (land)"), 0), QStringLiteral("24dp"));
    QCOMPARE(cell(QStringLiteral("line"), 1), QStringLiteral("1px"));
    // Typed in capitals to show that the search ignores case: it matches "margin (land)" and
    // nothing else.
    QTest::keyClicks(control<QLineEdit>("edtFind"), QStringLiteral("LAND"));
    QCOMPARE(preview()->rowCount(), 1);
    // Has to be emptied before rowOf() is used again, since the filter hides the row "margin".
    control<QLineEdit>("edtFind")->clear();
    // Where each value comes from shows as a colour and in words.
    const QModelIndex tier = preview()->index(rowOf(QStringLiteral("margin")), 1);
    QVERIFY(tier.data(Qt::ToolTipRole).toString().startsWith(res + QDir::toNativeSeparators(QStringLiteral("values-sw600dp/dimens.xml:2: from a hand-written"))));
    QVERIFY(tier.data(Qt::BackgroundRole) != preview()->index(rowOf(QStringLiteral("margin")), 0).data(Qt::BackgroundRole));
    // The tier holds its value itself; what is scaled from it is not written yet.
    QVERIFY(!tier.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(preview()->index(rowOf(QStringLiteral("margin")), 2).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(control<QPushButton>("btnGenerate")->isEnabled());
}

void GenerateWindowTest::aChangedSettingIsPreviewedAgain()
{
    openApp();
    control<QCheckBox>("chkWidth320")->click();
    control<QSpinBox>("spnDecimals")->setValue(0);
    control<QLineEdit>("edtExclude")->setText(QStringLiteral("lin*"));
    // setText() emits textChanged() but not textEdited(), which Qt keeps for a person's typing, so
    // the signal is sent by hand.
    emit control<QLineEdit>("edtExclude")->textEdited(QStringLiteral("lin*"));
    // The three changes are made without a return to the event loop, so this one wait has to cover
    // them together.
    waitForIdle();
    QCOMPARE(preview()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("sw320dp"));
    // 16 × 320 / 360 = 14.22, cut to no decimals.
    QCOMPARE(cell(QStringLiteral("margin"), 0), QStringLiteral("14dp")); // 14.22dp
    QVERIFY(preview()->index(rowOf(QStringLiteral("line")), 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("excluded")));

    // Widths of one's own, added and removed.
    control<QSpinBox>("spnOwnWidth")->setValue(1080);
    control<QPushButton>("btnAddWidth")->click();
    waitForIdle();
    QCOMPARE(preview()->headerData(preview()->columnCount() - 1, Qt::Horizontal).toString(), QStringLiteral("sw1080dp"));
    // The same width a second time: it is refused with a message and not listed twice.
    control<QPushButton>("btnAddWidth")->click();
    QCOMPARE(messageTexts, QStringList{QStringLiteral("The width 1080 is in the list already.")});
    auto *own = control<QListWidget>("lstOwnWidths");
    // Remove works on the selection, so the row is selected first. Afterwards 1080 is gone, while
    // 320, switched on by its box, stays.
    own->item(0)->setSelected(true);
    control<QPushButton>("btnRemoveWidth")->click();
    waitForIdle();
    QCOMPARE(window->chosenSettings().widths, QList<int>({320, 360, 600, 720}));
}

// The table's validator judges the window's settings as it judges the
// command line's: a value no other door takes is neither generated nor saved.
void GenerateWindowTest::takesOnlyWhatEveryOtherDoorTakes()
{
    openApp();
    const QByteArray settings = read(QStringLiteral("dimenscale.toml"));
    // One step up from no limit is the least limit, 1x, never a factor that shrinks.
    auto *maxScale = control<QDoubleSpinBox>("spnMaxScale");
    maxScale->stepUp();
    QCOMPARE(maxScale->value(), 1.0);
    maxScale->stepDown();
    QCOMPARE(maxScale->value(), 0.0);

    // Every width off: an error, Generate off, and Save refused.
    for (QCheckBox *check : window->findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^chkWidth")))) {
        if (check->isChecked())
            check->click();
    }
    QTRY_VERIFY(!control<QPushButton>("btnGenerate")->isEnabled());
    QVERIFY(control<QPlainTextEdit>("txtErrors")->toPlainText().contains(QStringLiteral("widths must name at least one width")));
    control<QPushButton>("btnSaveSettings")->click();
    QCOMPARE(messageTexts, QStringList{QStringLiteral("widths must name at least one width.")});
    QCOMPARE(read(QStringLiteral("dimenscale.toml")), settings);

    // A width of the boxes typed as one's own ticks its box: the list holds it once.
    control<QSpinBox>("spnOwnWidth")->setValue(600);
    control<QPushButton>("btnAddWidth")->click();
    waitForIdle();
    QVERIFY(control<QCheckBox>("chkWidth600")->isChecked());
    QCOMPARE(control<QListWidget>("lstOwnWidths")->count(), 0);
    control<QCheckBox>("chkWidth360")->click();
    control<QSpinBox>("spnOwnWidth")->setValue(500);
    control<QPushButton>("btnAddWidth")->click();
    waitForIdle();
    QVERIFY(control<QPushButton>("btnGenerate")->isEnabled());
    QCOMPARE(window->chosenSettings().widths, QList<int>({360, 500, 600}));
}

// Settings changed and not saved are not lost in silence: closing asks,
// and Cancel keeps the window open, Discard closes, Save writes them first.
void GenerateWindowTest::asksBeforeClosingOnSettingsNotSaved()
{
    openApp();
    const QByteArray settings = read(QStringLiteral("dimenscale.toml"));
    QVERIFY(window->close());
    QVERIFY(messageTexts.isEmpty());
    window->show();
    control<QSpinBox>("spnDecimals")->setValue(1);
    waitForIdle();
    for (const QMessageBox::StandardButton button : {QMessageBox::Cancel, QMessageBox::Discard, QMessageBox::Save}) {
        answer = button;
        messageTexts.clear();
        window->show();
        QCOMPARE(window->close(), button != QMessageBox::Cancel);
        QCOMPARE(messageTexts, QStringList{QStringLiteral("The settings changed here are not saved. Save them before closing?")});
        if (button == QMessageBox::Save)
            QVERIFY(read(QStringLiteral("dimenscale.toml")).endsWith("decimals = 1\n"));
        else
            QCOMPARE(read(QStringLiteral("dimenscale.toml")), settings);
    }
}

// An app of eleven modules: the status says how many res folders Generate
// writes into and lists them in its tooltip, and never widens the window.
void GenerateWindowTest::countsTheResFoldersItWritesIntoWhereTheyAreMany()
{
    QByteArray modules;
    for (int module = 0; module < 11; ++module) {
        const QString name = QStringLiteral("feature-module-with-a-long-name-%1").arg(module);
        modules += "include ':" + name.toUtf8() + "'\n";
        write(name + QStringLiteral("/build.gradle"), "apply plugin: 'com.android.library'\n");
        write(name + QStringLiteral("/src/main/res/values/dimens.xml"),
              "<resources>\n<dimen name=\"margin_" + QByteArray::number(module) + "\">16dp</dimen>\n</resources>\n");
    }
    write(QStringLiteral("settings.gradle"), modules);
    window->openFolder(folder->path());
    waitForIdle();
    auto *status = control<QLabel>("lblStatus");
    QVERIFY2(status->text().contains(QStringLiteral(" files into 11 res folders")), qPrintable(status->text()));
    QVERIFY(status->toolTip().contains(QDir::toNativeSeparators(QStringLiteral("feature-module-with-a-long-name-10/src/main/res"))));
    QVERIFY2(window->minimumSizeHint().width() < 1000, qPrintable(QString::number(window->minimumSizeHint().width())));
}

void GenerateWindowTest::anErrorInABaseKeepsGenerateOff()
{
    writeApp();
    // Replaces the good file from writeApp() before the folder is opened. The faulty value stands
    // on the file's second line, which is the line the error has to name.
    write(QStringLiteral("app/src/main/res/values/dimens.xml"), "<resources>\n<dimen name=\"margin\">16dpx</dimen>\n</resources>\n");
    window->openFolder(folder->path());
    waitForIdle();
    QCOMPARE(control<QPlainTextEdit>("txtErrors")->toPlainText(),
             QStringLiteral("app/src/main/res/values/dimens.xml:2: dimen \"margin\": '16dpx' is not a dimension"));
    QVERIFY(!control<QPushButton>("btnGenerate")->isEnabled());
    QVERIFY(!control<QPushButton>("btnCheck")->isEnabled());

    write(QStringLiteral("app/src/main/res/values/dimens.xml"), "<resources>\n<dimen name=\"margin\">16dp</dimen>\n</resources>\n");
    // The changed setting starts a new preview, which reads the corrected file from disk; the
    // folder need not be opened again.
    control<QSpinBox>("spnDecimals")->setValue(1);
    waitForIdle();
    QVERIFY(control<QPlainTextEdit>("txtErrors")->toPlainText().isEmpty());
    QVERIFY(control<QPushButton>("btnGenerate")->isEnabled());
}

void GenerateWindowTest::generatesChecksAndReportsStaleFiles()
{
    openApp();
    control<QPushButton>("btnGenerate")->click();
    waitForIdle();
    const QString generated = QDir::toNativeSeparators(QStringLiteral("app/src/main/res/values-sw720dp/dimens.xml"));
    QVERIFY(results().contains(QStringLiteral("written: ") + generated));
    QVERIFY(results().contains(QStringLiteral("hand-written, kept: ") + QDir::toNativeSeparators(QStringLiteral("app/src/main/res/values-sw600dp/dimens.xml"))));
    QVERIFY(read(QStringLiteral("app/src/main/res/values-sw720dp/dimens.xml")).contains(">36dp<"));
    QVERIFY(!preview()->index(rowOf(QStringLiteral("margin")), 2).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(messageTexts.isEmpty());
    // What Generate did stays listed: the folders it made are no change to read again for.
    QTest::qWait(800);
    QVERIFY(!window->isBusy());
    QVERIFY(results().contains(QStringLiteral("written: ") + generated));
    QVERIFY2(control<QLabel>("lblStatus")->text().startsWith(QStringLiteral("Generated: ")), qPrintable(control<QLabel>("lblStatus")->text()));

    control<QPushButton>("btnCheck")->click();
    waitForIdle();
    QVERIFY(control<QLabel>("lblStatus")->text().startsWith(QStringLiteral("Up to date")));

    // A width taken out leaves its files stale; Check says so, and Generate removes them.
    control<QCheckBox>("chkWidth720")->click();
    waitForIdle();
    control<QPushButton>("btnCheck")->click();
    waitForIdle();
    QVERIFY(control<QLabel>("lblStatus")->text().startsWith(QStringLiteral("Not up to date")));
    QCOMPARE(results().filter(QStringLiteral("stale: ")),
             QStringList{QStringLiteral("stale: %1 is no longer made; Generate removes it").arg(generated)});
    control<QPushButton>("btnGenerate")->click();
    waitForIdle();
    QVERIFY(results().contains(QStringLiteral("removed: ") + generated));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("app/src/main/res/values-sw720dp"))));

    // A generated file edited by hand is never replaced from the window.
    control<QCheckBox>("chkWidth720")->click();
    waitForIdle();
    control<QPushButton>("btnGenerate")->click();
    waitForIdle();
    const QByteArray edited = read(QStringLiteral("app/src/main/res/values-sw720dp/dimens.xml")).replace(">36dp<", ">37dp<");
    write(QStringLiteral("app/src/main/res/values-sw720dp/dimens.xml"), edited);
    control<QCheckBox>("chkWidth720")->click();
    waitForIdle();
    control<QPushButton>("btnGenerate")->click();
    waitForIdle();
    QCOMPARE(messageTexts.size(), 1);
    QVERIFY(messageTexts[0].startsWith(QStringLiteral("edited by hand since it was generated, so not replaced or removed: ")));
    QVERIFY(!messageTexts[0].contains(QStringLiteral("--overwrite")));
    QCOMPARE(read(QStringLiteral("app/src/main/res/values-sw720dp/dimens.xml")), edited);

    // Unless Replace edited says so, after a question.
    auto *replaceEdited = control<QPushButton>("btnReplaceEdited");
    QVERIFY(replaceEdited->isVisible());
    answer = QMessageBox::Cancel;
    replaceEdited->click();
    QCOMPARE(read(QStringLiteral("app/src/main/res/values-sw720dp/dimens.xml")), edited);
    answer = QMessageBox::Yes;
    replaceEdited->click();
    waitForIdle();
    // The width is off: the edited file, stale, goes.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("app/src/main/res/values-sw720dp/dimens.xml"))));
    QVERIFY(!replaceEdited->isVisible());

    // Clean removes what Generate made as it made it, and leaves an edit and the hand-written tier.
    control<QCheckBox>("chkWidth720")->click();
    waitForIdle();
    control<QPushButton>("btnGenerate")->click();
    waitForIdle();
    write(QStringLiteral("app/src/main/res/values-sw720dp/dimens.xml"), edited);
    messageTexts.clear();
    control<QPushButton>("btnClean")->click();
    waitForIdle();
    QCOMPARE(messageTexts.size(), 1);
    QVERIFY(results().contains(QStringLiteral("left: %1 was edited by hand since it was generated").arg(generated)));
    QVERIFY2(control<QLabel>("lblStatus")->text().startsWith(QStringLiteral("Cleaned: ")), qPrintable(control<QLabel>("lblStatus")->text()));
    QCOMPARE(read(QStringLiteral("app/src/main/res/values-sw720dp/dimens.xml")), edited);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("app/src/main/res/values-sw360dp"))) ||
            QDir(path(QStringLiteral("app/src/main/res/values-sw360dp"))).isEmpty());
    QVERIFY(QFileInfo::exists(path(QStringLiteral("app/src/main/res/values-sw600dp/dimens.xml"))));
}

// The literal sizes of the app's layouts are counted; the change is shown
// before it is made, and made only when the person agrees.
void GenerateWindowTest::offersToExtractTheLiteralSizes()
{
    // Two sizes count here, 8dp and 14sp; the 0dp is left alone. One value stands in single quotes
    // to check that the quotes are kept when it is replaced.
    const QByteArray layout = "<View xmlns:android=\"http://schemas.android.com/apk/res/android\" android:padding=\"8dp\"\n"
                              "    android:layout_width=\"0dp\" android:textSize='14sp'/>\n";
    write(QStringLiteral("app/src/main/res/layout/item.xml"), layout);
    // A source set's own res is previewed, but not extracted from, as on the command line.
    const QByteArray debugLayout = "<View xmlns:android=\"http://schemas.android.com/apk/res/android\" android:padding=\"20dp\"/>\n";
    write(QStringLiteral("app/src/debug/res/layout/debug.xml"), debugLayout);
    openApp();
    auto *extract = control<QPushButton>("btnExtract");
    QVERIFY(extract->isVisibleTo(window.get()));
    // The space after the 2 keeps a count such as 20 from passing. The debug layout's 20dp would
    // make it 3.
    QVERIFY(extract->text().startsWith(u"2 "));

    answer = QMessageBox::Cancel;
    // No wait follows, because a refused change starts no job and the file can be compared at
    // once.
    extract->click();
    QCOMPARE(messageTexts.size(), 1);
    QCOMPARE(read(QStringLiteral("app/src/main/res/layout/item.xml")), layout);

    answer = QMessageBox::Save;
    extract->click();
    waitForIdle();
    QCOMPARE(read(QStringLiteral("app/src/main/res/layout/item.xml")),
             QByteArray(layout).replace("\"8dp\"", "\"@dimen/dp_8\"").replace("'14sp'", "'@dimen/sp_14'"));
    QVERIFY(!extract->isVisibleTo(window.get()));
    // The new dimensions are previewed, and generated, like the others.
    QVERIFY(read(QStringLiteral("app/src/main/res/values/dimens_extracted.xml")).contains("<dimen name=\"dp_8\">8dp</dimen>"));
    control<QPushButton>("btnGenerate")->click();
    waitForIdle();
    // 8 × 600 / 360 = 13.33. The new file goes beside the hand-written dimens.xml of the same
    // folder.
    QVERIFY(read(QStringLiteral("app/src/main/res/values-sw600dp/dimens_extracted.xml")).contains("<dimen name=\"dp_8\">13.33dp</dimen>"));
    QCOMPARE(read(QStringLiteral("app/src/debug/res/layout/debug.xml")), debugLayout);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("app/src/debug/res/values/dimens_extracted.xml"))));
}

// A job that finishes after another app was opened is not that app's.
void GenerateWindowTest::anOutcomeOfTheAppOpenedBeforeIsNotShown()
{
    openApp();
    QDir().mkpath(path(QStringLiteral("empty")));
    control<QPushButton>("btnGenerate")->click();
    // Called with no wait after Generate, so the outcome of that job can reach the window only
    // when it already shows the other folder. The empty folder has no results of its own, so a
    // line in the list would have to come from the first app.
    window->openFolder(path(QStringLiteral("empty")));
    waitForIdle();
    QCOMPARE(results(), QStringList());
    QCOMPARE(control<QTreeWidget>("treeFiles")->topLevelItemCount(), 0);
    QVERIFY(control<QPlainTextEdit>("txtErrors")->toPlainText().startsWith(QStringLiteral("No res folder found in")));
}

void GenerateWindowTest::aFailedWriteIsShownAndReplacesNothing()
{
    openApp();
    // A file where a folder must go: every file is written before any
    // replaces its old self, so none is.
    write(QStringLiteral("app/src/main/res/values-sw720dp"), "");
    // The blocked folder is only one of several targets, and the checks below look for the others:
    // a partial run would leave some of them behind.
    control<QPushButton>("btnGenerate")->click();
    waitForIdle();
    QCOMPARE(messageTexts.size(), 1);
    QVERIFY(messageTexts[0].contains(QStringLiteral("values-sw720dp")));
    QVERIFY(messageTexts[0].endsWith(QStringLiteral("; no file was replaced.")));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("app/src/main/res/values-sw360dp"))));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("app/src/main/res/values-land-sw600dp"))));
    QCOMPARE(control<QPlainTextEdit>("txtErrors")->toPlainText() + u'.', messageTexts[0]);
}

// Opening an app whose settings are refused must not carry the last app's
// res folders and settings over to it.
void GenerateWindowTest::aFailedOpenLeavesTheAppShownAsItWas()
{
    openApp();
    // The res folder written next to it is sound, so the refused settings alone make the open
    // fail.
    const QByteArray refused = "[generate]\ndecimals = 9\n";
    write(QStringLiteral("other/dimenscale.toml"), refused);
    write(QStringLiteral("other/app/src/main/res/values/dimens.xml"), "<resources><dimen name=\"pad\">8dp</dimen></resources>");
    bool failed = false;
    try {
        // The refusal is thrown straight to the caller, before a job starts, so there is nothing
        // to wait for.
        window->openFolder(path(QStringLiteral("other")));
    } catch (const Failure &) {
        failed = true;
    }
    QVERIFY(failed);
    QCOMPARE(control<QLineEdit>("edtFolder")->text(), QDir::toNativeSeparators(folder->path()));
    // Save and Generate must still act on the first app. The checks below look at both sides:
    // nothing changed or made in the other folder, and output in the first.
    control<QPushButton>("btnSaveSettings")->click();
    control<QPushButton>("btnGenerate")->click();
    waitForIdle();
    QCOMPARE(read(QStringLiteral("other/dimenscale.toml")), refused);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("other/app/src/main/res/values-sw600dp"))));
    QVERIFY(QFileInfo::exists(path(QStringLiteral("app/src/main/res/values-sw720dp/dimens.xml"))));
}

// As desktop programs do: its size and place, and the apps opened lately
// under Recent. Its own width starts empty, not at a width of no list.
void GenerateWindowTest::remembersItsPlaceAndTheAppsOpened()
{
    // The text is read from the line edit inside, since value() gives a number even when the box
    // looks empty.
    QCOMPARE(control<QSpinBox>("spnOwnWidth")->findChild<QLineEdit *>()->text().trimmed(), QString());
    // A dozen width columns where the screen has room for them.
    const int columns = 12 * control<QTableView>("tblPreview")->horizontalHeader()->defaultSectionSize();
    // The smaller of the two is required, so a small screen passes too. With columns of 100 pixels
    // that is 1200 on a screen 1920 wide, but 972 on one 1024 wide.
    QVERIFY(window->width() >= std::min(columns, window->screen()->availableGeometry().width() * 95 / 100));
    openApp();
    // Moves the size away from the one a new window starts with, or the comparison below would
    // hold without anything being remembered.
    window->resize(window->width() - 50, window->height() + 20);
    const QSize size = window->size();
    window->close();
    // The new window is built before the assignment destroys the old one, so the size must have
    // been stored by close() at the latest, not in the destructor.
    window = std::make_unique<GenerateWindow>();
    QCOMPARE(window->size(), size);
    QCOMPARE(GenerateWindow::recentFolders().value(0), QDir::cleanPath(folder->path()));
    QMenu *recent = control<QToolButton>("btnRecent")->menu();
    QVERIFY(!recent->actions().isEmpty());
    recent->actions().constFirst()->trigger();
    waitForIdle();
    QCOMPARE(control<QLineEdit>("edtFolder")->text(), QDir::toNativeSeparators(folder->path()));
}

void GenerateWindowTest::savesTheSettingsKeepingTheFilesComments()
{
    openApp();
    control<QSpinBox>("spnDecimals")->setValue(3);
    control<QDoubleSpinBox>("spnMaxScale")->setValue(1.5);
    control<QPushButton>("btnSaveSettings")->click();
    // The comment and the widths line stay as written, and the other settings are added after
    // them. The res folder is now named, though the file had left it to be found.
    QCOMPARE(read(QStringLiteral("dimenscale.toml")),
             QByteArray("# widths of our design\n[generate]\nwidths = [360, 600, 720]\nres = [\"app/src/main/res\"]\ndecimals = 3\n"
                        "max-scale = 1.5\n"));
    // The app's limit is shown as the file says, and previewed: landscape's 24dp at 720 of 360 is at most 36dp.
    window->openFolder(folder->path());
    waitForIdle();
    QCOMPARE(control<QDoubleSpinBox>("spnMaxScale")->value(), 1.5);
    // 24 × 720 / 360 would be 48dp; the limit holds it to 24 × 1.5 = 36dp.
    QCOMPARE(cell(QStringLiteral("margin (land)"), 2), QStringLiteral("36dp"));
    // Takes max-scale out again and reopens, so the limit does not carry over into the next steps.
    write(QStringLiteral("dimenscale.toml"), "# widths of our design\n[generate]\nwidths = [360, 600, 720]\nres = [\"app/src/main/res\"]\ndecimals = 3\n");
    window->openFolder(folder->path());
    waitForIdle();

    // A list with comments inside is rewritten only once the person agrees.
    const QByteArray commented("[generate]\nres = [\"app/src/main/res\"]\nwidths = [\n  360, # phones\n  600,\n]\n");
    write(QStringLiteral("dimenscale.toml"), commented);
    window->openFolder(folder->path());
    waitForIdle();
    // Adds 720 to the list, so saving has to rewrite the very lines that hold the comment.
    control<QCheckBox>("chkWidth720")->click();
    answer = QMessageBox::Cancel;
    control<QPushButton>("btnSaveSettings")->click();
    QCOMPARE(messageTexts.size(), 1);
    QVERIFY(messageTexts[0].contains(QStringLiteral("# phones")));
    QCOMPARE(read(QStringLiteral("dimenscale.toml")), commented);
    answer = QMessageBox::Save;
    control<QPushButton>("btnSaveSettings")->click();
    QCOMPARE(read(QStringLiteral("dimenscale.toml")), QByteArray("[generate]\nres = [\"app/src/main/res\"]\nwidths = [360, 600, 720]\n"));

    // Edited on disk meanwhile: the window asks, and writes only what it changed.
    control<QCheckBox>("chkKeepSp")->click();
    // Written after the window read the file and while it holds an unsaved keep-sp, so both sides
    // have changed.
    const QByteArray edited("[generate]\nres = [\"app/src/main/res\"]\nwidths = [360, 600, 720]\ndecimals = 4 # since\n");
    write(QStringLiteral("dimenscale.toml"), edited);
    messageTexts.clear();
    answer = QMessageBox::Cancel;
    control<QPushButton>("btnSaveSettings")->click();
    QCOMPARE(messageTexts.size(), 1);
    QVERIFY(messageTexts[0].contains(QStringLiteral("changed on disk")));
    QCOMPARE(read(QStringLiteral("dimenscale.toml")), edited);
    answer = QMessageBox::Save;
    control<QPushButton>("btnSaveSettings")->click();
    // The decimals and the comment from disk survive, and only keep-sp, the one setting changed in
    // the window, is added.
    QCOMPARE(read(QStringLiteral("dimenscale.toml")), edited + "keep-sp = true\n");
    // Reload takes the file as it is.
    write(QStringLiteral("dimenscale.toml"), edited);
    // Discard is the button that stands for reloading. The unsaved state of the window gives way
    // to the file: decimals become 4 and keep-sp is off.
    answer = QMessageBox::Discard;
    control<QPushButton>("btnSaveSettings")->click();
    waitForIdle();
    QCOMPARE(read(QStringLiteral("dimenscale.toml")), edited);
    QCOMPARE(control<QSpinBox>("spnDecimals")->value(), 4);
    QVERIFY(!control<QCheckBox>("chkKeepSp")->isChecked());
}

void GenerateWindowTest::aDroppedFolderOpensAndEnterGeneratesNothing()
{
    writeApp();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path(QStringLiteral("app/src/main/res")))});
    // The events are made by hand and sent directly, so they are handled before sendEvent()
    // returns. They only point to the data, which must outlive them both.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    waitForIdle();
    QCOMPARE(control<QLineEdit>("edtFolder")->text(), QDir::toNativeSeparators(path(QStringLiteral("app/src/main/res"))));
    QVERIFY(preview()->rowCount() > 0);

    for (const char *name : {"edtFolder", "tblPreview", "spnDecimals", "chkWidth600", "btnCheck"}) {
        QWidget *widget = control<QWidget>(name);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        // Return starts a job in some of these controls and nothing in others. Waiting without a
        // job would run into the time limit.
        if (window->isBusy())
            waitForIdle();
    }
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("app/src/main/res/values-sw720dp"))));
    QVERIFY(messageTexts.isEmpty());
}

void GenerateWindowTest::speaksChineseWhereTheSystemDoes()
{
    window.reset();
    const std::unique_ptr<QTranslator> translation = installTranslation(QLocale(QLocale::Chinese, QLocale::China));
    QVERIFY(translation != nullptr);
    window = std::make_unique<GenerateWindow>();
    QCOMPARE(control<QPushButton>("btnGenerate")->text(), QStringLiteral("生成(&G)"));
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *label) { return label->text() == QStringLiteral("手机"); }));
    // The settings' labels, which the options' table gives.
    QCOMPARE(control<QLabel>("lblMaxScale")->text(), QStringLiteral("最大缩放倍数(&L)："));
    // And the run's notes, which the command line says in English.
    writeApp();
    write(QStringLiteral("dimenscale.toml"), "[generate]\nwidths = [360, 600, 720]\nexclude = [\"divider_*\"]\n");
    window->openFolder(folder->path());
    waitForIdle();
    QVERIFY2(results().contains(QStringLiteral("注意：exclude 'divider_*' 未匹配任何尺寸")), qPrintable(results().join(u'\n')));
    QVERIFY(installTranslation(QLocale(QLocale::French, QLocale::France)) == nullptr);
}

// Each option the window shows, given on the command line, in dimenscale.toml
// and through the window (the file's value shown, and Generate), makes the
// same files.
void GenerateWindowTest::eachSettingIsTheSameFromEveryDoor_data()
{
    // An example of each: the command line's words, and the file's value.
    const QMap<QString, std::pair<QString, QString>> examples{
        {QStringLiteral("widths"), {QStringLiteral("360,600"), QStringLiteral("[360, 600]")}},
        {QStringLiteral("base-width"), {QStringLiteral("320"), QStringLiteral("320")}},
        {QStringLiteral("decimals"), {QStringLiteral("1"), QStringLiteral("1")}},
        {QStringLiteral("keep-sp"), {QString(), QStringLiteral("true")}},
        {QStringLiteral("max-scale"), {QStringLiteral("1.5"), QStringLiteral("1.5")}},
        {QStringLiteral("min-scale"), {QStringLiteral("1"), QStringLiteral("1")}},
        {QStringLiteral("scaling"), {QStringLiteral("0.5"), QStringLiteral("0.5")}},
        {QStringLiteral("text-scaling"), {QStringLiteral("0.25"), QStringLiteral("0.25")}},
        {QStringLiteral("exclude"), {QStringLiteral("margin, gap"), QStringLiteral("[\"margin\", \"gap\"]")}},
    };
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");
    for (const QString &key : optionKeys(inWindow)) {
        if (!examples.contains(key))
            QFAIL(qPrintable(QStringLiteral("the window shows %1: give it an example here").arg(key)));
        QTest::newRow(qPrintable(key)) << key << examples.value(key).first << examples.value(key).second;
    }
}

void GenerateWindowTest::eachSettingIsTheSameFromEveryDoor()
{
    QFETCH(QString, key);
    QFETCH(QString, given);
    QFETCH(QString, written);
    const QByteArray values = "<resources>\n<dimen name=\"margin\">16dp</dimen>\n<dimen name=\"gap\">500dp</dimen>\n"
                              "<dimen name=\"text\">14sp</dimen>\n</resources>\n";
    const QByteArray widths = key == u"widths" ? QByteArray() : QByteArray("widths = [360, 600, 720]\n");
    // The files each door makes, by path in the app.
    const auto madeIn = [&](const QString &app) {
        std::map<QString, QByteArray> made;
        QDirIterator it(path(app), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.contains(QStringLiteral("values-sw")))
                made[QDir(path(app)).relativeFilePath(file)] = read(QDir(folder->path()).relativeFilePath(file));
        }
        return made;
    };
    for (const char *app : {"cli", "file", "window"}) {
        write(QStringLiteral("%1/res/values/dimens.xml").arg(QLatin1String(app)), values);
        write(QStringLiteral("%1/dimenscale.toml").arg(QLatin1String(app)),
              "[generate]\nres = [\"res\"]\n" + widths + (app == std::string("cli") ? QByteArray() : (key + QStringLiteral(" = ") + written + u'\n').toUtf8()));
    }
    QStringList arguments{QStringLiteral("generate"), QStringLiteral("--quiet"), QStringLiteral("--") + key};
    if (!given.isEmpty())
        arguments << given;
    for (const QString &app : {QStringLiteral("cli"), QStringLiteral("file")}) {
        const CliRun run = runCliInProcess(app == u"cli" ? arguments : QStringList{QStringLiteral("generate"), QStringLiteral("--quiet")}, path(app));
        QVERIFY2(run.exitCode == 0, qPrintable(run.standardError));
    }
    window->openFolder(path(QStringLiteral("window")));
    waitForIdle();
    control<QPushButton>("btnGenerate")->click();
    waitForIdle();
    const std::map<QString, QByteArray> fromTheCommandLine = madeIn(QStringLiteral("cli"));
    QVERIFY(!fromTheCommandLine.empty());
    QVERIFY(fromTheCommandLine == madeIn(QStringLiteral("file")));
    QVERIFY(fromTheCommandLine == madeIn(QStringLiteral("window")));
}

void GenerateWindowTest::showsThePlansNotesAsTheCommandLineSaysThem()
{
    writeApp();
    write(QStringLiteral("dimenscale.toml"), "[generate]\nwidths = [360, 600, 720, 1024]\nexclude = [\"statsu_*\"]\n");
    write(QStringLiteral("settings.gradle"), "include ':app'\n");
    write(QStringLiteral("app/build.gradle"), "apply plugin: 'com.android.application'\nandroid {\n}\n");
    write(QStringLiteral("app/src/main/res/values/wide.xml"), "<resources>\n<dimen name=\"feed_width\">400dp</dimen>\n</resources>\n");
    // A value for wide windows, copied so that it keeps winning: the note on deduping.
    write(QStringLiteral("app/src/main/res/values/gutter.xml"), "<resources>\n<dimen name=\"gutter\">8dp</dimen>\n</resources>\n");
    write(QStringLiteral("app/src/main/res/values-w820dp/gutter.xml"), "<resources>\n<dimen name=\"gutter\">32dp</dimen>\n</resources>\n");
    window->openFolder(folder->path());
    waitForIdle();
    const QStringList notes = results().filter(QRegularExpression(QStringLiteral("^(note|stale): ")));
    QVERIFY2(notes.contains(QStringLiteral("note: exclude 'statsu_*' matches no dimension")), qPrintable(notes.join(u'\n')));
    // The command line's notes for the same run, every one of them in the window
    // (the settings file and the tiers among its files).
    const CliRun run = runCliInProcess({QStringLiteral("generate"), QStringLiteral("--check")}, folder->path());
    QStringList fromTheCommandLine;
    for (const QString &line : run.standardError.split(u'\n')) {
        if (line.startsWith(QStringLiteral("dimenscale-cli: note: ")) || line.startsWith(QStringLiteral("dimenscale-cli: stale: ")))
            fromTheCommandLine << line.mid(QStringLiteral("dimenscale-cli: ").size());
    }
    QVERIFY2(fromTheCommandLine.filter(QStringLiteral("--no-resource-deduping")).size() == 1, qPrintable(run.standardError));
    QVERIFY2(fromTheCommandLine.filter(QStringLiteral("wider than the screen")).size() >= 2, qPrintable(run.standardError));
    QStringList inTheWindowsOrder;
    for (const QString &note : fromTheCommandLine) {
        // The settings file is the first of the files the window lists.
        if (note.startsWith(QStringLiteral("note: settings from "))) {
            QCOMPARE(control<QTreeWidget>("treeFiles")->topLevelItem(0)->child(0)->text(0), note.mid(20));
            continue;
        }
        if (note.endsWith(QStringLiteral(" is hand-written: read as a tier, never changed"))) {
            const QString tier = note.mid(6).section(QStringLiteral(" is hand-written"), 0, 0);
            QVERIFY2(!control<QTreeWidget>("treeFiles")->findItems(tier, Qt::MatchExactly | Qt::MatchRecursive).isEmpty(), qPrintable(tier));
            continue;
        }
        QVERIFY2(notes.contains(note), qPrintable(note + QStringLiteral("\nnot in the window's:\n") + notes.join(u'\n')));
        inTheWindowsOrder << note;
    }
    QCOMPARE(notes, inTheWindowsOrder);
    QVERIFY(notes.filter(QStringLiteral("tier")).isEmpty());
}

// The window fits a 1366x768 screen at a scale of 1 and a 1280x800 one at
// 1.5 (853x533 of Qt's logical pixels), open on an app: the settings scroll.
void GenerateWindowTest::fitsSmallScreensAtEveryScale()
{
    // Without a font (the offscreen platform of the Windows build under wine
    // has none) text has no true size; scripts/test-window-fit measures a real screen.
    if (QFontDatabase::families().isEmpty())
        QSKIP("no font is installed for this platform: the sizes of texts mean nothing");
    openApp();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    qInfo() << "the window's least size" << least << "of which the settings" << control<QWidget>("scrSettings")->minimumSizeHint().expandedTo(control<QWidget>("scrSettings")->minimumSize())
            << "and the preview" << control<QWidget>("pnlPreview")->minimumSizeHint();
    // 1366x768 at scale 1, 1280x800 at 1.5 and 1600x1000 at 2, less a panel.
    for (const QSize screen : {QSize(1366, 768 - 40), QSize(1280 * 2 / 3, 800 * 2 / 3 - 30), QSize(1600 / 2, 1000 / 2 - 30)}) {
        QVERIFY2(least.width() <= screen.width() && least.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2 does not fit %3x%4").arg(least.width()).arg(least.height()).arg(screen.width()).arg(screen.height())));
        // At that size, the names and at least three widths are in sight.
        window->resize(screen);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *table = control<QTableView>("tblPreview");
        const auto columns = [&] {
            const int names = table->verticalHeader()->width() + table->columnWidth(0);
            return (table->viewport()->width() + table->verticalHeader()->width() - names) / table->horizontalHeader()->defaultSectionSize();
        };
        QTRY_VERIFY2(columns() >= 3, qPrintable(QStringLiteral("%1 width columns in sight at %2x%3").arg(columns()).arg(screen.width()).arg(screen.height())));
    }
}

namespace {

PreviewRow previewRow(const char *name, const std::vector<std::tuple<const char *, ValueOrigin, bool>> &cells)
{
    PreviewRow row{QStringLiteral("res"), QStringLiteral("values"), QString::fromLatin1(name), {}};
    for (const auto &[value, origin, capped] : cells)
        row.cells.push_back({QString::fromLatin1(value), origin, QString(), 0, false, capped, QString::fromLatin1(value)});
    return row;
}

} // namespace

Q_DECLARE_METATYPE(PreviewRow)

// The picture is a plain function of the preview: rectangles per width, at
// one scale, whose lengths a test measures.
void GenerateWindowTest::drawsEachWidthAtOneScale_data()
{
    QTest::addColumn<PreviewRow>("row");
    // Per width (360, 720, 1280): the bar's length in screens of 1280dp, or
    // -1 for none; the overflow's, 0 for none; and whether the cap is marked.
    QTest::addColumn<QList<double>>("bars");
    QTest::addColumn<QList<double>>("overflows");
    QTest::addColumn<QList<bool>>("caps");
    const auto s = ValueOrigin::scaled;
    QTest::newRow("scaled, in proportion") << previewRow("margin", {{"16dp", s, false}, {"32dp", s, false}, {"56.89dp", s, false}})
                                           << QList<double>{16, 32, 56.89} << QList<double>{0, 0, 0} << QList<bool>{false, false, false};
    QTest::newRow("a width past the screen, hatched") << previewRow("feed_width", {{"640dp", s, false}, {"1280dp", s, false}, {"2275.56dp", s, false}})
                                                      << QList<double>{640, 1280, 2275.56} << QList<double>{280, 560, 995.56} << QList<bool>{false, false, false};
    QTest::newRow("a height is no width") << previewRow("sheet_height", {{"500dp", s, false}, {"1000dp", s, false}, {"1777.78dp", s, false}})
                                          << QList<double>{500, 1000, 1777.78} << QList<double>{0, 0, 0} << QList<bool>{false, false, false};
    QTest::newRow("capped at twice: 1280 as 720") << previewRow("card", {{"100dp", s, false}, {"200dp", s, false}, {"200dp", s, true}})
                                                  << QList<double>{100, 200, 200} << QList<double>{0, 0, 0} << QList<bool>{false, false, true};
    QTest::newRow("px, a reference, a fraction: labels")
        << previewRow("line", {{"1px", ValueOrigin::leftAlone, false}, {"@dimen/x", ValueOrigin::leftAlone, false}, {"50%", ValueOrigin::leftAlone, false}})
        << QList<double>{-1, -1, -1} << QList<double>{0, 0, 0} << QList<bool>{false, false, false};
    // A negative size has no length to draw, but is scaled: its label is no grey one.
    QTest::newRow("a negative size: a label") << previewRow("overlap", {{"-8dp", s, false}, {"-16dp", s, false}, {"-28.44dp", s, false}})
                                              << QList<double>{-1, -1, -1} << QList<double>{0, 0, 0} << QList<bool>{false, false, false};
    QTest::newRow("as written for a window size: never past") << previewRow("pane_width", {{"900dp", ValueOrigin::adapted, false}, {"900dp", ValueOrigin::adapted, false}, {"900dp", ValueOrigin::adapted, false}})
                                                               << QList<double>{900, 900, 900} << QList<double>{0, 0, 0} << QList<bool>{false, false, false};
}

void GenerateWindowTest::drawsEachWidthAtOneScale()
{
    QFETCH(PreviewRow, row);
    QFETCH(QList<double>, bars);
    QFETCH(QList<double>, overflows);
    QFETCH(QList<bool>, caps);
    const QList<int> widths{360, 720, 1280};
    const std::vector<WidthBar> drawn = widthBars(row, widths, 1000, 20);
    QCOMPARE(drawn.size(), size_t(3));
    // One scale for all: the widest of the screens and values fills what the labels leave.
    double widest = 1280;
    for (const double bar : bars)
        widest = std::max(widest, bar);
    const double scale = drawn[2].screen.width() / 1280;
    for (int i = 0; i < 3; ++i) {
        const WidthBar &bar = drawn[size_t(i)];
        QCOMPARE(bar.width, widths[i]);
        QVERIFY(qAbs(bar.screen.width() - widths[i] * scale) < 0.01);
        QCOMPARE(bar.grey, bars[i] < 0 && row.cells[size_t(i)].origin != ValueOrigin::scaled);
        // A height is drawn without the width's outline.
        QCOMPARE(bar.outlined, !row.name.contains(QStringLiteral("height")));
        QCOMPARE(bar.bar.isEmpty(), bars[i] < 0);
        if (bars[i] >= 0)
            QVERIFY2(qAbs(bar.bar.width() - bars[i] * scale) < 0.01, qPrintable(QString::number(bar.bar.width())));
        QVERIFY2(qAbs(bar.overflow.width() - overflows[i] * scale) < 0.01, qPrintable(QString::number(bar.overflow.width())));
        QCOMPARE(bar.cap.has_value(), caps[i]);
        QCOMPARE(bar.colour, colourOf(row.cells[size_t(i)].origin));
        QCOMPARE(bar.label, row.cells[size_t(i)].value);
    }
    QVERIFY(widest * scale <= 1000);
}

// Where the strength or a limit moves a value from its proportional one, the
// picture outlines that one beside the bar, at the same scale; the app's
// values across the widths show the curve the settings make.
void GenerateWindowTest::outlinesTheProportionalValueOfAStrength()
{
    PreviewRow row{QStringLiteral("res"), QStringLiteral("values"), QStringLiteral("margin"), {}};
    row.cells = {{QStringLiteral("16dp"), ValueOrigin::scaled, {}, 0, false, false, QStringLiteral("16dp")},
                 {QStringLiteral("21.33dp"), ValueOrigin::scaled, {}, 0, false, false, QStringLiteral("21.33dp"), QStringLiteral("26.67dp")},
                 {QStringLiteral("24dp"), ValueOrigin::scaled, {}, 0, false, true, QStringLiteral("24dp"), QStringLiteral("56.89dp")}};
    const std::vector<WidthBar> drawn = widthBars(row, {360, 600, 1280}, 1000, 20);
    const double scale = drawn[2].screen.width() / 1280;
    QVERIFY(drawn[0].proportional.isEmpty());
    QVERIFY(qAbs(drawn[1].bar.width() - 21.33 * scale) < 0.01);
    QVERIFY(qAbs(drawn[1].proportional.width() - 26.67 * scale) < 0.01);
    QVERIFY(qAbs(drawn[2].proportional.width() - 56.89 * scale) < 0.01);
    QVERIFY(drawn[2].cap.has_value());

    // From the window: a strength of 0.5 gives every width its proportional value outlined.
    writeApp();
    write(QStringLiteral("dimenscale.toml"), "[generate]\nwidths = [360, 600, 720]\nscaling = 0.5\n");
    window->openFolder(folder->path());
    waitForIdle();
    control<QTableView>("tblPreview")->selectRow(rowOf(QStringLiteral("margin")));
    const std::vector<PreviewRow> &chosen = window->findChild<WidthsView *>()->rows();
    QCOMPARE(chosen.size(), size_t(1));
    // The tier's 30dp at 720 of 600, half the way: 33dp, not 36dp.
    QCOMPARE(chosen.front().cells[2].value, QStringLiteral("33dp"));
    QCOMPARE(chosen.front().cells[2].proportional, QStringLiteral("36dp"));
    QVERIFY(!widthBars(chosen.front(), {360, 600, 720}, 1000, 20)[2].proportional.isEmpty());
}

// Rendered offscreen, the pixels are the shapes': the bar's colour inside it,
// the screen's past its end, red past the screen, and the cap's mark.
void GenerateWindowTest::paintsTheBarsOfTheRowsChosen()
{
    WidthsView view;
    view.resize(800, 400);
    view.setRows({previewRow("feed_width", {{"400dp", ValueOrigin::fromTier, false}, {"800dp", ValueOrigin::fromTier, false}, {"800dp", ValueOrigin::fromTier, true}})},
                 {360, 720, 1280});
    QImage image(view.size(), QImage::Format_RGB32);
    view.render(&image);
    const int line = view.lineHeight();
    const int left = view.barsLeft();
    const qreal scale = (800 - left - 120) / 1280.0;
    const auto pixel = [&](qreal x, int widthIndex) { return image.pixelColor(int(left + x), view.rowTop(0) + widthIndex * line + line / 2); };
    // 360: the tier's blue inside the bar, the screen beyond it, red past the screen.
    QCOMPARE(pixel(200 * scale, 0), colourOf(ValueOrigin::fromTier));
    QVERIFY(pixel(380 * scale, 0) != colourOf(ValueOrigin::fromTier));
    QVERIFY(pixel(380 * scale, 0).red() > pixel(380 * scale, 0).green() + 40);
    // 720: as wide as its screen and more; 1280: capped at 720's length, the screen beyond.
    QVERIFY(pixel(760 * scale, 1).red() > pixel(760 * scale, 1).green() + 40);
    QCOMPARE(pixel(700 * scale, 2), colourOf(ValueOrigin::fromTier));
    QVERIFY(pixel(900 * scale, 2) != colourOf(ValueOrigin::fromTier));
    QVERIFY(pixel(900 * scale, 2).red() < pixel(900 * scale, 2).green() + 40);
    // The cap's mark stands at the bar's end.
    QVERIFY(pixel(800 * scale, 2).lightness() < 80);
}

// Tab leaves the table; each mnemonic is one control's, in English and in
// Chinese; the widths come first in the order of the keyboard, as on the
// screen; the source of a cell reached by the keyboard is shown.
void GenerateWindowTest::theKeyboardReachesEverythingOnce()
{
    openApp();
    auto *table = control<QTableView>("tblPreview");
    table->setFocus();
    table->setCurrentIndex(table->model()->index(rowOf(QStringLiteral("margin")), 1));
    QTest::keyClick(table, Qt::Key_Tab);
    QVERIFY(!table->hasFocus());
    QVERIFY(control<QLabel>("lblCellSource")->text().contains(QDir::toNativeSeparators(QStringLiteral("values-sw600dp/dimens.xml:2"))));
    // The first width box follows Recent.
    QCOMPARE(control<QToolButton>("btnRecent")->nextInFocusChain() == control<QCheckBox>("chkWidth320"), true);

    for (const bool chinese : {false, true}) {
        std::unique_ptr<QTranslator> translation;
        if (chinese) {
            window.reset();
            translation = installTranslation(QLocale(QLocale::Chinese, QLocale::China));
            window = std::make_unique<GenerateWindow>();
        }
        QMap<QChar, QString> owners;
        const auto own = [&](const QString &text, const QString &name) {
            const qsizetype at = text.indexOf(u'&');
            if (at < 0 || at + 1 >= text.size())
                return;
            const QChar key = text[at + 1].toLower();
            QVERIFY2(!owners.contains(key), qPrintable(QStringLiteral("%1 and %2 both take Alt+%3").arg(owners.value(key), name, QString(key))));
            owners.insert(key, name);
        };
        // A rich text's & starts an entity, no mnemonic.
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->textFormat() != Qt::RichText)
                own(label->text(), label->objectName());
        }
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
            own(button->text(), button->objectName());
        QVERIFY(owners.size() > 10);
    }
}

// A file fixed after an error is read again without opening the app anew:
// when it changes, and on F5.
void GenerateWindowTest::readsTheAppAgainWhenItsFilesChange()
{
    writeApp();
    write(QStringLiteral("app/src/main/res/values/dimens.xml"), "<resources>\n<dimen name=\"margin\">16dpx</dimen>\n</resources>\n");
    window->openFolder(folder->path());
    waitForIdle();
    QVERIFY(!control<QPushButton>("btnGenerate")->isEnabled());
    QVERIFY(preview()->rowCount() == 0);
    // Where the system tells of changed files, the window reads them again by
    // itself; wine, which runs the Windows build's tests, does not always.
    const auto changed = [&] {
#ifdef _WIN32
        QTest::keyClick(window.get(), Qt::Key_F5);
#endif
    };
    write(QStringLiteral("app/src/main/res/values/dimens.xml"), "<resources>\n<dimen name=\"margin\">16dp</dimen>\n</resources>\n");
    changed();
    QTRY_VERIFY_WITH_TIMEOUT(control<QPushButton>("btnGenerate")->isEnabled(), 10000);
    QVERIFY(control<QPlainTextEdit>("txtErrors")->toPlainText().isEmpty());
    // Broken again: the last good preview stays, and Generate is off.
    write(QStringLiteral("app/src/main/res/values/dimens.xml"), "<resources>\n<dimen name=\"margin\">1dpx</dimen>\n</resources>\n");
    changed();
    QTRY_VERIFY_WITH_TIMEOUT(!control<QPushButton>("btnGenerate")->isEnabled(), 10000);
    QCOMPARE(cell(QStringLiteral("margin"), 0), QStringLiteral("16dp"));
    QVERIFY(control<QTreeWidget>("treeFiles")->topLevelItem(1)->text(0) != QStringLiteral("Bases (0)"));
    write(QStringLiteral("app/src/main/res/values/dimens.xml"), "<resources>\n<dimen name=\"margin\">12dp</dimen>\n</resources>\n");
    QTest::keyClick(window.get(), Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(cell(QStringLiteral("margin"), 0), QStringLiteral("12dp"), 10000);
}

// A generated file edited in an editor is seen without F5 (its folder is not
// watched, which would keep it from going on Windows): Replace edited is
// offered when the window is active again, or within seconds.
void GenerateWindowTest::seesAnEditOfAGeneratedFile()
{
    openApp();
    control<QPushButton>("btnGenerate")->click();
    waitForIdle();
    auto *replaceEdited = control<QPushButton>("btnReplaceEdited");
    QVERIFY(replaceEdited->isHidden());
    const QString generated = QStringLiteral("app/src/main/res/values-sw720dp/dimens.xml");
    write(generated, read(generated).replace("36dp", "40dp"));
    QTRY_VERIFY_WITH_TIMEOUT(!replaceEdited->isHidden(), 10000);
    QVERIFY(replaceEdited->isEnabled());
}

// Every stop of the keyboard shows that it has it: each looks otherwise
// with the focus than without.
void GenerateWindowTest::showsWhereTheKeyboardIs()
{
    openApp();
    // Wide enough for every panel.
    window->resize(1600, 1000);
    window->show();
    window->activateWindow();
    // Without an active window no style shows a focus.
    if (!QTest::qWaitForWindowActive(window.get()))
        QSKIP("the platform makes no window active");
    QTRY_VERIFY(control<QWidget>("scrSettings")->isVisible());
    // As Tab moves it: a style marks the focus that the keyboard moved.
    control<QWidget>("btnGenerate")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control<QWidget>("btnGenerate"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("btnSettingsShown"));
    QStringList unmarked;
    QSet<QWidget *> seen;
    while (QWidget *stop = QApplication::focusWidget()) {
        if (seen.contains(stop))
            break;
        seen.insert(stop);
        QCoreApplication::processEvents();
        const QImage with = stop->grab().toImage();
        QTest::keyClick(stop, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (stop->grab().toImage() == with)
            unmarked << stop->objectName() + u' ' + QString::fromLatin1(stop->metaObject()->className());
    }
    QVERIFY2(seen.size() > 20, qPrintable(QStringLiteral("%1 stops").arg(seen.size())));
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral(", "))));
}

// In an app of several modules, rows of one name say their module, and Find
// matches it; the results list the widths in their order, sw320dp before sw1024dp.
void GenerateWindowTest::rowsOfSeveralModulesSayTheirModule()
{
    write(QStringLiteral("settings.gradle"), "include ':app', ':feature:map'\n");
    for (const char *module : {"app", "feature/map"})
        write(QStringLiteral("%1/src/main/res/values/dimens.xml").arg(QLatin1String(module)),
              "<resources>\n<dimen name=\"margin\">16dp</dimen>\n</resources>\n");
    write(QStringLiteral("dimenscale.toml"), "[generate]\nwidths = [320, 360, 1024]\n");
    window->openFolder(folder->path());
    waitForIdle();
    QVERIFY(rowOf(QStringLiteral("margin · app")) >= 0);
    QVERIFY(rowOf(QStringLiteral("margin · ") + QDir::toNativeSeparators(QStringLiteral("feature/map"))) >= 0);
    QTest::keyClicks(control<QLineEdit>("edtFind"), QStringLiteral("map"));
    QCOMPARE(preview()->rowCount(), 1);
    QVERIFY(control<QLabel>("lblStatus")->text().contains(QStringLiteral("Dimensions shown: 1 of 2")));
    control<QPushButton>("btnCheck")->click();
    waitForIdle();
    const QStringList missing = results().filter(QStringLiteral("missing: "));
    QCOMPARE(missing.size(), 6);
    QVERIFY2(missing[0].contains(QStringLiteral("values-sw320dp")) && missing[1].contains(QStringLiteral("values-sw360dp")) &&
                 missing[2].contains(QStringLiteral("values-sw1024dp")),
             qPrintable(missing.join(u'\n')));

    // A library that several modules use: its names stand once, under its own
    // module; a module over it shows its own names alone (its override).
    write(QStringLiteral("settings.gradle"), "include ':app', ':feature:map', ':ui'\n");
    for (const char *module : {"app", "feature/map"})
        write(QStringLiteral("%1/build.gradle").arg(QLatin1String(module)), "dependencies { implementation project(':ui') }\n");
    write(QStringLiteral("ui/src/main/res/values/dimens.xml"),
          "<resources>\n<dimen name=\"button_height\">48dp</dimen>\n<dimen name=\"margin\">12dp</dimen>\n</resources>\n");
    control<QLineEdit>("edtFind")->clear();
    window->openFolder(folder->path());
    waitForIdle();
    QStringList rows;
    for (int row = 0; row < preview()->rowCount(); ++row)
        rows << preview()->headerData(row, Qt::Vertical).toString();
    QCOMPARE(rows.filter(QStringLiteral("button_height")), QStringList{QStringLiteral("button_height · ui")});
    QCOMPARE(rows.filter(QStringLiteral("margin")).size(), 3);
}

int main(int argc, char *argv[])
{
    // Made before the test object and so destroyed after it, since widgets need a living
    // application. Qt's ready-made test main would create a plain QApplication instead of this
    // class.
    Application application(argc, argv);
    GenerateWindowTest test;
    // Returns the number of failed tests, so the exit status is zero only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "GenerateWindowTest.moc"
