#pragma once

#include "extraction/Extraction.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// The questions the generate window asks before it writes, removes or
// loses anything, each answered through the dialogs' seam (tests answer
// them). Each gives the button chosen.

// Settings file changed on disk since it was read: Save (write the changes
// made here into it), Discard (reload it, the default) or Cancel.
QMessageBox::StandardButton askAboutAChangedFile(QWidget *parent, const QString &shown);
// Saving rewrites lists that hold these comments: Save or Cancel.
QMessageBox::StandardButton askToLoseComments(QWidget *parent, const QString &shown, const QStringList &comments);
// Replace the literal sizes found with references: Save or Cancel.
QMessageBox::StandardButton askToReplaceLiteralSizes(QWidget *parent, const ExtractionPlan &plan, const QStringList &lines);
// Remove what Generate made: Yes or Cancel.
QMessageBox::StandardButton askToClean(QWidget *parent);
// Generate over these files edited by hand: Yes or Cancel.
QMessageBox::StandardButton askToReplaceEdited(QWidget *parent, const QStringList &edited);
// Close with settings not saved: Save, Discard or Cancel.
QMessageBox::StandardButton askBeforeClosing(QWidget *parent);
