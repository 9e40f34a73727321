/*
 * Builds the command that removes a file, quoting its path as one literal word: control characters
 * are escaped for a POSIX-style shell, while the PowerShell form gives no command for them.
 */
#include "project/ShellWords.h"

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
    // Single quotes allow no escape inside, so each quote closes the word, adds \' and opens it
    // again: it's becomes 'it'\''s'.
    if (std::none_of(path.cbegin(), path.cend(), isControlCharacter))
        return u'\'' + QString(path).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    QString quoted = QStringLiteral("$'");
    for (const QChar c : path) {
        if (isControlCharacter(c)) {
            // Escapes stand for UTF-8 bytes, so U+0085 gives \xc2\x85. The cast to uchar keeps
            // bytes above 0x7f from being formatted as negative numbers.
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

std::optional<QString> powerShellRemovalCommand(const QString &path)
{
    // PowerShell expands $(...) and $name inside double quotes, and nothing
    // inside single quotes, where it takes the typographic single quotes
    // for quotes too: each is doubled.
    if (std::any_of(path.cbegin(), path.cend(), isControlCharacter))
        return std::nullopt;
    QString quoted;
    for (const QChar c : path) {
        quoted += c;
        if (c == u'\'' || c == u'\u2018' || c == u'\u2019' || c == u'\u201a' || c == u'\u201b')
            quoted += c;
    }
    // With -LiteralPath, brackets and asterisks in the name are not wildcards.
    return QStringLiteral("Remove-Item -LiteralPath '%1'").arg(quoted);
}

QString removalCommand(const QString &path)
{
#ifdef Q_OS_WIN
    return powerShellRemovalCommand(QDir::toNativeSeparators(path))
        .value_or(QStringLiteral("(none: its name holds a control character; remove it in the file manager)"));
#else
    // The -- ends the options, so a path that begins with a hyphen is still taken as a file.
    return QStringLiteral("rm -- ") + shellQuoted(path);
#endif
}
