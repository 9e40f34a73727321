/*
 * Builds the message boxes put to the user before an action that could lose something, and hands
 * back the button chosen. Each question sets its own title, text, button labels and default on a
 * box of its own, then goes through one helper that runs it. Nothing is saved, removed or reloaded
 * here: the caller acts on the answer. The parent must not be null, since its window title becomes
 * the box's.
 */
#include "generate-window/Questions.h"

#include "generate-window/Translation.h"
#include "gui/Dialogs.h"

#include <QDir>
#include <QPushButton>
#include <QWidget>

namespace {


// The cast checks nothing, so whatever answers the dialog has to give the value of a standard
// button, not an index or an accepted/rejected code.
QMessageBox::StandardButton asked(QMessageBox &question) { return QMessageBox::StandardButton(runDialog(question)); }

} // namespace

QMessageBox::StandardButton askAboutAChangedFile(QWidget *parent, const QString &shown)
{
    QMessageBox question(QMessageBox::Question, parent->windowTitle(),
                         windowText("%1 changed on disk since it was read. Reload it (the changes made here go), or write the "
                            "settings changed here into it (the rest of it stays as it is now)?")
                             .arg(shown),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // Only the labels change. Callers still get Discard for "Reload" and Save for "Write my
    // changes", so they must compare the button and not its text.
    question.button(QMessageBox::Discard)->setText(windowText("Reload"));
    question.button(QMessageBox::Save)->setText(windowText("Write my changes"));
    question.setDefaultButton(QMessageBox::Discard);
    return asked(question);
}

QMessageBox::StandardButton askToLoseComments(QWidget *parent, const QString &shown, const QStringList &comments)
{
    // Both values go in through one arg call, so a comment that itself holds "%1" is shown as it
    // is and not taken for a place to fill.
    QMessageBox question(QMessageBox::Question, parent->windowTitle(),
                         windowText("Saving the settings rewrites lists of %1 that hold comments, and these comments go:\n%2\n\nSave anyway?")
                             .arg(shown, comments.join(u'\n')),
                         QMessageBox::Save | QMessageBox::Cancel, parent);
    question.setDefaultButton(QMessageBox::Cancel);
    return asked(question);
}

QMessageBox::StandardButton askToReplaceLiteralSizes(QWidget *parent, const ExtractionPlan &plan, const QStringList &lines)
{
    QMessageBox question(QMessageBox::Question, parent->windowTitle(),
                         windowText("Make the literal sizes of the layouts, drawables and styles (%1) references to dimensions named by their "
                            "value, which generate scales?")
                             .arg(plan.sizes),
                         QMessageBox::Save | QMessageBox::Cancel, parent);
    question.setInformativeText(windowText("16dp becomes @dimen/dp_16, defined in values/dimens_extracted.xml; nothing else of a file changes. "
                                   "0dp, tools: attributes and the drawables' own sizes stay."));
    // The lines may be many, so they go into the details, which the box keeps folded until asked
    // for.
    question.setDetailedText(lines.join(u'\n'));
    question.button(QMessageBox::Save)->setText(windowText("Replace them"));
    question.setDefaultButton(QMessageBox::Cancel);
    return asked(question);
}

QMessageBox::StandardButton askToClean(QWidget *parent)
{
    QMessageBox question(QMessageBox::Question, parent->windowTitle(),
                         windowText("Remove every file that Generate made and that is as it made it, and the folders this leaves empty?"),
                         QMessageBox::Yes | QMessageBox::Cancel, parent);
    question.setInformativeText(windowText("Files edited by hand since, and copies of generated files, are left, as the command line's clean leaves them."));
    question.button(QMessageBox::Yes)->setText(windowText("Remove them"));
    // Enter cancels here, so removing files takes a deliberate choice of the other button.
    question.setDefaultButton(QMessageBox::Cancel);
    return asked(question);
}

QMessageBox::StandardButton askToReplaceEdited(QWidget *parent, const QStringList &edited)
{
    QMessageBox question(QMessageBox::Question, parent->windowTitle(),
                         windowText("Generate, replacing the generated files edited by hand since? The edits are lost."), QMessageBox::Yes | QMessageBox::Cancel,
                         parent);
    // With an empty list the box has no details to unfold.
    question.setDetailedText(edited.join(u'\n'));
    question.button(QMessageBox::Yes)->setText(windowText("Replace them"));
    question.setDefaultButton(QMessageBox::Cancel);
    return asked(question);
}

QMessageBox::StandardButton askBeforeClosing(QWidget *parent)
{
    QMessageBox question(QMessageBox::Question, parent->windowTitle(), windowText("The settings changed here are not saved. Save them before closing?"),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // Enter saves, the one choice that both closes and keeps the changes; Cancel is there for
    // staying in the window.
    question.setDefaultButton(QMessageBox::Save);
    return asked(question);
}
