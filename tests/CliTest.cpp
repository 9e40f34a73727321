/*
 * Runs the command line program as a child process and checks its exit code, its messages and the
 * file it leaves. A table of CliCase rows drives one parameterised test, which gives every row the
 * same input, a value of 1,5dp, and varies the arguments and the locale. The tests after it need
 * an input or an output of their own: standard output, a value with a point, control characters
 * and a pipe. The locale is set in the environment handed to the child, so this process keeps its
 * own. Each test works in its own TestFolder.
 */
#include "tests/CliProcess.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <future>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <QProcessEnvironment>

namespace {

struct CliCase {
    // The two words are replaced wherever they occur within an argument, which is what makes
    // "--output=OUT" work, so an argument must not contain them by chance.
    QStringList arguments; // "IN" and "OUT" stand for the paths in the test's folder
    // Becomes LC_ALL of the child and decides whether the input's 1,5 is a number when no
    // --decimal-separator is given.
    const char *locale;
    // In the rows below 0 is success, 1 a failed conversion or an unusable file name, and 2 a
    // command line that is wrong in itself.
    int exitCode;
    // An empty text skips the comparison, which suits the rows that succeed, as they are checked
    // for silence separately.
    const char *standardError; // prefix of what is printed on stderr
    const char *output; // content of OUT afterwards, or nullptr for none
};

void PrintTo(const CliCase &c, std::ostream *out) { *out << c.arguments.join(u' ').toStdString(); }

class Cli : public testing::TestWithParam<CliCase> {};

TEST_P(Cli, ExitsWithTheStatusAndMessageOfTheOutcome)
{
    const CliCase &c = GetParam();
#ifdef _WIN32
    if (QByteArrayView(c.locale) != "C")
        GTEST_SKIP() << "on Windows the decimal symbol comes from the regional settings, not from LC_ALL (scripts/test-windows "
                        "sets a comma there and converts)";
#endif
    TestFolder folder;
    const QString input = folder.write(QStringLiteral("in.xml"), "<resources><dimen name='a'>1,5dp</dimen></resources>");
    QStringList arguments;
    // The loop variable is a copy because replace() changes the string it is called on.
    for (QString argument : c.arguments)
        arguments << argument.replace(QStringLiteral("IN"), input).replace(QStringLiteral("OUT"), folder.path(QStringLiteral("out.xml")));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale));
    const CliRun run = runCli(arguments, {}, environment);

    EXPECT_EQ(run.exitCode, c.exitCode);
    // The colon belongs to the search text, as the path stands directly before the line number:
    // "IN:1: dimen" becomes the path followed by ":1: dimen".
    const QString expected = QString::fromUtf8(c.standardError).replace(QStringLiteral("IN:"), input + u':');
    EXPECT_TRUE(expected.isEmpty() || run.standardError.startsWith(expected)) << run.standardError.toStdString();
    // Success has to be silent, so even a warning on standard error fails the row.
    if (c.exitCode == 0) {
        EXPECT_TRUE(run.standardError.isEmpty());
    }
    const QByteArray output = readFile(folder.path(QStringLiteral("out.xml")));
    // A row with an output looks for a fragment such as ">3dp<", so the declaration and the
    // indentation do not matter here; the brackets keep 3dp from matching 13dp.
    if (c.output == nullptr)
        EXPECT_TRUE(output.isEmpty()) << output.toStdString();
    else
        EXPECT_TRUE(output.contains(c.output)) << output.toStdString();
}

// The first three rows convert: 1.5 times 2 is 3, 1.5 times 3 is 4.5 and goes to the even 4, and
// 1.5 times -2 is -3. They also show that blanks around the factor and the output path are dropped
// and that "-2" after -f is taken as its value, not as an option. The fourth row has the same
// input fail under the C locale, where the comma is no decimal symbol.
INSTANTIATE_TEST_SUITE_P(
    ExitStatus, Cli,
    testing::Values(
        CliCase{{"--decimal-separator", ",", "-f", "2", "-o", "OUT", "IN"}, "C", 0, "", ">3dp<"},
        CliCase{{"--factor= 3 ", "--output=OUT", "IN"}, "de_DE.UTF-8", 0, "", ">4dp<"},
        CliCase{{"-f", "-2", "-o", " OUT\t", "IN"}, "de_DE.UTF-8", 0, "", ">-3dp<"},
        CliCase{{"-f", "2", "-o", "OUT", "IN"}, "C", 1, "dimenscale-cli: IN:1: dimen \"a\": '1,5' is not a valid floating point value\n",
                nullptr},
        CliCase{{"-f", "2", "-o", "OUT", " "}, "C", 1, "dimenscale-cli: FileName cannot be blank\n", nullptr},
        CliCase{{"-f", "2", "-o", "", "IN"}, "de_DE.UTF-8", 1,
                "dimenscale-cli: Cannot save to \"\": no file name was given\n", nullptr},
        CliCase{{"-o", "OUT", "IN"}, "C", 2, "dimenscale-cli: no factor given", nullptr},
        CliCase{{"-f", "2", "IN"}, "C", 2, "dimenscale-cli: no output file given", nullptr},
        CliCase{{"-f", "2", "-o", "OUT"}, "C", 2, "dimenscale-cli: give exactly one INPUT file", nullptr},
        CliCase{{"-f", "2", "-o", "OUT", "IN", "IN"}, "C", 2, "dimenscale-cli: give exactly one INPUT file", nullptr},
        CliCase{{"--decimal-separator", "ab", "-f", "2", "-o", "OUT", "IN"}, "C", 2,
                "dimenscale-cli: the decimal separator must be one character", nullptr},
        CliCase{{"--frobnicate", "-f", "2", "-o", "OUT", "IN"}, "C", 2, "dimenscale-cli: Unknown option", nullptr},
        CliCase{{"--help"}, "C", 0, "", nullptr}));

