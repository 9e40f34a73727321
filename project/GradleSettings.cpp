#include "project/GradleSettings.h"

#include <QRegularExpression>

namespace {

// The text with its comments made blanks (line ends kept), strings as they are.
QString withoutComments(const QString &text)
{
    QString code = text;
    for (qsizetype at = 0; at < code.size();) {
        const QChar c = code[at];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = code.indexOf(c, at + 1);
            at = end < 0 ? code.size() : end + 1;
        } else if (QStringView(code).sliced(at).startsWith(u"//")) {
            const qsizetype end = code.indexOf(u'\n', at);
            for (const qsizetype stop = end < 0 ? code.size() : end; at < stop; ++at)
                code[at] = u' ';
        } else if (QStringView(code).sliced(at).startsWith(u"/*")) {
            const qsizetype end = code.indexOf(QStringLiteral("*/"), at + 2);
            for (const qsizetype stop = end < 0 ? code.size() : end + 2; at < stop; ++at) {
                if (code[at] != u'\n')
                    code[at] = u' ';
            }
        } else {
            ++at;
        }
    }
    return code;
}

// Where the arguments of a call that starts at `at` end: the matching ')'
// of include(...), or for include 'a', 'b' the end of the line that does
// not end in a comma.
qsizetype endOfArguments(const QString &code, qsizetype at, bool parenthesized)
{
    int depth = 0;
    for (; at < code.size(); ++at) {
        const QChar c = code[at];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = code.indexOf(c, at + 1);
            if (end < 0)
                return code.size();
            at = end;
        } else if (c == u'(' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u']') {
            if (--depth == 0 && parenthesized)
                return at + 1;
        } else if (!parenthesized && depth == 0 && (c == u';' || c == u'}')) {
            return at;
        } else if (!parenthesized && depth == 0 && c == u'\n') {
            const QString before = code.left(at).trimmed();
            if (!before.endsWith(u','))
                return at;
        }
    }
    return code.size();
}

} // namespace

GradleIncludes includesOfSettings(const QString &text)
{
    GradleIncludes includes;
    const QString code = withoutComments(text);
    static const QRegularExpression projectDir(QStringLiteral("\\bprojectDir\\b"));
    if (projectDir.match(code).hasMatch()) {
        includes.notUnderstood = QStringLiteral("it moves a module's folder (projectDir)");
        return includes;
    }
    static const QRegularExpression include(QStringLiteral("(?<![\\w$.])include(?![\\w$])"));
    static const QRegularExpression name(QStringLiteral("^:?([A-Za-z0-9_.-]+(?::[A-Za-z0-9_.-]+)*)$"));
    for (const QRegularExpressionMatch &call : include.globalMatch(code)) {
        // A match inside a string (a module named "include") is no call.
        if (code.left(call.capturedStart()).count(u'"') % 2 != 0 || code.left(call.capturedStart()).count(u'\'') % 2 != 0)
            continue;
        qsizetype at = call.capturedEnd();
        while (at < code.size() && (code[at] == u' ' || code[at] == u'\t'))
            ++at;
        const bool parenthesized = at < code.size() && code[at] == u'(';
        const qsizetype end = endOfArguments(code, at, parenthesized);
        QString arguments = code.mid(at, end - at).trimmed();
        if (parenthesized)
            arguments = arguments.mid(1, arguments.size() - 2).trimmed();
        // Strings alone, between commas.
        static const QRegularExpression argument(QStringLiteral("\\s*(?:\"([^\"$]*)\"|'([^']*)')\\s*(,|$)"));
        qsizetype done = 0;
        QStringList names;
        for (QRegularExpressionMatch match = argument.match(arguments, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
             match.hasMatch() && done < arguments.size();
             match = argument.match(arguments, done, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)) {
            names << (match.captured(1).isNull() ? match.captured(2) : match.captured(1));
            done = match.capturedEnd();
            if (match.captured(3).isEmpty())
                break;
        }
        const auto unread = std::find_if(names.cbegin(), names.cend(), [](const QString &module) { return !name.match(module).hasMatch(); });
        if (!QStringView(arguments).sliced(done).trimmed().isEmpty() || names.isEmpty() || unread != names.cend()) {
            includes.notUnderstood = QStringLiteral("'%1' names its modules in a form that is not read").arg(code.mid(call.capturedStart(), end - call.capturedStart()).simplified());
            includes.modules.clear();
            return includes;
        }
        for (const QString &module : names)
            includes.modules << name.match(module).captured(1).replace(u':', u'/');
    }
    return includes;
}

QString gradleCodeOf(const QString &text) { return withoutComments(text); }
