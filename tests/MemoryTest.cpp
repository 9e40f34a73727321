// Every allocation of libxml2 is made to fail in turn, from the first on, as
// when memory runs out: a conversion then either succeeds with the right
// output or fails cleanly, leaving the target as it was.
#include "base/Failure.h"
#include "conversion/Conversion.h"
#include "generation/Generation.h"
#include "tests/TestFiles.h"
#include "xml/XmlMemory.h"

#include <gtest/gtest.h>

#include <libxml/xmlmemory.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Allocations left before every further one fails; negative: no limit.
long allocationsLeft = -1;
// Records that at least one allocation was refused in the current run, which tells the loop below
// whether the limit mattered.
bool failed = false;

// The three allocating functions share this one budget. With 2 allowed, the first two calls pass
// and the third is refused; the count then stays at 0, so every later call is refused too.
bool mayAllocate()
{
    if (allocationsLeft < 0)
        return true;
    if (allocationsLeft == 0) {
        failed = true;
        return false;
    }
    --allocationsLeft;
    return true;
}

void *limitedMalloc(size_t size) { return mayAllocate() ? std::malloc(size) : nullptr; }
// A refusal leaves the old block valid and still owned by the caller, as with a real realloc.
void *limitedRealloc(void *block, size_t size) { return mayAllocate() ? std::realloc(block, size) : nullptr; }
char *limitedStrdup(const char *text)
{
    if (!mayAllocate())
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    return static_cast<char *>(std::memcpy(std::malloc(size), text, size));
}

// Runs attempt with 0, 1, 2, ... allocations of libxml2 allowed, until one
// run needs no more than it was allowed.
template <typename Attempt>
void withEveryAllocationFailing(Attempt attempt)
{
    // There is no upper bound: the loop ends because an attempt needs a finite number of
    // allocations. Each attempt must therefore leave things as it found them, or the next run
    // starts from another state.
    for (long allowed = 0;; ++allowed) {
        SCOPED_TRACE(allowed);
        allocationsLeft = allowed;
        failed = false;
        // An attempt has to catch Failure and std::bad_alloc itself. An exception passing through
        // here would leave the limit in force for whatever runs next.
        attempt();
        allocationsLeft = -1;
        if (!failed)
            return;
    }
}

TEST(OutOfMemory, AConversionSucceedsWholeOrFailsWithoutWriting)
{
    TestFolder folder;
    // The input takes in an entity, a comment, a CDATA section and an empty element, so that
    // refusals can strike while different kinds of nodes are built.
    const QString input = folder.write(QStringLiteral("in.xml"),
                                       "<?xml version='1.0' encoding='utf-8'?>\n"
                                       "<!DOCTYPE resources [<!ENTITY n 'm'>]>\n"
                                       "<resources>\n    <!-- margins -->\n"
                                       "    <dimen name='a&n;'>\n  16dp  </dimen>\n"
                                       "    <dimen name='b'><![CDATA[2dp]]></dimen>\n"
                                       "    <dimen name='c'/>\n</resources>\n");
    const QString output = folder.path(QStringLiteral("out.xml"));
    // No limit applies yet, so this output serves as the reference for the runs that succeed.
    convertDimensionFile({input, QStringLiteral("1.5"), output}, u'.');
    const QByteArray expected = readFile(output);
    folder.write(QStringLiteral("out.xml"), "old");

    withEveryAllocationFailing([&] {
        try {
            convertDimensionFile({input, QStringLiteral("1.5"), output}, u'.');
            EXPECT_EQ(readFile(output).toStdString(), expected.toStdString());
            // Puts the old content back after a success, so the next run can again tell an
            // untouched target from a written one.
            folder.write(QStringLiteral("out.xml"), "old");
        } catch (const Failure &) {
            EXPECT_EQ(readFile(output), "old");
        } catch (const std::bad_alloc &) {
            EXPECT_EQ(readFile(output), "old");
        }
        // Holds after success and failure alike: a temporary file left behind would appear as a
        // third entry.
        EXPECT_EQ(folder.entries(), QStringList({QStringLiteral("in.xml"), QStringLiteral("out.xml")}));
    });
}

