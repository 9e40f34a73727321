// Every write of a generation over earlier generated files is cut short, by
// a full file system or by a file-size limit, at sizes around the end of a
// file: each file is then its old self or whole and new, and the message
// names exactly the files that were replaced. Every file is written before
// the first replaces its old self, so a cut write replaces none.
#include "base/Failure.h"
#ifndef _WIN32
#include "tests/FileLimits.h"
#endif
#include "generation/Generation.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Gives 600 dimensions, d0 to d599, whose values are their number and the fraction: d7 is 7.5dp or
// 7.25dp. Changing the fraction makes every generated file differ from its old self, which is how
// the test tells old from new.
QByteArray baseWith(const char *fraction)
{
    QByteArray base = "<resources>\n";
    for (int i = 0; i < 600; ++i)
        base += "<dimen name=\"d" + QByteArray::number(i) + "\">" + QByteArray::number(i) + fraction + "dp</dimen>\n";
    return base + "</resources>\n";
}

enum class Cut { fullFileSystem, fileSizeLimit };

struct CutCase {
    Cut cut;
    // The room left, in bytes, against the size of the largest new file.
    qint64 againstLargest;
};

void PrintTo(const CutCase &c, std::ostream *out)
{
    *out << (c.cut == Cut::fullFileSystem ? "full file system, " : "file-size limit, ") << c.againstLargest;
}

class CutWrites : public testing::TestWithParam<CutCase> {};

TEST_P(CutWrites, LeaveEveryFileOldOrWholeAndNameTheReplacedOnes)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file-size limit of a process and no small file system to mount";
#else
    // The test builds an old generation, plans a new one, leaves too little or just enough room,
    // and then compares each file with both versions.
    const CutCase &c = GetParam();
    TestFolder folder;
    QString res = folder.path(QStringLiteral("res"));
    // Declared after the folder it is mounted in, so it is destroyed before that folder.
    std::optional<SmallFileSystem> fileSystem;
    if (c.cut == Cut::fullFileSystem) {
        QDir().mkpath(res);
        fileSystem.emplace(res, 1024 * 1024);
        if (!fileSystem->mounted())
            GTEST_SKIP() << "a small file system needs the right to mount one (root)";
    }
    // This has to follow the mount: a folder made earlier would be hidden beneath the mounted file
    // system.
    QDir().mkpath(res + QStringLiteral("/values"));
    const QString base = res + QStringLiteral("/values/dimens.xml");
    const GenerationSettings settings = [] {
        GenerationSettings chosen;
        chosen.widths = {600, 720, 800};
        return chosen;
    }();
    folder.write(QStringLiteral("res/values/dimens.xml"), baseWith(".5"));
    writeGeneration(planGeneration({base}, settings), [](const GeneratedFile &, bool) {});

    folder.write(QStringLiteral("res/values/dimens.xml"), baseWith(".25"));
    // Planned before the room is cut, so only the writing meets the limit. The plan already holds
    // the new bytes of each file.
    const GenerationPlan plan = planGeneration({base}, settings);
    // Runs parallel to plan.files: old[i] is what stood at the path of plan.files[i].
    std::vector<QByteArray> old;
    qint64 largest = 0;
    for (const GeneratedFile &file : plan.files) {
        old.push_back(readFile(file.path));
        largest = std::max(largest, qint64(file.bytes.size()));
    }

    std::optional<FileSizeLimit> limit;
    // With -1 the largest file lacks a single byte of room; with 0 it just fits.
    const qint64 room = largest + c.againstLargest;
    if (c.cut == Cut::fileSizeLimit)
        limit.emplace(room);
    else
        folder.write(QStringLiteral("res/filler"), QByteArray(SmallFileSystem::freeBytes(res) - room, 'x'));
    std::optional<QString> message;
    try {
        writeGeneration(plan, [](const GeneratedFile &, bool) {});
    } catch (const Failure &failure) {
        message = failure.message();
    }
    // Lifted before the checks, so that the limit bears on writeGeneration alone.
    limit.reset();

    QStringList replaced;
    for (size_t i = 0; i < plan.files.size(); ++i) {
        const QByteArray now = readFile(plan.files[i].path);
        EXPECT_TRUE(now == old[i] || now == plan.files[i].bytes) << plan.files[i].path.toStdString() << " is cut";
        if (now == plan.files[i].bytes)
            replaced << plan.files[i].path;
        // Nothing but the target may remain in its folder, so a temporary file left by a cut write
        // fails here.
        EXPECT_EQ(QDir(QFileInfo(plan.files[i].path).path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("dimens.xml")});
    }
    // Only a negative difference guarantees a failure. On a full file system, room for the largest
    // file need not be room for all three, so with 4096 either outcome is accepted as long as
    // message and files agree.
    if (c.againstLargest < 0) {
        ASSERT_TRUE(message) << "every file was written";
    }
    if (message) {
        EXPECT_TRUE(message->startsWith(u"Cannot save to \"")) << message->toStdString();
        EXPECT_TRUE(message->endsWith(QStringLiteral("; no file was replaced"))) << message->toStdString();
        // All or nothing: even the files that would have fitted must still be the old ones.
        EXPECT_EQ(replaced, QStringList());
    } else {
        EXPECT_EQ(replaced.size(), qsizetype(plan.files.size()));
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(Generation, CutWrites,
                         testing::Values(CutCase{Cut::fileSizeLimit, -1}, CutCase{Cut::fileSizeLimit, -100},
                                         CutCase{Cut::fileSizeLimit, -4096}, CutCase{Cut::fileSizeLimit, -4097},
                                         CutCase{Cut::fileSizeLimit, -20000}, CutCase{Cut::fileSizeLimit, 0},
                                         CutCase{Cut::fullFileSystem, -1}, CutCase{Cut::fullFileSystem, -4096},
                                         CutCase{Cut::fullFileSystem, -8192}, CutCase{Cut::fullFileSystem, -20000},
                                         CutCase{Cut::fullFileSystem, 4096}));

} // namespace
