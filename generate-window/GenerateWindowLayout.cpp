#include "generate-window/GenerateWindow.h"

#include "ui_GenerateWindow.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>

#include <algorithm>

void GenerateWindow::placeFirstTime()
{
    // The settings beside a dozen columns of widths and the names' column.
    const int columns = ui->tblPreview->horizontalHeader()->defaultSectionSize() * 12;
    const QSize wanted(ui->pnlSettings->sizeHint().width() + fontMetrics().horizontalAdvance(QStringLiteral("navigation_bar_height (land)")) +
                           columns + 80,
                       fontMetrics().height() * 50);
    const QRect screen = this->screen() != nullptr ? this->screen()->availableGeometry() : QRect(0, 0, 1600, 1000);
    resize(std::min(wanted.width(), screen.width() * 95 / 100), std::min(wanted.height(), screen.height() * 9 / 10));
}

void GenerateWindow::showEvent(QShowEvent *event)
{
    // The settings scroll up and down: their column is as wide as they are,
    // as their fonts and style give them once shown.
    if (!event->spontaneous()) {
        ui->pnlSettings->adjustSize();
        // Narrower than that, on a small screen, they scroll across too.
        const int bar = ui->scrSettings->verticalScrollBar()->sizeHint().width() + 4;
        const int wanted = ui->pnlSettings->sizeHint().width() + bar;
        if (ui->scrSettings->minimumWidth() < ui->pnlSettings->minimumSizeHint().width() + bar) {
            ui->scrSettings->setMinimumWidth(ui->pnlSettings->minimumSizeHint().width() + bar);
            ui->splitter->setSizes({wanted, std::max(ui->splitter->width() - wanted, 1)});
        }
        // The table first; the picture beside it takes what a few lines need.
        const int preview = ui->splPreview->width();
        ui->splPreview->setSizes({preview * 3 / 5, preview - preview * 3 / 5});
        fitPanels();
    }
    QWidget::showEvent(event);
}

void GenerateWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Once the layout has given the splitters their new widths.
    QMetaObject::invokeMethod(this, &GenerateWindow::fitPanels, Qt::QueuedConnection);
}

void GenerateWindow::fitPanels()
{
    const QTableView *table = ui->tblPreview;
    const int wanted = table->verticalHeader()->width() + table->columnWidth(0) + 3 * table->horizontalHeader()->defaultSectionSize() +
                       table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth();
    const int whole = ui->splitter->width();
    const int least = ui->scrSettings->minimumWidth();
    const int settings = least + ui->splitter->handleWidth();
    // The settings give way to their least width first.
    if (ui->scrSettings->isVisibleTo(this) && whole - ui->splitter->sizes().value(0) - ui->splitter->handleWidth() < wanted &&
        ui->splitter->sizes().value(0) > least)
        ui->splitter->setSizes({least, std::max(whole - settings, 1)});
    if (ui->scrSettings->isVisibleTo(this) && whole - settings < wanted) {
        ui->scrSettings->hide();
        settingsPutAway_ = true;
    } else if (settingsPutAway_ && whole - settings >= wanted) {
        ui->scrSettings->show();
        settingsPutAway_ = false;
    }
    settingsShown_->setChecked(ui->scrSettings->isVisibleTo(this));
    // The table takes three fifths of the preview beside the picture.
    const int preview = whole - (ui->scrSettings->isVisibleTo(this) ? settings : 0);
    if (!picturePutAway_ && preview * 3 / 5 < wanted) {
        ui->grpWidthsToScale->hide();
        picturePutAway_ = true;
    } else if (picturePutAway_ && preview * 3 / 5 >= wanted) {
        ui->grpWidthsToScale->show();
        ui->splPreview->setSizes({preview * 3 / 5, preview - preview * 3 / 5});
        picturePutAway_ = false;
    }
}
