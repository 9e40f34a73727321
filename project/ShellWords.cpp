#include "ShellWords.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

bool isControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f);
}

QString shellQuoted(const QString &path)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./,:=+@%-]+$"));
    if (plain.match(path).hasMatch())
        return path;
    if (std::none_of(path.cbegin(), path.cend(), isControlCharacter))
        return u'\'' + QString(path).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    QString quoted = QStringLiteral("$'");
    for (const QChar c : path) {
        if (isControlCharacter(c)) {
            for (const char byte : QString(c).toUtf8())
                quoted += QStringLiteral("\\x%1").arg(uchar(byte), 2, 16, QChar(u'0'));
        } else if (c == u'\'' || c == u'\\') {
            quoted += u'\\' + c;
        } else {
            quoted += c;
        }
    }
    return quoted + u'\'';
}

QString removalCommand(const QString &path)
{
#ifdef Q_OS_WIN
    // del, in cmd as in PowerShell; Windows file names hold no double quote.
    return QStringLiteral("del \"%1\"").arg(QDir::toNativeSeparators(path));
#else
    return QStringLiteral("rm -- ") + shellQuoted(path);
#endif
}
