#pragma once

#include "gui/FileDialog.h"

#include <QChar>
#include <QWidget>

#include <memory>

class QPushButton;

namespace Ui {
class TForm1;
}

// The main window: the paths of the file to read and the file to write, the
// factor, and a log of the finished conversions.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Converts the input file into the output file by the factor, and logs
    // the completion line "转换完成".
    void btnTransformationClick();
    // Lets the user pick the input file.
    void btnInputClick();
    // Lets the user pick the output file.
    void btnSaveClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void onClick(QPushButton *button, void (TForm1::*handler)());

    std::unique_ptr<Ui::TForm1> ui;
    FileDialog dlgOpen{FileDialog::Purpose::Open};
    FileDialog dlgSave{FileDialog::Purpose::Save};
    QChar decimalSeparator;
};