// The dash is given with blanks around it, so it has to be recognised after trimming. The text is
// compared whole, which shows that nothing but the document is printed.
TEST(Cli, AnOutputOfADashIsStandardOutput)
{
    TestFolder folder;
    const QString input = folder.write(QStringLiteral("in.xml"), "<resources><dimen name='a'>3dp</dimen></resources>");
    const CliRun run = runCli({QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-o"), QStringLiteral(" - "), input});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardOutput.toStdString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                "<resources>\n    <dimen name=\"a\">6dp</dimen>\n</resources>\n");
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("in.xml")});
}

// Under a locale with a decimal comma, Android's files need the option.
TEST(Cli, AValueReadOnlyWithAPointGetsAHint)
{
    TestFolder folder;
    const QString input = folder.write(QStringLiteral("in.xml"), "<resources>\n<dimen name='a'>0.5dp</dimen>\n</resources>");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    const CliRun run = runCli({QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-o"), folder.path(QStringLiteral("o")), input}, {},
                              environment);
    // Success means that the child took the point as its decimal symbol, so the situation under
    // test did not arise and the message cannot be checked.
    if (run.exitCode == 0)
        GTEST_SKIP() << "the decimal symbol is not a comma here: the de_DE.UTF-8 locale is not installed, or on Windows the "
                        "regional settings say otherwise";
    // The 2 after the path is the line of the dimen element, which the input puts on its second
    // line for this purpose.
    EXPECT_EQ(run.standardError, QStringLiteral("dimenscale-cli: %1:2: dimen \"a\": '0.5' is not a valid floating point value (Android's "
                                                "files use \".\" as decimal separator: --decimal-separator . reads them)\n")
                                     .arg(input));
}

// A message quotes the file, whose control characters would reach the terminal.
TEST(Cli, ControlCharactersOfAMessageAreEscaped)
{
    // The bytes c2 9b are one character in UTF-8, U+009B, so they come out as the single escape
    // \x9b. The line breaks of the message itself are not escaped.
    TestFolder folder;
    const QString input = folder.write(QStringLiteral("in.xml"), "<r>\n<d>\x1b]0;owned\x07\xc2\x9b</x></r>");
    const CliRun run = runCli({QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-o"), folder.path(QStringLiteral("o")), input});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardError.toStdString(), "dimenscale-cli: PCDATA invalid Char value 27\nLine: 2\n"
                                               "<d>\\x1b]0;owned\\x07\\x9b</x></r>\n");
}

#ifndef _WIN32
// A pipe (a FIFO, /dev/stdin) is read once: a file that is not well-formed
// gets the parser's message alone, no warning of a library about a pipe
// that cannot be read again.
TEST(Cli, APipeThatIsNotXmlGetsTheMessageAlone)
{
    TestFolder folder;
    const QString fifo = folder.path(QStringLiteral("in.xml"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for writing waits until someone opens it for reading. The reader is the
    // child, and runCli() returns only when that has ended, so the writing needs a thread of its
    // own.
    std::future<void> writer = std::async(std::launch::async, [&] {
        QFile file(fifo);
        if (file.open(QIODevice::WriteOnly))
            file.write("<resources>\n<dimen name='a'>3dp</dimen>\n");
    });
    const CliRun run = runCli({QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-o"), folder.path(QStringLiteral("o")), fifo});
    writer.get();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardError.toStdString(), "dimenscale-cli: Premature end of data in tag resources line 1\nLine: 3\n\n");
}
#endif

} // namespace