TEST(OutOfMemory, AdjacentCDataSectionsLoadWholeOrNotAtAll)
{
    TestFolder folder;
    const QString input = folder.write(QStringLiteral("in.xml"), "<r><![CDATA[1]]><![CDATA[6dp]]><![CDATA[x]]></r>");
    withEveryAllocationFailing([&] {
        try {
            // The three sections must stay three nodes. A load that lost or merged one under a
            // refused allocation would give another count instead of an exception. Both exceptions
            // are accepted outcomes, so their handlers are empty.
            EXPECT_EQ(xml::Document::loadFromFile(input).documentElement().childNodes().size(), 3u);
        } catch (const Failure &) {
        } catch (const std::bad_alloc &) {
        }
    });
}

TEST(OutOfMemory, AGenerationWritesEveryFileWholeOrFailsWithoutWriting)
{
    TestFolder folder;
    QDir().mkpath(folder.path(QStringLiteral("res/values")));
    const QString base = folder.write(QStringLiteral("res/values/dimens.xml"),
                                      "<?xml version='1.0' encoding='utf-8'?>\n"
                                      "<!DOCTYPE resources [<!ENTITY n 'm'>]>\n"
                                      "<resources>\n    <!-- margins -->\n"
                                      "    <dimen name='a&n;'>16dp</dimen>\n"
                                      "    <dimen name='b'><![CDATA[2.5sp]]></dimen>\n"
                                      "    <item name='c' type='dimen'>1px</item>\n</resources>\n");
    const GenerationSettings settings = [] {
        GenerationSettings chosen;
        chosen.widths = {360, 600};
        return chosen;
    }();
    // Only the file for 600dp is compared and removed between the runs.
    const QString sw600 = folder.path(QStringLiteral("res/values-sw600dp/dimens.xml"));
    writeGeneration(planGeneration({base}, settings), [](const GeneratedFile &, bool) {});
    const QByteArray expected = readFile(sw600);
    // Removed so that its mere existence after a failed run proves that something was written.
    QFile::remove(sw600);

    withEveryAllocationFailing([&] {
        try {
            writeGeneration(planGeneration({base}, settings), [](const GeneratedFile &, bool) {});
            // The file must equal the one made without a limit. A generation that quietly dropped
            // an entry for lack of memory would fail here.
            EXPECT_EQ(readFile(sw600).toStdString(), expected.toStdString());
            QFile::remove(sw600);
        } catch (const Failure &) {
            EXPECT_FALSE(QFileInfo::exists(sw600));
        } catch (const std::bad_alloc &) {
            EXPECT_FALSE(QFileInfo::exists(sw600));
        }
    });
}

// A watch inside another (a read of an attribute during a load) hands on what it saw.
TEST(OutOfMemory, ANestedWatchKeepsTheOuterOnesRecord)
{
    xml::initializeLibxml2();
    const xml::AllocationWatch outer;
    // The refusal happens while only the outer watch is alive.
    allocationsLeft = 0;
    EXPECT_EQ(xmlMalloc(16), nullptr);
    allocationsLeft = -1;
    {
        const xml::AllocationWatch inner;
        // The inner watch starts after the refusal, with the limit lifted, and must not report
        // what happened before it.
        EXPECT_NO_THROW(inner.throwIfAllocationFailed());
    }
    // The inner watch has ended by now. Had it cleared the record on its way in or out, this would
    // not throw.
    EXPECT_THROW(outer.throwIfAllocationFailed(), std::bad_alloc);
}

} // namespace

// The program needs its own main because the hooks must stand before any test runs. Blocks from
// another allocator could otherwise end up in std::free or limitedRealloc. With allocationsLeft at
// -1 the hooks pass everything on until a test sets a limit.
int main(int argc, char **argv)
{
    // Before libxml2 allocates anything.
    xmlMemSetup(std::free, limitedMalloc, limitedRealloc, limitedStrdup);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
