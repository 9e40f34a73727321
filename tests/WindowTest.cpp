/*
 * Drives the real window with key presses and mouse clicks and compares what the user would see.
 * No dialog waits for a person: init installs a runner that records each message box and answers
 * each file dialog from fileDialogAnswer. Qt Test calls init before and cleanup after every test
 * function, so each starts with a new form and empty records. The expected numbers depend on main,
 * which sets a German locale before the application object exists.
 */
#include "gui/Application.h"
#include "gui/Dialogs.h"
#include "window/Unit1.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// What a message box shown through the dialog seam said.
struct ShownMessage {
    // Plain copies of the box's properties, so a test can read them after the box is gone.
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality;
};

} // namespace

// Qt Test finds the tests as private slots and runs them in the order declared. Helpers belong
// under private, or they would be run as tests.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsEmptyWithTheFocusOnConvert();
    void enterAtStartUpReportsTheBlankInputPath();
    void tabAndShiftTabGoRoundTheSevenControls();
    void escapeAndEnterInAnEditBoxDoNothing();
    void everySuccessfulConversionAddsALine();
    void theLogLineFollowsTextTypedByTheUser();
    void theLocaleDecimalSymbolIsUsed();
    void browseDialogsFillTheEditBoxes();
    void theFrameIsFixed();
    void lackOfMemoryIsShownAsAFailure();
    // A slot ending in _data supplies the rows for the slot of the same name, which then runs once
    // per row.
    void failureText_data();
    void failureText();
    void applicationTitle_data();
    void applicationTitle();

private:
    // Finds a control by its object name, so renaming one in the form means changing the names
    // here.
    template <typename T>
    T *control(const char *name) const
    {
        T *widget = form->findChild<T *>(QString::fromLatin1(name));
        Q_ASSERT(widget != nullptr);
        return widget;
    }
    // Returns the full path of the new file. A file that cannot be written in full ends the whole
    // run, since later results would mean nothing.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }
    // Empty when no widget has the focus, so a comparison fails with a readable text instead of a
    // null pointer being used.
    QString focusName() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    std::unique_ptr<TForm1> form;
    // Lives as long as the test object, not one test, so files stay from one test function to the
    // next; out.xml is written by two of them.
    QTemporaryDir folder;
    // The message boxes since init, oldest first.
    QList<ShownMessage> messages;
    // How the next file dialog is answered: a file name to confirm, or nothing to cancel.
    std::optional<QString> fileDialogAnswer;
    // The name preselected in each file dialog as it opened, cancelled ones included.
    QStringList fileDialogStartNames;
};

void WindowTest::init()
{
    messages.clear();
    fileDialogStartNames.clear();
    fileDialogAnswer.reset();
    // Installed before the form is made, so that no dialog of the form can open without it.
    setDialogRunner([this](QDialog &dialog) {
        // The message box is tried first; whatever is not one is taken to be a file dialog.
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            messages.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->windowModality()});
            return int(QMessageBox::Ok);
        }
        auto *files = qobject_cast<QFileDialog *>(&dialog);
        Q_ASSERT(files != nullptr);
        // Read before an answer is selected, as it must show what the program offered. value(0)
        // gives an empty text if nothing is selected.
        fileDialogStartNames.append(files->selectedFiles().value(0));
        if (!fileDialogAnswer)
            return int(QDialog::Rejected);
        files->selectFile(*fileDialogAnswer);
        return int(QDialog::Accepted);
    });
    form = std::make_unique<TForm1>();
    form->show();
    QApplication::setActiveWindow(form.get());
    // Focus and key presses need an active window, so no test starts before the window system has
    // activated it.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void WindowTest::cleanup()
{
    // The form goes while the runner is still in place; after that the runner, which captures this
    // object, is taken out.
    form.reset();
    setDialogRunner({});
}

void WindowTest::startsEmptyWithTheFocusOnConvert()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("android dimens分辨率转换"));
    for (const char *name : {"edtInputFileName", "edtSaveFileName", "edtTransNum"})
        QVERIFY(control<QLineEdit>(name)->text().isEmpty());
    QVERIFY(control<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    // The focus on this button is what lets Enter convert at once, as the next test does.
    QCOMPARE(focusName(), QStringLiteral("btnTransformation"));
    QCOMPARE(control<QPushButton>("btnTransformation")->text(), QStringLiteral("转换"));
}

