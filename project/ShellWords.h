#pragma once

#include <QChar>
#include <QString>

#include <optional>

// C0, DEL and C1: the characters a terminal would act on.
bool isControlCharacter(QChar c);

// The path as a shell word that names the very file: as it stands when it
// holds nothing the shell reads, in '...' as a rule, in $'...' with the bytes
// of its control characters escaped where it has any, so that the word holds
// no control character itself.
QString shellQuoted(const QString &path);

// The PowerShell command that removes the file at path and nothing else,
// whatever its name holds; nothing for a name with a control character,
// which no command line shows safely.
std::optional<QString> powerShellRemovalCommand(const QString &path);

// The command that removes a stale generated file: rm, or Remove-Item in
// PowerShell on Windows.
QString removalCommand(const QString &path);
