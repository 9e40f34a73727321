#pragma once

#include <QString>

#include <optional>

class QWidget;

// The platform's dialog for opening or saving a file, without title, filter
// or default extension, that starts with the file name last confirmed in it.
// It never checks the name: the open dialog accepts a file that does not
// exist and the save dialog does not ask before overwriting.
class FileDialog {
public:
    enum class Purpose { Open, Save };

    explicit FileDialog(Purpose purpose) : purpose_(purpose) {}

    // The full name of the file the user confirms, or nothing if they cancel.
    std::optional<QString> execute(QWidget *owner);

private:
    Purpose purpose_;
    QString lastConfirmed_;
};