void WindowTest::enterAtStartUpReportsTheBlankInputPath()
{
    // Sent to whichever widget has the focus, as a real key press would be, not to a button picked
    // by name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QStringLiteral("FileName cannot be blank."));
    // The :: is needed: the test slot of the same name would otherwise hide the free function. The
    // caption is derived from this test program's own file name.
    QCOMPARE(messages[0].caption, ::applicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    QCOMPARE(messages[0].icon, QMessageBox::Critical);
    QCOMPARE(messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(messages[0].modality, Qt::ApplicationModal);
    // The window goes on as before.
    QVERIFY(control<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    // Space presses the button that still has the focus; a second message proves that the first
    // failure left the window usable.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(messages.size(), 2);
}

void WindowTest::tabAndShiftTabGoRoundTheSevenControls()
{
    // The tab order from the control focused at the start.
    const QStringList order{"btnTransformation", "Memo1", "edtInputFileName", "edtSaveFileName",
                            "edtTransNum", "btnInput", "btnSave"};
    // Gives the later check of the selection some text to find.
    control<QLineEdit>("edtSaveFileName")->setText(QStringLiteral("out.xml"));
    // The remainder closes the circle: step 7 gives index 0, the Convert button again.
    for (int step = 1; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), order[step % order.size()]);
    }
    // Entering an edit box with the keyboard selects its text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier); // btnSave
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier); // btnInput
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier); // edtTransNum
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("edtSaveFileName"));
    QCOMPARE(control<QLineEdit>("edtSaveFileName")->selectedText(), QStringLiteral("out.xml"));
    // Three steps back from edtSaveFileName pass edtInputFileName and Memo1 and end at the Convert
    // button.
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("btnTransformation"));
    // One more step back from the first control wraps round to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("btnSave"));
}

