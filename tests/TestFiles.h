#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Lets GoogleTest show texts that differ as text.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

// A fresh folder for the files of one test, removed with it.
class TestFolder {
public:
    QString path(const QString &name) const { return dir_.filePath(name); }

    QString write(const QString &name, const QByteArray &content) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(content);
        return file.fileName();
    }

    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

private:
    QTemporaryDir dir_;
};

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString testData(const char *name) { return QStringLiteral(TEST_DATA_DIR "/") + QString::fromUtf8(name); }

// The reasons the system gives, in its own words.
#ifdef _WIN32
inline const QString noSuchFile = QStringLiteral("File not found");
inline const QString noSuchFolder = QStringLiteral("Path not found");
#else
inline const QString noSuchFile = QStringLiteral("No such file or directory");
inline const QString noSuchFolder = noSuchFile;
#endif
// The save routine's own words.
inline const QString savingToAFolder = QStringLiteral("it is a folder");

// A report of generate in the words it has on Linux: on Windows the files it
// names have backslashes and a stale one is removed with Remove-Item
// -LiteralPath '...', in every other word the same.
inline QString linuxForm(const QString &report)
{
#ifdef _WIN32
    static const QRegularExpression namesFiles(QStringLiteral("^(wrote |unchanged |removed |dimenscale-cli: )"));
    static const QRegularExpression removal(QStringLiteral("Remove-Item -LiteralPath '([^']*)'$"));
    QStringList lines = report.split(u'\n');
    for (QString &line : lines) {
        if (namesFiles.match(line).hasMatch())
            line = line.replace(u'\\', u'/').replace(removal, QStringLiteral("rm -- \\1"));
    }
    return lines.join(u'\n');
#else
    return report;
#endif
}
