/*
 * Reads Gradle scripts as text, with patterns and small scanners, without running them. Both
 * readers first blank the comments, so that a commented-out statement cannot match, then find each
 * statement, measure how far its arguments reach and accept plain strings alone. What they cannot
 * read is reported in notUnderstood: for included modules that gives up the whole file, while for
 * res folders it marks the one statement and the reading goes on.
 */
#include "project/GradleSettings.h"

#include <QRegularExpression>

namespace {

// The text with its comments made blanks (line ends kept), strings as they are.
QString withoutComments(const QString &text)
{
    // Characters are overwritten in place and never removed, so a position in the result is the
    // same position in the text.
    QString code = text;
    for (qsizetype at = 0; at < code.size();) {
        const QChar c = code[at];
        // Strings are stepped over whole, so the // of a URL in quotes does not start a comment. A
        // quote that is never closed leaves the rest of the text as it is.
        if (c == u'"' || c == u'\'') {
            const qsizetype end = code.indexOf(c, at + 1);
            at = end < 0 ? code.size() : end + 1;
        } else if (QStringView(code).sliced(at).startsWith(u"//")) {
            // Stops at the line end without blanking it, because the end of a line can end a
            // statement.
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
    // Counts open brackets of both kinds. With parentheses the scan starts on the '(' itself,
    // which makes the depth 1, and the ')' that brings it back to 0 is the end.
    int depth = 0;
    for (; at < code.size(); ++at) {
        const QChar c = code[at];
        // A bracket, comma or semicolon inside a string must not count, so the scan jumps to the
        // closing quote.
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
            // Trimming looks past blanked comments and empty lines: after "include ':app', // the
            // app" the last character is still the comma, so the next line belongs to the call.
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
    // One mention anywhere is enough to give up, since folders derived from module names could
    // then be wrong.
    if (projectDir.match(code).hasMatch()) {
        includes.notUnderstood = QStringLiteral("it moves a module's folder (projectDir)");
        return includes;
    }
    // The look-around keeps out longer words such as includeBuild, and members such as
    // filter.include.
    static const QRegularExpression include(QStringLiteral("(?<![\\w$.])include(?![\\w$])"));
    static const QRegularExpression name(QStringLiteral("^:?([A-Za-z0-9_.-]+(?::[A-Za-z0-9_.-]+)*)$"));
    // An odd number of either quote before the match means that it lies inside an open string.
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
        // Each match is anchored where the last one ended, so nothing between the strings is
        // skipped unseen. For (":app", extra) the loop takes :app, stops before extra, and the
        // check below finds that remainder.
        for (QRegularExpressionMatch match = argument.match(arguments, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
             match.hasMatch() && done < arguments.size();
             match = argument.match(arguments, done, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)) {
            names << (match.captured(1).isNull() ? match.captured(2) : match.captured(1));
            done = match.capturedEnd();
            if (match.captured(3).isEmpty())
                break;
        }
        const auto unread = std::find_if(names.cbegin(), names.cend(), [](const QString &module) { return !name.match(module).hasMatch(); });
        // A remainder, no name at all or a name of another form rejects the file. Modules
        // collected from earlier calls are cleared too, so a partial list never passes for a full
        // one.
        if (!QStringView(arguments).sliced(done).trimmed().isEmpty() || names.isEmpty() || unread != names.cend()) {
            includes.notUnderstood = QStringLiteral("'%1' names its modules in a form that is not read").arg(code.mid(call.capturedStart(), end - call.capturedStart()).simplified());
            includes.modules.clear();
            return includes;
        }
        // For ':lib:ui' the capture drops the leading colon, giving lib:ui, which becomes the
        // folder lib/ui.
        for (const QString &module : names)
            includes.modules << name.match(module).captured(1).replace(u':', u'/');
    }
    return includes;
}

QString gradleCodeOf(const QString &text) { return withoutComments(text); }

namespace {

// The name of the block that holds position at: main for main { ... },
// getByName("main") { ... } and named("main") { ... }; empty at the top.
QString enclosingBlockName(const QString &code, qsizetype at)
{
    int depth = 0;
    // Walks backwards from the position. A '}' opens a block that ended before it, and its '{' is
    // paired off by the decrement; the first '{' met at depth 0 is the one still open around the
    // position.
    for (qsizetype i = at; i-- > 0;) {
        if (code[i] == u'}') {
            ++depth;
        } else if (code[i] == u'{' && depth-- == 0) {
            qsizetype end = i;
            while (end > 0 && code[end - 1].isSpace())
                --end;
            static const QRegularExpression call(QStringLiteral("(?:getByName|named|maybeCreate|create)\\s*\\(\\s*[\"']([\\w-]+)[\"']\\s*\\)$"));
            if (const QRegularExpressionMatch match = call.match(code.left(end)); match.hasMatch())
                return match.captured(1);
            // Otherwise the word right before the brace is the name: a dot ends it, so
            // android.sourceSets.main { gives main.
            qsizetype start = end;
            while (start > 0 && (code[start - 1].isLetterOrNumber() || code[start - 1] == u'_'))
                --start;
            return code.mid(start, end - start);
        }
    }
    return {};
}

} // namespace

std::vector<NamedResFolders> resFoldersNamedIn(const QString &buildFile)
{
    const QString code = withoutComments(buildFile);
    // sourceSets.main.res.srcDirs, main.res.srcDir, res.setSrcDirs(, res.srcDirs +=
    static const QRegularExpression statement(
        QStringLiteral("(?:\\b([\\w-]+)\\s*\\.\\s*|(?<![\\w.]))res\\s*\\.\\s*(srcDirs|srcDir|setSrcDirs)\\b\\s*(\\+=|=)?"));
    static const QRegularExpression quoted(QStringLiteral("\"([^\"$]*)\"|'([^']*)'"));
    std::vector<NamedResFolders> named;
    for (const QRegularExpressionMatch &match : statement.globalMatch(code)) {
        NamedResFolders folders;
        // In main.res.srcDirs the name stands before res. With nothing there, or just sourceSets,
        // it comes from the block around the statement.
        folders.sourceSet = match.captured(1).isEmpty() || match.captured(1) == u"sourceSets" ? enclosingBlockName(code, match.capturedStart())
                                                                                            : match.captured(1);
        folders.replace = match.captured(3) == u"=" || match.captured(2) == u"setSrcDirs";
        // The arguments: to the end of the line, or of a list or call that goes on over lines.
        qsizetype end = match.capturedEnd();
        // For (listOf("res")) the count rises to 2 and the second ')' brings it to 0; the ++end in
        // the condition takes that bracket in. Line ends count as an end only while no bracket is
        // open.
        int open = 0;
        for (; end < code.size(); ++end) {
            const QChar c = code[end];
            if (c == u'[' || c == u'(')
                ++open;
            else if ((c == u']' || c == u')') && --open <= 0 && (++end, true))
                break;
            else if ((c == u'\n' || c == u';' || c == u'}') && open <= 0)
                break;
        }
        const QString arguments = code.mid(match.capturedEnd(), end - match.capturedEnd());
        for (const QRegularExpressionMatch &text : quoted.globalMatch(arguments))
            folders.folders << (text.captured(1).isNull() ? text.captured(2) : text.captured(1));
        // What is left without the strings may be just brackets, separators and the known list
        // calls. ['res', extra] leaves extra, so the statement is marked, though res stays in
        // folders: look at notUnderstood before using them.
        QString rest = arguments;
        rest.remove(quoted);
        static const QRegularExpression plain(QStringLiteral("^[\\s\\[\\](),=+]*(?:(?:listOf|files|file|arrayOf)[\\s\\[\\](),]*)*$"));
        if (folders.folders.isEmpty() || !plain.match(rest).hasMatch())
            folders.notUnderstood = code.mid(match.capturedStart(), end - match.capturedStart()).simplified();
        named.push_back(std::move(folders));
    }
    return named;
}