void WindowTest::escapeAndEnterInAnEditBoxDoNothing()
{
    QLineEdit *input = control<QLineEdit>("edtInputFileName");
    input->setFocus();
    // Had Enter reached the Convert button, the blank input path would have shown a message, so
    // the empty list below proves that it did not.
    QTest::keyClick(input, Qt::Key_Return);
    QTest::keyClick(input, Qt::Key_Escape);
    // Sent to the form itself as well, since a Qt dialog closes on Escape by default.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QVERIFY(messages.isEmpty());
    QVERIFY(form->isVisible());
    QVERIFY(control<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
}

void WindowTest::everySuccessfulConversionAddsALine()
{
    // 16dp times the 1,5 typed below gives the 24dp looked for in the output.
    const QString input = writeFile(QStringLiteral("dimens.xml"), "<resources><dimen name='a'>16dp</dimen></resources>");
    QTest::keyClicks(control<QLineEdit>("edtInputFileName"), input);
    // The path is typed with a leading space, yet the file is opened below without it: blanks
    // before the name must be dropped.
    QTest::keyClicks(control<QLineEdit>("edtSaveFileName"), QStringLiteral(" ") + folder.filePath(QStringLiteral("out.xml")));
    QTest::keyClicks(control<QLineEdit>("edtTransNum"), QStringLiteral("1,5")); // in the German locale of main()

    QPushButton *convert = control<QPushButton>("btnTransformation");
    QTest::mouseClick(convert, Qt::LeftButton);
    // Converts a second time, by keyboard, so that the log must show two lines.
    convert->setFocus();
    QTest::keyClick(convert, Qt::Key_Return);
    QVERIFY(messages.isEmpty());
    QCOMPARE(control<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("转换完成\n转换完成"));
    QFile output(folder.filePath(QStringLiteral("out.xml")));
    QVERIFY(output.open(QIODevice::ReadOnly));
    QVERIFY(output.readAll().contains(">24dp<"));

    // A failure leaves the log and the edit boxes as they were.
    control<QLineEdit>("edtTransNum")->setText(QStringLiteral("x"));
    QTest::mouseClick(convert, Qt::LeftButton);
    QCOMPARE(messages.size(), 1);
    // The rejected text is quoted in the message, and a full stop is added at its end.
    QCOMPARE(messages[0].text, QStringLiteral("'x' is not a valid floating point value."));
    QCOMPARE(control<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("转换完成\n转换完成"));
    QCOMPARE(control<QLineEdit>("edtTransNum")->text(), QStringLiteral("x"));
}

void WindowTest::theLogLineFollowsTextTypedByTheUser()
{
    QPlainTextEdit *log = control<QPlainTextEdit>("Memo1");
    // With no dimen in the file, the conversion succeeds although the number box is left blank.
    const QString input = writeFile(QStringLiteral("empty.xml"), "<resources/>");
    control<QLineEdit>("edtInputFileName")->setText(input);
    control<QLineEdit>("edtSaveFileName")->setText(folder.filePath(QStringLiteral("out.xml")));

    log->setFocus();
    QTest::keyClicks(log, QStringLiteral("note"));
    QTest::keyClick(log, Qt::Key_Return); // Enter breaks the line inside the log
    QTest::keyClicks(log, QStringLiteral("more"));
    QTest::mouseClick(control<QPushButton>("btnTransformation"), Qt::LeftButton);
    // The log line starts on a line of its own although the typed text did not end with a line
    // break.
    QCOMPARE(log->toPlainText(), QStringLiteral("note\nmore\n转换完成"));
    QVERIFY(log->textCursor().atEnd());

    log->setFocus();
    // Now the text does end with a line break, and the next log line must fill that empty line
    // instead of leaving a gap.
    QTest::keyClick(log, Qt::Key_Return);
    QTest::mouseClick(control<QPushButton>("btnTransformation"), Qt::LeftButton);
    QCOMPARE(log->toPlainText(), QStringLiteral("note\nmore\n转换完成\n转换完成"));
}

// The comma must be understood both in the edit box and in the file: 1,5 * 2,5 = 3,75, which is
// written as 4dp.
void WindowTest::theLocaleDecimalSymbolIsUsed()
{
    // main() starts the tests in a German locale, where the decimal symbol is a comma.
    const QString input = writeFile(QStringLiteral("comma.xml"), "<resources><dimen name='a'>1,5dp</dimen></resources>");
    control<QLineEdit>("edtInputFileName")->setText(input);
    control<QLineEdit>("edtSaveFileName")->setText(folder.filePath(QStringLiteral("comma-out.xml")));
    control<QLineEdit>("edtTransNum")->setText(QStringLiteral("2,5"));
    QTest::mouseClick(control<QPushButton>("btnTransformation"), Qt::LeftButton);
    // value(0) gives an empty message when there is none, so the text for a failure can be built
    // in either case.
    QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
    QFile output(folder.filePath(QStringLiteral("comma-out.xml")));
    QVERIFY(output.open(QIODevice::ReadOnly));
    QVERIFY(output.readAll().contains(">4dp<"));
}

void WindowTest::browseDialogsFillTheEditBoxes()
{
    QLineEdit *input = control<QLineEdit>("edtInputFileName");
    QPushButton *browse = control<QPushButton>("btnInput");
    input->setText(QStringLiteral("typed.xml"));

    // init left fileDialogAnswer empty, so this opening is cancelled and the typed text must stay.
    QTest::mouseClick(browse, Qt::LeftButton); // cancelled
    QCOMPARE(input->text(), QStringLiteral("typed.xml"));

    const QString picked = folder.filePath(QStringLiteral("picked.xml")); // need not exist
    fileDialogAnswer = picked;
    QTest::mouseClick(browse, Qt::LeftButton);
    QCOMPARE(input->text(), picked);

    input->setText(QStringLiteral("typed again.xml"));
    // Cancels the third opening, which still records the name it offered.
    fileDialogAnswer.reset();
    QTest::mouseClick(browse, Qt::LeftButton);
    QCOMPARE(input->text(), QStringLiteral("typed again.xml"));
    // The second opening offered the name confirmed the first time, not what was typed.
    QCOMPARE(fileDialogStartNames.size(), 3);
    QCOMPARE(fileDialogStartNames[2], picked);

    // The save dialog keeps a name of its own.
    fileDialogAnswer = folder.filePath(QStringLiteral("saved.xml"));
    QTest::mouseClick(control<QPushButton>("btnSave"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>("edtSaveFileName")->text(), folder.filePath(QStringLiteral("saved.xml")));
    // Index 3 is the fourth opening and the first of the save dialog; it must not offer the name
    // picked for the input.
    QVERIFY(fileDialogStartNames[3] != picked);
}

void WindowTest::theFrameIsFixed()
{
    QCOMPARE(form->size(), QSize(596, 310));
    // Equal limits are what keep the user from resizing the window.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void WindowTest::lackOfMemoryIsShownAsAFailure()
{
    // The exception is thrown inside handle, which must turn it into a message box instead of
    // letting it out.
    Application::instance()->handle([] { throw std::bad_alloc(); });
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QStringLiteral("Not enough memory."));
}

// A full stop is added after a letter, a quote, a slash or a Chinese character. Text that is empty
// or ends with a full stop, an exclamation mark, a closing parenthesis or a line break stays as it
// is.
void WindowTest::failureText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "FileName cannot be blank" << "FileName cannot be blank.";
    QTest::newRow("quote") << "'x' is not a valid floating point value" << "'x' is not a valid floating point value.";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("exclamation") << "Stop!" << "Stop!";
    QTest::newRow("parenthesis") << "(x)" << "(x)";
    QTest::newRow("line break") << "a\r\n" << "a\r\n";
    QTest::newRow("slash") << "a/" << "a/.";
    QTest::newRow("chinese") << QStringLiteral("转换") << QStringLiteral("转换.");
    QTest::newRow("empty") << "" << "";
}

void WindowTest::failureText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // The :: picks the free function, not this slot.
    QCOMPARE(::failureText(message), shown);
}

// The title ends at the first dot, not the last: my.tool.exe gives my. A name all in capitals
// keeps only its first one, but a small first letter is not raised.
void WindowTest::applicationTitle_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("title");
    QTest::newRow("windows") << "Dimenscale.exe" << "Dimenscale";
    QTest::newRow("two dots") << "my.tool.exe" << "my";
    QTest::newRow("no extension") << "dimenscale" << "dimenscale";
    QTest::newRow("capitals") << "DIMENSCALE.EXE" << "Dimenscale";
}

void WindowTest::applicationTitle()
{
    QFETCH(QString, executable);
    QFETCH(QString, title);
    QCOMPARE(::applicationTitle(executable), title);
}

int main(int argc, char *argv[])
{
    // Must come before the application object, because Qt reads the locale from the environment.
    // LC_ALL overrides the other locale variables, so the tests do not depend on the machine's
    // settings.
    qputenv("LC_ALL", "de_DE.UTF-8");
    Application application(argc, argv);
    WindowTest test;
    // The result becomes the exit code, which is zero only if no test failed.
    return QTest::qExec(&test, argc, argv);
}

#include "WindowTest.moc"
