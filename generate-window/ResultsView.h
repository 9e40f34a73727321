#pragma once

#include "generate-window/AppSession.h"
#include "generate-window/ResultLines.h"
#include "generation/GenerationPreview.h"

#include <QString>

#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTreeWidget;

// What the window says of the app and of its actions, in the form's widgets:
// the files read, the errors, the lines of results and notes, the status.
class ResultsView {
public:
    ResultsView(QTreeWidget *files, QPlainTextEdit *errors, QListWidget *lines, QLabel *status);

    // The settings file read, as the command line names it, and the files of each kind.
    void showFiles(const GenerationPreview &preview, const AppSession &app);
    void clearFiles();
    // The errors of the app's files, shown only while there are some.
    void showErrors(const QString &errors);
    // Lines of results and notes, below those shown; the file a line is about is its tooltip.
    void showLines(const std::vector<ResultLine> &lines);
    void clearLines();
    // The status line, and in its tooltip the whole of it and more.
    void showStatus(const QString &text, const QString &more = {});

private:
    QTreeWidget *files_;
    QPlainTextEdit *errors_;
    QListWidget *lines_;
    QLabel *status_;
};
