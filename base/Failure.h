#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// A file that is not well-formed XML. Its message is the reason, the line
// number and the start of that line, on three lines ended by CR LF; the
// parts are kept for messages of another form.
class ParseFailure : public Failure {
public:
    ParseFailure(QString reason, long line, QString lineText)
        : Failure(QStringLiteral("%1\r\nLine: %2\r\n%3").arg(reason).arg(line).arg(lineText)),
          reason_(std::move(reason)), line_(line), lineText_(std::move(lineText))
    {
    }

    const QString &reason() const noexcept { return reason_; }
    long line() const noexcept { return line_; }
    const QString &lineText() const noexcept { return lineText_; }

private:
    QString reason_;
    long line_;
    QString lineText_;
};

// The failures of one reading, each a whole message ("FILE:LINE: ..."), in
// the order of the files: reported at once, so that one round mends them
// all. Its message is theirs, a line each.
class Failures : public Failure {
public:
    explicit Failures(QStringList messages) : Failure(messages.join(u'\n')), messages_(std::move(messages)) {}

    const QStringList &messages() const noexcept { return messages_; }

    // Throws what messages hold: nothing for none, a Failure for one, Failures for more.
    static void throwAny(const QStringList &messages)
    {
        if (messages.size() == 1)
            throw Failure(messages.front());
        if (!messages.isEmpty())
            throw Failures(messages);
    }

private:
    QStringList messages_;
};

// A request that cannot be run as it was given (an option, a path of the
// wrong kind): the command line reports it with its usage.
class UsageError : public Failure {
public:
    using Failure::Failure;
};
