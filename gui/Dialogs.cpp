/*
 * Shows a dialog through the replaceable runner, kept as one function-local static, or through
 * exec() while that is empty.
 */
#include "gui/Dialogs.h"

#include <QDialog>

namespace {
DialogRunner &currentRunner()
{
    static DialogRunner runner;
    return runner;
}
}

int runDialog(QDialog &dialog)
{
    return currentRunner() ? currentRunner()(dialog) : dialog.exec();
}

void setDialogRunner(DialogRunner runner) { currentRunner() = std::move(runner); }
