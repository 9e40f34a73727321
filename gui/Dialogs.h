#pragma once

#include <functional>

class QDialog;

// Every dialog of the program is shown through runDialog(), so that tests can
// answer it in place of a person.
using DialogRunner = std::function<int(QDialog &dialog)>;

// Shows dialog modally and gives its result (QDialog::Accepted or Rejected).
int runDialog(QDialog &dialog);

// Replaces the way dialogs are shown; an empty runner restores exec().
void setDialogRunner(DialogRunner runner);
