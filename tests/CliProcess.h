#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// What one run of dimenscale-cli did.
struct CliRun {
    int exitCode;
    QString standardOutput;
    QString standardError;
};

// Runs dimenscale-cli, through the emulator that runs the tests' programs
// when they are built for another processor.
inline CliRun runCli(const QStringList &arguments, const QString &workingDirectory = {},
                     const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess cli;
    cli.setWorkingDirectory(workingDirectory);
    cli.setProcessEnvironment(environment);
    const QString emulator = QStringLiteral(DIMENSCALE_EMULATOR);
    if (emulator.isEmpty())
        cli.start(QStringLiteral(DIMENSCALE_CLI), arguments);
    else
        cli.start(emulator, QStringList{QStringLiteral(DIMENSCALE_CLI)} + arguments);
    EXPECT_TRUE(cli.waitForFinished());
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}
