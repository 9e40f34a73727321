#include "window/Unit1.h"

#include "conversion/Conversion.h"
#include "conversion/DecimalSeparator.h"
#include "gui/Application.h"
#include "ui_Unit1.h"

#include <QEvent>
#include <QLocale>
#include <QTextBlock>

namespace {

const QString completionLine = QStringLiteral("转换完成");

// Adds text as the new last line of the log, also after text typed without a
// final line break, and leaves the caret after it.
void addLine(QPlainTextEdit *log, const QString &text)
{
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    if (!cursor.block().text().isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
    log->setTextCursor(cursor);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), decimalSeparator(decimalSeparatorOf(QLocale::system()))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("Form1"));
    // A fixed dialog frame: only the Close button in the caption.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());
    // Where the fallback font for the Chinese captions runs wider than the
    // designed one, a label grows into the free space instead of cutting its text.
    for (QLabel *label : {ui->Label1, ui->Label2, ui->Label3})
        label->resize(label->size().expandedTo(label->sizeHint()));

    onClick(ui->btnTransformation, &TForm1::btnTransformationClick);
    onClick(ui->btnInput, &TForm1::btnInputClick);
    onClick(ui->btnSave, &TForm1::btnSaveClick);
    ui->btnTransformation->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::onClick(QPushButton *button, void (TForm1::*handler)())
{
    connect(button, &QPushButton::clicked, this, [this, handler] { Application::instance()->handle([&] { (this->*handler)(); }); });
}

void TForm1::btnTransformationClick()
{
    convertDimensionFile({ui->edtInputFileName->text(), ui->edtTransNum->text(), ui->edtSaveFileName->text()},
                         decimalSeparator);
    addLine(ui->Memo1, completionLine);
}

void TForm1::btnInputClick()
{
    if (const auto fileName = dlgOpen.execute(this))
        ui->edtInputFileName->setText(*fileName);
}

void TForm1::btnSaveClick()
{
    if (const auto fileName = dlgSave.execute(this))
        ui->edtSaveFileName->setText(*fileName);
}

void TForm1::changeEvent(QEvent *event)
{
    // Qt announces a change of the user's settings, so a new decimal symbol
    // counts from the next conversion on.
    if (event->type() == QEvent::LocaleChange)
        decimalSeparator = decimalSeparatorOf(QLocale::system());
    QWidget::changeEvent(event);
}
