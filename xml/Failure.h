#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A failure that ends the current action. Its message is shown to the user
// as it stands, so it is the whole report.
class Failure : public std::exception {
public:
    explicit Failure(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

    const QString &message() const noexcept { return message_; }
    const char *what() const noexcept override { return utf8_.constData(); }

    // What is reported when memory runs out (std::bad_alloc).
    static constexpr const char *outOfMemory = "Not enough memory";

private:
    QString message_;
    QByteArray utf8_;
};
