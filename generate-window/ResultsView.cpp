/*
 * Puts the files read, the errors, the result lines and the status into four widgets that it is
 * given. The tree of files and the errors are replaced at each call, while result lines add up
 * until they are cleared. It keeps no copy of what it shows, so the widgets hold the only state.
 */
#include "generate-window/ResultsView.h"

#include "generate-window/Translation.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <utility>

// The widgets are borrowed: nothing here deletes them, and they must outlive this object.
ResultsView::ResultsView(QTreeWidget *files, QPlainTextEdit *errors, QListWidget *lines, QLabel *status)
    : files_(files), errors_(errors), lines_(lines), status_(status)
{
    errors_->hide();
}

void ResultsView::showFiles(const GenerationPreview &preview, const AppSession &app)
{
    files_->clear();
    // An item made with a parent adds itself to it and belongs to it, so clear() above frees the
    // whole former tree.
    auto *settings = new QTreeWidgetItem(files_, {windowText("Settings")});
    new QTreeWidgetItem(settings, {app.settingsFile ? QDir::toNativeSeparators(QDir(app.folder).relativeFilePath(*app.settingsFile))
                                                    : windowText("none found: the defaults")});
    settings->setExpanded(true);
    // The pairs point at the preview's lists without copying them, which is enough for the loop
    // below. An empty group still shows, with (0) in its title.
    const std::pair<QString, const QStringList *> groups[] = {
        {windowText("Bases (%1)").arg(preview.bases.size()), &preview.bases},
        {windowText("Qualified overrides (%1)").arg(preview.overrides.size()), &preview.overrides},
        {windowText("Hand-written smallest-width files, kept as tiers (%1)").arg(preview.tiers.size()), &preview.tiers},
    };
    for (const auto &[title, files] : groups) {
        auto *group = new QTreeWidgetItem(files_, {title});
        for (const QString &file : *files)
            new QTreeWidgetItem(group, {QDir::toNativeSeparators(file)});
        group->setExpanded(true);
    }
}

void ResultsView::clearFiles() { files_->clear(); }

void ResultsView::showErrors(const QString &errors)
{
    // Room for the preview while there are none.
    errors_->setPlainText(errors);
    errors_->setVisible(!errors.isEmpty());
}

void ResultsView::showLines(const std::vector<ResultLine> &lines)
{
    // Each item enters the list as it is made, at the end.
    for (const ResultLine &line : lines)
        (new QListWidgetItem(line.text, lines_))->setToolTip(line.place);
}

void ResultsView::clearLines() { lines_->clear(); }

void ResultsView::showStatus(const QString &text, const QString &more)
{
    // The line takes the width the buttons leave, never more: what it
    // cannot show there, its tooltip does.
    status_->setText(text);
    status_->setToolTip(more.isEmpty() ? text : text + u'\n' + more);
}
