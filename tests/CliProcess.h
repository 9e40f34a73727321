#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// What one run of dimenscale-cli did.
struct CliRun {
    int exitCode;
    QString standardOutput;
    QString standardError;
};

inline CliRun runCli(const QStringList &arguments, const QString &workingDirectory = {})
{
    QProcess cli;
    cli.setWorkingDirectory(workingDirectory);
    cli.start(QStringLiteral(DIMENSCALE_CLI), arguments);
    EXPECT_TRUE(cli.waitForFinished());
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}
