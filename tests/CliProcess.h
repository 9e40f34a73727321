/*
 * Starts a program as a child process, collects everything it prints on its two output streams and
 * returns that with its exit code. Both forms of runCli() end in runProgram(): the one for strings
 * encodes its arguments to bytes and hands them to the one for bytes, which puts the executable,
 * and before it the emulator if there is one, in front. runProgram() has one body over QProcess
 * and one over posix_spawn, with the same signature, so callers are the same on each platform.
 * Trouble in starting or ending the child is recorded with EXPECT, which lets the call go on and
 * still return a result.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <QProcess>
#else
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>
#endif

// What one run of dimenscale-cli did.
struct CliRun {
    // -1 stands for a program that did not end by itself, such as one stopped by a signal.
    int exitCode;
    QString standardOutput;
    QString standardError;
};

#ifdef _WIN32
// Runs a program (its path first) and gives what it did.
inline CliRun runProgram(QList<QByteArray> command, const QString &workingDirectory = {},
                         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    // takeFirst() also removes the path, so the loop below sees the arguments alone. The list must
    // hold at least the path.
    process.setProgram(QString::fromUtf8(command.takeFirst()));
    QStringList arguments;
    for (const QByteArray &argument : command)
        arguments << QString::fromUtf8(argument);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    process.setProcessEnvironment(environment);
    process.start();
    EXPECT_TRUE(process.waitForFinished(120000)) << process.program().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
#else
// Runs a program (its path first) and gives what it did. posix_spawn rather
// than QProcess: under qemu-user, QProcess's clone flags fail with EINVAL.
inline CliRun runProgram(QList<QByteArray> command, const QString &workingDirectory = {},
                         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    const QStringList variables = environment.toStringList();
    QList<QByteArray> environmentBytes;
    for (const QString &variable : variables)
        environmentBytes << variable.toLocal8Bit();
    // The pointers lead into the byte arrays of the list itself, so command and environmentBytes
    // must stay alive and unchanged until posix_spawn has returned. The null at the end is how
    // argv and envp mark their length.
    const auto pointers = [](QList<QByteArray> &texts) {
        std::vector<char *> list;
        for (QByteArray &text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<char *> argv = pointers(command);
    std::vector<char *> envp = pointers(environmentBytes);

    int output[2], error[2];
    EXPECT_EQ(pipe(output), 0);
    EXPECT_EQ(pipe(error), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, error[0]);
    const QByteArray folder = workingDirectory.toLocal8Bit();
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()), 0) << argv[0];
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies of the write ends. As long as this process kept one open,
    // read() would never report the end of the output and the loop below would not finish.
    close(output[1]);
    close(error[1]);

    QByteArray texts[2];
    // Both pipes are served in one loop. Reading one to its end first could hang: the child would
    // block on the other once that pipe is full.
    pollfd ends[2] = {{output[0], POLLIN, 0}, {error[0], POLLIN, 0}};
    for (int open = 2; open > 0;) {
        poll(ends, 2, -1);
        for (int i = 0; i < 2; ++i) {
            // A pipe that has ended has the descriptor -1, which poll() passes over. Any event
            // leads to a read, not POLLIN alone, because the end of a pipe may be reported as a
            // hang-up without data.
            if (ends[i].fd < 0 || ends[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(ends[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i].append(buffer, got);
            } else {
                close(ends[i].fd);
                ends[i].fd = -1;
                --open;
            }
        }
    }
    // The child is waited for only after both pipes have ended, so it cannot be stuck on unread
    // output here.
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromUtf8(texts[0]), QString::fromUtf8(texts[1])};
}
#endif

// Runs dimenscale-cli, through the emulator that runs the tests' programs
// when they are built for another processor. The arguments are bytes, as the
// file system's names are.
inline CliRun runCli(const QList<QByteArray> &arguments, const QString &workingDirectory = {},
                     const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QList<QByteArray> command;
    // With an emulator the command reads emulator, executable, arguments; without one it starts at
    // the executable, since an empty first entry would be taken as the program to run.
    if (const QByteArray emulator = DIMENSCALE_EMULATOR; !emulator.isEmpty())
        command << emulator;
    command << QByteArray(DIMENSCALE_CLI) << arguments;
    return runProgram(command, workingDirectory, environment);
}

inline CliRun runCli(const QStringList &arguments, const QString &workingDirectory = {},
                     const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes << QFile::encodeName(argument);
    return runCli(bytes, workingDirectory, environment);
}
