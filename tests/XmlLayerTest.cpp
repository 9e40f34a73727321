/*
 * Drives the XML layer through real files: inputs are written to a TestFolder, loaded, and the
 * resulting values, bytes or failure messages compared with exact expectations. Most documents
 * take one path: load a source, move its root into a fresh output with takeDocumentElement, then
 * save or serialise that output. The child-by-child rewrite is judged against the bytes of that
 * path, so the two must change together. The save tests then look at the disk: what the target
 * holds, which names the folder lists and which indices were reported as replaced. Failure texts
 * are compared word for word, so rewording a message means changing it here too.
 */
#include "base/Failure.h"
#ifndef _WIN32
#include "tests/CliProcess.h"
#include "tests/FileLimits.h"
#endif
#include "tests/TestFiles.h"
#include "xml/FileSave.h"
#include "xml/XmlDocument.h"
#include "xml/XmlStream.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileInfo>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <future>
#include <optional>

using namespace std::string_literals;

namespace {

// The outcome of reading one value: its text, "(none)" or the failure's message.
std::string firstValueOf(const QByteArray &document)
{
    TestFolder folder;
    // Loading stands outside the try block: a document that does not parse throws out of the
    // helper and fails the test, instead of having its message compared as if it were a value.
    xml::Document loaded = xml::Document::loadFromFile(folder.write(QStringLiteral("in.xml"), document));
    try {
        // A root without children makes at(0) throw std::out_of_range, so every case needs at
        // least one node right below the root.
        const std::optional<QString> value = loaded.documentElement().childNodes().at(0).value();
        return value ? value->toStdString() : "(none)";
    } catch (const Failure &failure) {
        return failure.message().toStdString();
    }
}

// Both members point to string literals, which live as long as the program. The document becomes a
// QByteArray by its terminating NUL, so a case here cannot hold a NUL byte; LoadFailure keeps
// lengths for that.
struct ValueCase {
    const char *document;
    const char *expected;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be shown as raw bytes of two pointers.
void PrintTo(const ValueCase &c, std::ostream *out) { *out << c.document; }

class NodeValues : public testing::TestWithParam<ValueCase> {};

TEST_P(NodeValues, FollowTheKindOfNode)
{
    // One side is a std::string, so the characters are compared and not the two addresses.
    EXPECT_EQ(firstValueOf(GetParam().document), GetParam().expected);
}

// Blanks around plain text are cut, "\n     16dp\t\n  " giving "16dp", while those inside CDATA
// are kept: " 16dp " stays as it is. Empty or blank content gives no value. Two sections, a child
// element or a comment make an element fail, and the message uses the qualified name, as in "a:d".
// When the root's first child is itself text, a comment or a processing instruction, its own text
// is the value; an entity reference has none and is not expanded.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NodeValues,
    testing::Values(
        ValueCase{"<r><d>16dp</d></r>", "16dp"},
        ValueCase{"<r>\n  <d name='a'>\n     16dp\t\n  </d>\n</r>", "16dp"},
        ValueCase{"<r><d>&#49;6&amp;p</d></r>", "16&p"},
        ValueCase{"<r><d><![CDATA[ 16dp ]]></d></r>", " 16dp "},
        ValueCase{"<r><d>  <![CDATA[16dp]]>\n</d></r>", "16dp"},
        ValueCase{"<r><d/></r>", "(none)"},
        ValueCase{"<r><d>  \n </d></r>", "(none)"},
        ValueCase{"<r><d><![CDATA[]]></d></r>", "(none)"},
        ValueCase{"<r><d><![CDATA[1]]><![CDATA[6dp]]></d></r>", "Element \"d\" does not contain a single text node"},
        ValueCase{"<r><d><e>1dp</e></d></r>", "Element \"d\" does not contain a single text node"},
        ValueCase{"<r><d>1<!-- c -->dp</d></r>", "Element \"d\" does not contain a single text node"},
        ValueCase{"<r><d><!-- c --></d></r>", "Element \"d\" does not contain a single text node"},
        ValueCase{"<r xmlns:a='urn:a'><a:d><e/></a:d></r>", "Element \"a:d\" does not contain a single text node"},
        ValueCase{"<r>16dp<d/></r>", "16dp"},
        ValueCase{"<r><!--16dp--></r>", "16dp"},
        ValueCase{"<r><?target 16dp?></r>", "16dp"},
        ValueCase{"<!DOCTYPE r [<!ENTITY e '16dp'>]><r>&e;</r>", "(none)"},
        // a validity error in the document type does not stop a parser that does not validate
        ValueCase{"<!DOCTYPE r [<!ATTLIST d a IDREF '34'>]><r><d>5dp</d></r>", "5dp"}));

// Inside a child element two sections are a failure, but right below the root each is a node with
// a value of its own. Merging them into "16dp" would change both results.
TEST(XmlLayer, AdjacentCDataSectionsStayTwoChildren)
{
    TestFolder folder;
    xml::Document loaded = xml::Document::loadFromFile(
        folder.write(QStringLiteral("in.xml"), "<r><![CDATA[1]]><![CDATA[6dp]]></r>"));
    std::vector<xml::Node> children = loaded.documentElement().childNodes();
    // ASSERT ends the test here when the count is wrong; indexing a shorter vector below would be
    // undefined behaviour.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].value(), QStringLiteral("1"));
    EXPECT_EQ(children[1].value(), QStringLiteral("6dp"));
}

// Blanks appear here in several shapes: line feeds with indentation, two spaces between d and x, a
// CR LF before the end tag, and a lone line break inside y.
TEST(XmlLayer, BlankLayoutTextIsDroppedAtEveryDepth)
{
    TestFolder folder;
    xml::Document loaded = xml::Document::loadFromFile(folder.write(
        QStringLiteral("in.xml"), "<r>\n  <!-- c -->\n  <d>1dp</d>  <x>\n    <y>\n    </y>\n  </x>\r\n</r>\n"));
    const std::vector<xml::Node> children = loaded.documentElement().childNodes();
    // The comment, d and x remain. With the blank runs kept as text nodes the indices used below
    // would all shift.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_TRUE(children[0].isCommentOrProcessingInstruction());
    EXPECT_EQ(children[1].name(), QStringLiteral("d"));
    // x keeps y alone, and y, which held just a line feed and blanks, ends up with no children at
    // all instead of one blank text node.
    EXPECT_EQ(children[2].childNodes().size(), 1u);
    EXPECT_TRUE(children[2].childNodes()[0].childNodes().empty());
}

// Written values keep their node, the output holds only the root element
// (nothing that stood outside it), and the file is laid out as Android Studio
// lays out resource files.
TEST(XmlLayer, SavesTheMovedRootAsIndentedUtf8)
{
    TestFolder folder;
    // The byte \xe9 is é in the declared ISO-8859-1 but is not valid UTF-8 by itself, so the file
    // loads only if the declaration is obeyed.
    xml::Document source = xml::Document::loadFromFile(folder.write(
        QStringLiteral("in.xml"), "<?xml version='1.0' encoding='ISO-8859-1'?>\n<!-- licence -->\n<?style x?>\n"
                                  "<resources xmlns:tools='urn:t'><!-- margins \xe9 -->\n<dimen name='a' tools:i='x'>\n"
                                  "1dp</dimen><dimen name='b'><![CDATA[2dp]]></dimen><dimen name='c'/></resources>"));
    {
        // The children are the comment at 0 and the dimens a, b and c at 1 to 3. The inner block
        // ends the life of these nodes before the root is moved to another document.
        std::vector<xml::Node> children = source.documentElement().childNodes();
        // The result is dropped on purpose: each value is read and then set on the same node, so a
        // set that follows a read is what gets checked.
        children[1].value();
        children[1].setValue(QStringLiteral("10dp"));
        children[2].value();
        children[2].setValue(QStringLiteral("20dp"));
        // c is empty, so it has no value; it must still be saved as an empty tag below, which
        // would show any text node that reading had added.
        EXPECT_EQ(children[3].value(), std::nullopt); // reading changes nothing
    }
    xml::Document output;
    output.takeDocumentElement(source);
    const QString saved = folder.path(QStringLiteral("out.xml"));
    output.saveToFile(saved);

    // a held "\n1dp" and now holds exactly "10dp", with the line break gone, while b stays a CDATA
    // section around its new value. The é of one byte comes out as the two bytes \xc3\xa9, and the
    // attributes, single-quoted in the input, are in double quotes.
    EXPECT_EQ(readFile(saved).toStdString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                             "<resources xmlns:tools=\"urn:t\">\n"
                                             "    <!-- margins \xc3\xa9 -->\n"
                                             "    <dimen name=\"a\" tools:i=\"x\">10dp</dimen>\n"
                                             "    <dimen name=\"b\"><![CDATA[20dp]]></dimen>\n"
                                             "    <dimen name=\"c\"/>\n"
                                             "</resources>\n");
}

// When streams is false, rewriteChildren must throw WholeDocumentNeeded; when true, it must finish
// and match the other path byte for byte.
struct ChildByChildCase {
    const char *name;
    const char *input;
    bool streams; // false: only the whole document saves it alike
};

void PrintTo(const ChildByChildCase &c, std::ostream *out) { *out << c.name; }

class ChildByChild : public testing::TestWithParam<ChildByChildCase> {};

// What the whole document writes, or the failure's message.
std::string wholeDocumentBytes(const QString &path)
{
    // Loading and serialising share one try block, so a failure at either step comes back as text.
    // That lets callers compare two outcomes as plain strings, whether they are bytes or messages.
    try {
        xml::Document source = xml::Document::loadFromFile(path);
        xml::Document output;
        output.takeDocumentElement(source);
        return output.toBytes().toStdString();
    } catch (const Failure &failure) {
        return failure.message().toStdString();
    }
}

// The file taken one child of the root at a time gives the bytes of the whole
// document, or says that it cannot; each child is visited once, in order.
TEST_P(ChildByChild, WritesTheBytesOfTheWholeDocument)
{
    TestFolder folder;
    const QString path = folder.write(QStringLiteral("in.xml"), GetParam().input);
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    std::vector<std::string> visited;
    try {
        // The callback only records what it was given and changes nothing, so any difference in
        // the output comes from the rewriting itself. Comments and processing instructions are
        // noted as "#other", which keeps their number and place in the comparison.
        xml::rewriteChildren(path, output, [&](xml::Node child) {
            visited.push_back(child.isElement() ? child.name().toStdString() : "#other");
        });
    } catch (const xml::WholeDocumentNeeded &) {
        // What was already written to the device is not looked at in this case. A failure of any
        // other kind is not caught and fails the test.
        EXPECT_FALSE(GetParam().streams);
        return;
    }
    // Reaching this line means that the rewrite ran to its end, which is wrong for a case that
    // needs the whole document.
    EXPECT_TRUE(GetParam().streams);
    EXPECT_EQ(output.data().toStdString(), wholeDocumentBytes(path));
    // The file is loaded a second time because wholeDocumentBytes hands back only bytes. Comparing
    // the two lists catches a child that is skipped, repeated or out of order, even where the
    // bytes would agree.
    xml::Document whole = xml::Document::loadFromFile(path);
    std::vector<std::string> children;
    for (const xml::Node &child : whole.documentElement().childNodes())
        children.push_back(child.isElement() ? child.name().toStdString() : "#other");
    EXPECT_EQ(visited, children);
}

// A document type alone does not prevent streaming, since it is left out of the output when
// nothing refers to it. The cases that need the whole document have an entity reference in the
// root's attribute or below it, text or CDATA right in the root, or an XHTML document type; the
// last is refused though its root holds only elements. Text and CDATA deeper down stream well, as
// the mixed content case shows.
INSTANTIATE_TEST_SUITE_P(
    Documents, ChildByChild,
    testing::Values(
        ChildByChildCase{"Android Studio's template",
                         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!-- licence -->\r\n<resources>\r\n"
                         "    <!-- Default screen margins -->\r\n    <dimen name=\"a\">16dp</dimen>\r\n</resources>\r\n",
                         true},
        ChildByChildCase{"no declaration, an empty element and a processing instruction",
                         "<resources><dimen name='a'/><?tool keep?><dimen name='b'>1dp</dimen></resources>", true},
        ChildByChildCase{"version 1.1, standalone", "<?xml version='1.1' standalone='yes'?><r><d>1</d></r>", true},
        ChildByChildCase{"standalone no, an encoding beyond UTF-8",
                         "<?xml version='1.0' encoding='ISO-8859-1' standalone='no'?><r a='\xe9'><d b='\xe9'>\xe9</d></r>", true},
        ChildByChildCase{"characters beyond ASCII and escapes in attributes and text",
                         "<r n='\xe4\xb8\xad'><d name='a&amp;b&#10;&#9;&quot;&lt;' x=\"'\">&lt;&amp;&gt;\xc3\xa9&#13;</d></r>", true},
        ChildByChildCase{"namespaces and a prefixed root",
                         "<x:r xmlns:x='urn:x' xmlns:tools='urn:t' tools:ignore='all'><x:d tools:i='y'>1</x:d><d xmlns='urn:d'/></x:r>",
                         true},
        ChildByChildCase{"items, mixed content and CDATA",
                         "<r><plurals name='p'><item quantity='one'>1dp</item>\n<item quantity='other'>2dp</item></plurals>"
                         "<string name='s'>a <b>bold</b> c</string><d><![CDATA[1]]><![CDATA[]]>]]&gt;</d></r>",
                         true},
        ChildByChildCase{"nesting deeper than the indentation goes",
                         "<r><a1><a2><a3><a4><a5><a6><a7><a8><a9><a10><a11><a12><a13><a14><a15><a16><a17><a18/>"
                         "</a17></a16></a15></a14></a13></a12></a11></a10></a9></a8></a7></a6></a5></a4></a3></a2></a1></r>",
                         true},
        ChildByChildCase{"an empty root, comments around it", "<!-- a --><resources/><!-- b -->", true},
        ChildByChildCase{"a root of blanks and comments", "<resources>\n  <!-- only -->\n  \n</resources>", true},
        ChildByChildCase{"a document type without references",
                         "<!DOCTYPE r [<!ENTITY e '16dp'>]><r><d>1</d></r>", true},
        ChildByChildCase{"an entity reference below the root",
                         "<!DOCTYPE r [<!ENTITY e '16dp'>]><r><d>&e;</d></r>", false},
        ChildByChildCase{"an entity reference in the root's attribute",
                         "<!DOCTYPE r [<!ENTITY e 'x'>]><r a='&e;'><d>1</d></r>", false},
        ChildByChildCase{"text right in the root", "<r><d>1</d> 2dp </r>", false},
        ChildByChildCase{"CDATA right in the root", "<r><![CDATA[1]]><d>1</d></r>", false},
        ChildByChildCase{"an XHTML document type",
                         "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"><html><br/><p></p></html>",
                         false}));

// The rest of a file is read after a child fails: a file that is not XML
// fails as such, as it does when loaded whole; otherwise the child's failure stands.
TEST(XmlLayer, ChildByChildAFileThatIsNotXmlFailsAsSuch)
{
    TestFolder folder;
    // The child's failure, or the file's, and what loading the file whole says.
    const auto failures = [&](const char *content) {
        // Each call overwrites the same in.xml, and both readings of it are finished before the
        // next call.
        const QString path = folder.write(QStringLiteral("in.xml"), content);
        QBuffer output;
        output.open(QIODevice::WriteOnly);
        std::string failure = "no failure";
        try {
            // The callback throws at the first child, so everything after that child can only be
            // reported if the parser reads on despite the exception.
            xml::rewriteChildren(path, output, [](xml::Node) { throw Failure(QStringLiteral("the child fails")); });
        } catch (const Failure &thrown) {
            failure = thrown.message().toStdString();
        }
        // The second half is a message for a broken file but the full output for a good one, so
        // the two halves are comparable only for broken input.
        return std::pair(failure, wholeDocumentBytes(path));
    };
    // This file is well formed to its end, so nothing overrides what the callback threw.
    EXPECT_EQ(failures("<r><d>1</d><d>2</d></r>").first, "the child fails");
    // In each of these the first d is complete and the error comes later: a stray "<" after the
    // root, a wrong end tag on the second d, and a root that is not closed. The callback can thus
    // fail before the parser reaches the error.
    for (const char *notXml : {"<r><d>1</d><d>2</d></r><", "<r><d>1</d>\n<d>2</e></r>", "<r><d>1</d><d>2</d>"}) {
        const auto [streamed, whole] = failures(notXml);
        EXPECT_EQ(streamed, whole);
    }
}

// The saved text leaves out the XML declaration, which the test puts in front since it is the same
// for every case.
struct DocumentTypeCase {
    const char *input;
    const char *saved;
};

void PrintTo(const DocumentTypeCase &c, std::ostream *out) { *out << c.input; }

class DocumentType : public testing::TestWithParam<DocumentTypeCase> {};

// Only the root travels, unless an entity reference below it needs the
// document type that declares it; the saved file always loads again.
TEST_P(DocumentType, TravelsOnlyWhenAnEntityReferenceNeedsIt)
{
    TestFolder folder;
    xml::Document source = xml::Document::loadFromFile(folder.write(QStringLiteral("in.xml"), GetParam().input));
    xml::Document output;
    output.takeDocumentElement(source);
    // Assigning an empty document lets go of the old source before anything is saved. The output
    // must therefore own all it writes, the declarations of its entities included.
    source = xml::Document();
    const QString saved = folder.path(QStringLiteral("out.xml"));
    output.saveToFile(saved);
    EXPECT_EQ(readFile(saved).toStdString(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + GetParam().saved);
    // Loading the result again shows that a kept reference still has its declaration; the
    // comparison of bytes alone would not tell whether the parser accepts them.
    EXPECT_NO_THROW(xml::Document::loadFromFile(saved));
}

// The first root mixes a reference with an element, so it stays on one line: indentation would add
// text to it. In the second only an attribute has the reference, and the children are indented as
// usual. The third has just predefined and character references, which need no declaration: &#98;
// becomes "b", &#49; becomes "1", and the document type stays behind together with the comment
// before the root.
INSTANTIATE_TEST_SUITE_P(
    EntityReferences, DocumentType,
    testing::Values(
        DocumentTypeCase{"<!DOCTYPE r [<!ENTITY e '16dp'>]>\n<r>&e;<d>&e;</d></r>",
                         "<!DOCTYPE r [\n<!ENTITY e \"16dp\">\n]>\n<r>&e;<d>&e;</d></r>\n"},
        DocumentTypeCase{"<!DOCTYPE r [<!ENTITY n 'margin'>]><r><d name='&n;'>16dp</d></r>",
                         "<!DOCTYPE r [\n<!ENTITY n \"margin\">\n]>\n<r>\n    <d name=\"&n;\">16dp</d>\n</r>\n"},
        DocumentTypeCase{"<!DOCTYPE r [<!ENTITY n 'margin'>]><!-- c --><r><d name='a&amp;&#98;'>&lt;&#49;</d></r>",
                         "<r>\n    <d name=\"a&amp;b\">&lt;1</d>\n</r>\n"}));

// Both members carry their length, so inputs and messages may contain NUL bytes; the cases build
// those from std::string literals with the s suffix.
struct LoadFailure {
    QByteArray content;
    std::string expected;
};

// Prints the reason up to the first CR. The content would be a poor label, since one case is over
// ten million bytes long. Without a CR, find gives npos and substr returns the whole text.
void PrintTo(const LoadFailure &c, std::ostream *out) { *out << c.expected.substr(0, c.expected.find('\r')); }

class LoadFailures : public testing::TestWithParam<LoadFailure> {};

// The parser's reason, CR LF, "Line: " and its number, CR LF, and the first
// 40 UTF-16 code units of that line as the parser decoded it.
TEST_P(LoadFailures, NameTheReasonTheLineAndItsText)
{
    TestFolder folder;
    const QString path = folder.write(QStringLiteral("in.xml"), GetParam().content);
    try {
        xml::Document::loadFromFile(path);
        // FAIL returns from the test at once, so a document that loads without complaint is
        // reported once and nothing more is compared.
        FAIL() << "loaded";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message().toStdString(), GetParam().expected);
    }
}

QByteArray utf16WithBom(const QString &text)
{
    // These two bytes are the byte order mark of little-endian UTF-16, so the low byte of each
    // unit must come first below.
    QByteArray bytes("\xff\xfe");
    for (QChar c : text) {
        // For U+5BBD this appends bd and then 5b, for "<" it appends 3c and then 00. A character
        // beyond the first plane arrives as two surrogate units, each written the same way.
        bytes.append(static_cast<char>(c.unicode() & 0xff));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    ParseErrors, LoadFailures,
    testing::Values(
        LoadFailure{"<r>\n  <d>1dp</e>\n</r>\n",
                    "Opening and ending tag mismatch: d line 2 and e\r\nLine: 2\r\n  <d>1dp</e>"},
        LoadFailure{"<r>\r\n<d name='\xe5\xae\xbd\xe5\xba\xa6\xe5\xae\xbd\xe5\xba\xa6'>1dp</d><d>2dp</d><d>3dp</d><d>4dp</d>\r\n"
                    "<d>5dp</x></r>",
                    "Opening and ending tag mismatch: d line 3 and x\r\nLine: 3\r\n<d>5dp</x></r>"},
        LoadFailure{"<r><d name='\xe5\xae\xbd\xe5\xba\xa6\xe5\xae\xbd\xe5\xba\xa6'>1dp</d><d>2dp</d><d>3dp</d><d>4dp</d>",
                    "Premature end of data in tag r line 1\r\nLine: 1\r\n<r><d name='\xe5\xae\xbd\xe5\xba\xa6\xe5\xae\xbd\xe5\xba\xa6'>1dp</d><d>2dp</d><d>3d"},
        LoadFailure{utf16WithBom(QStringLiteral("<r>\n<d>1dp</d>\n<d>2dp</x>\n</r>")).append('\0'),
                    "Opening and ending tag mismatch: d line 3 and x\r\nLine: 3\r\n<d>2dp</x>"},
        // the line is read again from the file: libxml2 no longer holds the start of a long one
        LoadFailure{"<r>\n" + QByteArray("<d>1dp</d>").repeated(150) + "<d>2dp</x>\n</r>\n",
                    "Opening and ending tag mismatch: d line 2 and x\r\nLine: 2\r\n<d>1dp</d><d>1dp</d><d>1dp</d><d>1dp</d>"},
        LoadFailure{"<?xml version='1.0' encoding='ISO-8859-1'?>\n<r>\n" + QByteArray("<d>\xe9" "dp</d>").repeated(150) +
                        "<d>2dp</x>\n</r>\n",
                    "Opening and ending tag mismatch: d line 3 and x\r\nLine: 3\r\n<d>\xc3\xa9" "dp</d><d>\xc3\xa9" "dp</d><d>\xc3\xa9" "dp</d><d>\xc3\xa9" "dp</d>"},
        LoadFailure{utf16WithBom(QStringLiteral("<r>\r\n") + QStringLiteral("<d>\u5bbddp</d>").repeated(150) +
                                 QStringLiteral("<d>2dp</x>\r\n</r>")),
                    "Opening and ending tag mismatch: d line 2 and x\r\nLine: 2\r\n<d>\xe5\xae\xbd" "dp</d><d>\xe5\xae\xbd" "dp</d><d>\xe5\xae\xbd" "dp</d><d>\xe5\xae\xbd" "dp</d>"},
        // lone carriage returns end lines too; libxml2 itself counts line feeds only
        LoadFailure{"<r>\r<d>1dp</d>\r<d>2dp</x>\r</r>",
                    "Opening and ending tag mismatch: d line 1 and x\r\nLine: 3\r\n<d>2dp</x>"},
        // libxml2 takes a NUL for the end of the file after the root element
        LoadFailure{QByteArray::fromStdString("<r><d>1dp</d></r>\n\0<garbage &&&"s),
                    "Char 0x0 out of allowed range\r\nLine: 2\r\n\0<garbage &&&"s},
        LoadFailure{QByteArray::fromStdString("<r><d>1\0dp</d></r>"s), "Char 0x0 out of allowed range\r\nLine: 1\r\n<r><d>1\0dp</d></r>"s},
        // the size limit of a text node is reported as such
        LoadFailure{"<r><d>" + QByteArray(10'000'001, 'x') + "</d></r>",
                    "xmlSAX2Characters: huge text node\r\nLine: 1\r\n<r><d>" + std::string(34, 'x')},
        LoadFailure{"<r tools:ignore='x'/>",
                    "Namespace prefix tools for ignore on r is not defined\r\nLine: 1\r\n<r tools:ignore='x'/>"},
        LoadFailure{"", "Document is empty\r\nLine: 1\r\n"}));

TEST(XmlLayer, LoadFailuresOfTheFileItselfNameThePath)
{
    TestFolder folder;
    const QString missing = folder.path(QStringLiteral("missing.xml"));
    // An empty name is refused with a message of its own, without a path. The last case passes the
    // test folder itself, which exists but cannot be read as a file.
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("FileName cannot be blank")},
        {missing, QStringLiteral("Cannot open \"%1\": %2").arg(missing, noSuchFile)},
        {folder.path(QString()), QStringLiteral("Cannot open \"%1\": it is a folder").arg(folder.path(QString()))},
    };
    for (const auto &[path, expected] : cases) {
        try {
            xml::Document::loadFromFile(path);
            // ADD_FAILURE records the problem and goes on, where FAIL would leave the remaining
            // cases untried.
            ADD_FAILURE() << "loaded " << path.toStdString();
        } catch (const Failure &failure) {
            EXPECT_EQ(failure.message(), expected);
        }
    }
}

xml::Document smallDocument(const TestFolder &folder)
{
    // This leaves in.xml behind in the caller's folder. The source is destroyed on return, which
    // the result survives because the root was moved into it.
    xml::Document source = xml::Document::loadFromFile(folder.write(QStringLiteral("in.xml"), "<r><d>1dp</d></r>"));
    xml::Document output;
    output.takeDocumentElement(source);
    return output;
}

TEST(XmlLayer, SaveFailuresNameThePathAndTheReason)
{
    TestFolder folder;
    const xml::Document output = smallDocument(folder);
    const QString noFolder = folder.path(QStringLiteral("missing/out.xml"));
    const QString aFolder = folder.path(QStringLiteral("sub"));
    // The folder is really created, so this target exists and is of the wrong kind; "missing" is
    // not created, so there the parent is absent.
    QDir().mkpath(aFolder);
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("Cannot save to \"\": no file name was given")},
        {noFolder, QStringLiteral("Cannot save to \"%1\": %2").arg(noFolder, noSuchFolder)},
        {aFolder, QStringLiteral("Cannot save to \"%1\": %2").arg(aFolder, savingToAFolder)},
    };
    // One constant document serves every case, so a failed save must not keep the next one from
    // giving its own message.
    for (const auto &[path, expected] : cases) {
        try {
            output.saveToFile(path);
            ADD_FAILURE() << "saved to " << path.toStdString();
        } catch (const Failure &failure) {
            EXPECT_EQ(failure.message(), expected);
        }
    }
}

// Keeps the files this process writes below a size, the way a full disk would stop them.
xml::Document documentOfEntries(const TestFolder &folder, int entries)
{
    // An entry takes 27 bytes here and 32 once saved: four blanks, the same 27 characters with
    // double quotes, and a line feed. The file in.xml stays in the folder, and callers count on
    // finding it there.
    QByteArray content = "<r>";
    for (int i = 0; i < entries; ++i)
        content += "<dimen name='d'>1dp</dimen>";
    content += "</r>";
    xml::Document source = xml::Document::loadFromFile(folder.write(QStringLiteral("in.xml"), content));
    xml::Document output;
    output.takeDocumentElement(source);
    return output;
}

// The distance is counted from the end of the output, so 1 stops the save at its very last byte
// and a large number stops it early.
struct SizeLimit {
    int entries;
    qint64 belowSize; // the limit is this many bytes below the size of the output
};

void PrintTo(const SizeLimit &c, std::ostream *out) { *out << c.entries << " entries, " << c.belowSize << " bytes short"; }

class FullDisk : public testing::TestWithParam<SizeLimit> {};

// A limit on the file size stops the writes as a full disk would, in the
// middle or only at the last few bytes, of a small or a large file; the
// input itself may be the target.
TEST_P(FullDisk, AFailingSaveLeavesTheTargetAsItWasAndNoTemporaryFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file-size limit of a process";
#else
    TestFolder folder;
    const xml::Document output = documentOfEntries(folder, GetParam().entries);
    const QString input = folder.path(QStringLiteral("in.xml"));
    const QString target = folder.write(QStringLiteral("out.xml"), "the old file");
    const QString probe = folder.path(QStringLiteral("probe.xml"));
    // A first save without a limit tells the exact size of the output, so the cases need not know
    // it. The probe is deleted again because the folder listings below expect just two names.
    output.saveToFile(probe);
    const qint64 size = QFileInfo(probe).size();
    QFile::remove(probe);

    for (const QString &path : {target, input}) {
        // The content is taken before each attempt, as the two paths hold different bytes: the
        // short old text and the document that was loaded.
        const QByteArray before = readFile(path);
        try {
            // The limit belongs to the try block, so it is destroyed before the handler and the
            // checks after it run. For one entry and 60 bytes short it is 80 - 60 = 20 bytes,
            // which ends inside the XML declaration.
            const FileSizeLimit limit(size - GetParam().belowSize);
            output.saveToFile(path);
            ADD_FAILURE() << "saved";
        } catch (const Failure &failure) {
            EXPECT_EQ(failure.message(), QStringLiteral("Cannot save to \"%1\": File too large").arg(path));
        }
        EXPECT_EQ(readFile(path), before);
        // The exact listing shows a leftover of any name, not only one that follows the pattern of
        // the temporary files.
        EXPECT_EQ(folder.entries(), QStringList({QStringLiteral("in.xml"), QStringLiteral("out.xml")}));
    }
#endif
}

// A saved file has 48 bytes plus 32 for each entry: 80, 4848 and 640048 bytes. The limits thus run
// from 20 bytes to 640047, so the write may fail in the first bytes, part of the way through, or
// when only the last byte is left.
INSTANTIATE_TEST_SUITE_P(XmlLayer, FullDisk,
                         testing::Values(SizeLimit{1, 1}, SizeLimit{1, 60}, SizeLimit{150, 1}, SizeLimit{150, 4500},
                                         SizeLimit{20000, 1}, SizeLimit{20000, 300000}));

#ifdef _WIN32
// Windows' devices are in every folder under any extension; a file that
// another program holds open is left as it is, with no temporary file.
TEST(XmlLayer, WindowsDevicesAndFilesHeldOpen)
{
    TestFolder folder;
    const xml::Document output = documentOfEntries(folder, 2);
    // The name is tried bare, with an extension, and inside a folder in mixed case. Nothing is
    // caught, so a save that fails for any of them fails the test.
    for (const QString &device : {QStringLiteral("NUL"), QStringLiteral("nul.xml"), folder.path(QStringLiteral("Nul"))})
        output.saveToFile(device);
    // Neither a regular file of the device's name nor a temporary file may appear beside in.xml.
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("in.xml")});

    const QString held = folder.write(QStringLiteral("held.xml"), "old");
    QFile holder(held);
    // If the file could not be opened, nothing would hold it and the save below would be expected
    // to succeed, so the test stops here.
    ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
    try {
        output.saveToFile(held);
        ADD_FAILURE() << "replaced a file held open";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("Cannot save to \"%1\": another program holds it open, or it is read-only; it was "
                                                    "left as it was").arg(held));
    }
    holder.close();
    EXPECT_EQ(readFile(held), QByteArray("old"));
    EXPECT_EQ(folder.entries(), QStringList({QStringLiteral("held.xml"), QStringLiteral("in.xml")}));
}

#else
// A FIFO or a device is written as it is, never replaced by a regular file;
// a symbolic link stays and its target is replaced.
TEST(XmlLayer, SpecialTargetsAreWrittenInPlace)
{
    TestFolder folder;
    const xml::Document output = documentOfEntries(folder, 2);
    // Equal bytes are expected from the FIFO and through the link: how the target is written must
    // not affect what is written.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n"
                                "    <dimen name=\"d\">1dp</dimen>\n    <dimen name=\"d\">1dp</dimen>\n</r>\n";

    output.saveToFile(QStringLiteral("/dev/null"));
    // Run by root, a save that renamed a finished file over its target could replace the device
    // with a regular file. Checking the kind as well as the existence catches that.
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/null")).exists() && !QFileInfo(QStringLiteral("/dev/null")).isFile());
    try {
        // Linux accepts the opening of /dev/full and answers each write with "no space left", so
        // this is a write error on a device that cannot be replaced.
        output.saveToFile(QStringLiteral("/dev/full"));
        ADD_FAILURE() << "saved to /dev/full";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("Cannot save to \"/dev/full\": No space left on device"));
    }

    const QString fifo = folder.path(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for writing waits until someone opens it for reading, so the reader needs a
    // thread of its own, started before the save. With both ends on one thread the test would
    // hang.
    std::future<QByteArray> received = std::async(std::launch::async, [&] { return readFile(fifo); });
    output.saveToFile(fifo);
    // get waits for the reader, which comes to the end of the data only when the writer has closed
    // the FIFO.
    EXPECT_EQ(received.get(), expected);
    EXPECT_FALSE(QFileInfo(fifo).isFile());

    const QString real = folder.write(QStringLiteral("real.xml"), "old");
    const QString link = folder.path(QStringLiteral("link.xml"));
    ASSERT_TRUE(QFile::link(real, link));
    output.saveToFile(link);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Reading the real file by its own name proves that the bytes reached it, and the check before
    // proves that the link was not replaced by them.
    EXPECT_EQ(readFile(real), expected);
}
#endif

// Many files saved together: more than a round of them, one through a link
// and one whose permissions are kept; then a failure of the last, which
// leaves every target of its round as it was.
TEST(XmlLayer, SavedTogetherEveryFileIsWrittenBeforeAnyReplacesItsTarget)
{
    TestFolder folder;
    const QString real = folder.write(QStringLiteral("real.xml"), "old");
#ifndef _WIN32
    ASSERT_TRUE(QFile::link(real, folder.path(QStringLiteral("link.xml"))));
#endif
    const QString kept = folder.write(QStringLiteral("f0.xml"), "old");
    // The mode is 0640. A new file under the usual umask would be readable by others too, so a
    // replacement that did not carry over the permissions would show.
    QFile(kept).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    std::vector<xml::FileToSave> files;
    for (int i = 0; i < 300; ++i)
        files.push_back({folder.path(QStringLiteral("f%1.xml").arg(i)), [i](QIODevice &device) { device.write(QByteArray::number(i)); }});
#ifndef _WIN32
    files.push_back({folder.path(QStringLiteral("link.xml")), [](QIODevice &device) { device.write("through the link"); }});
#endif
    std::vector<size_t> replaced;
    // The callback receives the index of a file in the vector. The size and the order of what it
    // collects are checked below, so each file is expected to be reported, in the order given.
    xml::saveFiles(files, [&](size_t i) { replaced.push_back(i); });
    EXPECT_EQ(replaced.size(), files.size());
    EXPECT_TRUE(std::is_sorted(replaced.begin(), replaced.end()));
    EXPECT_EQ(readFile(folder.path(QStringLiteral("f299.xml"))), "299");
#ifndef _WIN32
    EXPECT_EQ(readFile(real), "through the link");
    EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("link.xml"))).isSymLink());
    // Qt's User bits describe what the current user may do, so they depend on who runs the test;
    // they are masked out and the owner, group and other bits compared.
    EXPECT_EQ(QFile(kept).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
#endif

    const QStringList before = folder.entries();
    // The first file could be saved by itself, but the folder of the second does not exist. The
    // failure must therefore hold back a file that was in order.
    files = {{folder.path(QStringLiteral("f1.xml")), [](QIODevice &device) { device.write("new"); }},
             {folder.path(QStringLiteral("missing/f.xml")), [](QIODevice &device) { device.write("new"); }}};
    replaced.clear();
    EXPECT_THROW(xml::saveFiles(files, [&](size_t i) { replaced.push_back(i); }), Failure);
    // The list was cleared just before, so an empty one means that the callback was not called for
    // the good file either.
    EXPECT_EQ(replaced, std::vector<size_t>());
    // "1" is what the first run wrote to this file; "new" here would mean that it was replaced
    // before the failure was known.
    EXPECT_EQ(readFile(folder.path(QStringLiteral("f1.xml"))), "1");
    EXPECT_EQ(folder.entries(), before);
}

// A save killed after its temporary file got a name leaves it beside the
// target, named so that Android's compilers pass over it; the next save of
// that target removes such files, in any case of the target's name on
// Windows, but never a file of the user's, nor on Windows one held open (as
// a running save holds its own).
TEST(XmlLayer, TheNextSaveRemovesLeftoverTemporaryFiles)
{
    TestFolder folder;
    const xml::Document output = documentOfEntries(folder, 2);
    QDir().mkpath(folder.path(QStringLiteral("values")));
    const QString target = folder.write(QStringLiteral("values/dimens.xml"), "<resources/>");
    // The pattern is a dot, the target's name, a dot, eight hexadecimal digits and the closing
    // ".dimenscale.tmp". Every part must fit before a file is taken for a leftover.
    QStringList leftovers = {QStringLiteral(".dimens.xml.0123abcd.dimenscale.tmp")};
#ifdef _WIN32
    leftovers << QStringLiteral(".Dimens.XML.89EF4567.DIMENSCALE.TMP");
#endif
    for (const QString &name : leftovers)
        folder.write(QStringLiteral("values/") + name, "left");
    // Each name misses the pattern somewhere: no leading dot, a "g" that is no hexadecimal digit,
    // nine digits in place of eight, another target's name, or no "dimenscale" before ".tmp". A
    // looser match in the save would delete one of them.
    QStringList kept = {QStringLiteral("dimens.xml.1234abcd.tmp"),           QStringLiteral(".dimens.xml.0123abcg.dimenscale.tmp"),
                        QStringLiteral(".dimens.xml.0123abcde.dimenscale.tmp"), QStringLiteral("dimens.xml.0123abcd.dimenscale.tmp"),
                        QStringLiteral(".other.xml.0123abcd.dimenscale.tmp"),  QStringLiteral(".dimens.xml.0123abcd.tmp")};
#ifdef _WIN32
    // This one fits the pattern completely and survives only because it is held open below. It has
    // to be the last entry added, since it is fetched again with kept.last().
    kept << QStringLiteral(".dimens.xml.fedcba98.dimenscale.tmp");
#endif
#ifndef _WIN32
    // What a kill leaves is no resource to aapt2, which refuses any other file
    // of a values folder that is not XML.
    folder.write(QStringLiteral("values/") + leftovers.first(), "<resources><dimen name='d'>1dp</dimen></resources>");
    // The compiler runs before the near misses are written: several of those have no leading dot
    // and are not XML, so it would refuse the folder because of them.
    const CliRun compiled = runProgram({"/usr/bin/aapt2", "compile", "-o", QFile::encodeName(folder.path(QStringLiteral("flat.zip"))), "--dir",
                                        QFile::encodeName(folder.path(QString()))});
    EXPECT_EQ(compiled.exitCode, 0) << compiled.standardError.toStdString();
#endif
    for (const QString &name : kept)
        folder.write(QStringLiteral("values/") + name, "someone else's");
#ifdef _WIN32
    // Opening to append leaves the content alone while the handle plays the part of a save that is
    // still running.
    QFile running(folder.path(QStringLiteral("values/") + kept.last()));
    ASSERT_TRUE(running.open(QIODevice::WriteOnly | QIODevice::Append));
#endif

    // Saving the target is what triggers the removal; the leftovers are not touched by the test
    // itself.
    output.saveToFile(target);
#ifdef _WIN32
    running.close();
#endif
    EXPECT_TRUE(readFile(target).contains("<dimen name=\"d\">1dp</dimen>"));
    // Saved together, the files of a folder find their leftovers in one look at it.
    for (const char *leftover : {".a.xml.00000000.dimenscale.tmp", ".b.xml.ffffffff.dimenscale.tmp"})
        folder.write(QStringLiteral("values/") + QString::fromLatin1(leftover), "left");
    xml::saveFiles({{folder.path(QStringLiteral("values/a.xml")), [](QIODevice &device) { device.write("a"); }},
                    {folder.path(QStringLiteral("values/b.xml")), [](QIODevice &device) { device.write("b"); }}},
                   [](size_t) {});
    // Only now are the saved files added to the expected names, after kept.last() has been used.
    // The leftovers are in no list of what may remain, so one that survives fails the comparison.
    kept << QStringLiteral("dimens.xml") << QStringLiteral("a.xml") << QStringLiteral("b.xml");
    // Without QDir::Hidden the names with a leading dot would be missing from the listing on Unix,
    // both those to be kept and any leftover.
    QStringList entries = QDir(folder.path(QStringLiteral("values"))).entryList(QDir::Files | QDir::Hidden);
    // Both lists are sorted the same way because the order of entryList need not be that of
    // QStringList::sort, and only the set of names matters here.
    entries.sort();
    kept.sort();
    EXPECT_EQ(entries, kept);
}

// A file marked read-only is never replaced, on any system and by root
// too: the save stops before anything is written, the other files of a run
// included.
TEST(XmlLayer, AReadOnlyTargetIsRefusedBeforeAnythingIsWritten)
{
    TestFolder folder;
    const QString first = folder.write(QStringLiteral("first.xml"), "first");
    const QString readOnly = folder.write(QStringLiteral("locked.xml"), "locked");
    ASSERT_TRUE(QFile(readOnly).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QString refused = QStringLiteral("Cannot save to \"%1\": it is read-only; it was left as it was").arg(readOnly);
    try {
        // A single save is tried first; the list of files below must be refused with the very same
        // message.
        xml::saveFile(readOnly, [](QIODevice &device) { device.write("new"); });
        ADD_FAILURE() << "replaced a read-only file";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message(), refused);
    }
    std::vector<size_t> replaced;
    try {
        // The writable file comes first in the list. If each target were checked only when its
        // turn came, "new" would already have been written somewhere by the time the read-only one
        // was met.
        xml::saveFiles({{first, [](QIODevice &device) { device.write("new"); }}, {readOnly, [](QIODevice &device) { device.write("new"); }}},
                       [&](size_t i) { replaced.push_back(i); });
        ADD_FAILURE() << "replaced a read-only file";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message(), refused);
    }
    EXPECT_EQ(replaced, std::vector<size_t>());
    EXPECT_EQ(readFile(first), "first");
    EXPECT_EQ(readFile(readOnly), "locked");
    // No temporary file may be left by either attempt, not even for the writable target.
    EXPECT_EQ(folder.entries(), QStringList({QStringLiteral("first.xml"), QStringLiteral("locked.xml")}));
    // Windows does not delete a file marked read-only, so the mark is taken off once the checks
    // are done.
    QFile(readOnly).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

#ifndef _WIN32
// However many files a run saves, and however few files the process may
// hold open, a failure of the last leaves every target as it was and no
// temporary file behind.
TEST(XmlLayer, AFailureOfTheLastOfManyFilesReplacesNone)
{
    TestFolder folder;
    std::vector<xml::FileToSave> files;
    constexpr int count = 300;
    for (int i = 0; i < count; ++i) {
        const QString path = folder.write(QStringLiteral("f%1.xml").arg(i), "old");
        // The other files get at most three digits, while the last gets 4096 bytes, which is over
        // the limit of 1024 set below. So only the last one can fail, when the others have been
        // dealt with.
        files.push_back({path, [i](QIODevice &device) { device.write(i + 1 == count ? QByteArray(4096, 'x') : QByteArray::number(i)); }});
    }
    const QStringList before = folder.entries();
    rlimit openFiles{};
    getrlimit(RLIMIT_NOFILE, &openFiles);
    // Only the soft limit drops to 64, well below the 300 files; the hard limit is kept, because a
    // process without privileges could not raise it again afterwards.
    const rlimit few{64, openFiles.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    std::vector<size_t> replaced;
    try {
        // As a local of the try block the size limit ends with it, while the limit on open files
        // stays in force for the second run.
        const FileSizeLimit limit(1024);
        xml::saveFiles(files, [&](size_t i) { replaced.push_back(i); });
        ADD_FAILURE() << "saved";
    } catch (const Failure &failure) {
        // The message must name the last file, which shows that the failure came from its size and
        // not from running out of file handles.
        EXPECT_EQ(failure.message(), QStringLiteral("Cannot save to \"%1\": File too large").arg(files.back().fileName));
    }
    EXPECT_EQ(replaced, std::vector<size_t>());
    EXPECT_EQ(readFile(files.front().fileName), "old");
    EXPECT_EQ(folder.entries(), before);

    // Without the limit of sizes, all of them, a few at a time open.
    files.back().write = [](QIODevice &device) { device.write("last"); };
    xml::saveFiles(files, [&](size_t i) { replaced.push_back(i); });
    // The limit holds for the whole process, so it is put back before the checks and before other
    // tests run.
    setrlimit(RLIMIT_NOFILE, &openFiles);
    // The list was found empty after the failed run and is not cleared, so this counts the second
    // run alone.
    EXPECT_EQ(replaced.size(), size_t(count));
    EXPECT_EQ(readFile(files.back().fileName), "last");
    EXPECT_EQ(readFile(files.front().fileName), "0");
    // The names are the same as before both runs: every target existed from the start, and no
    // temporary file has stayed.
    EXPECT_EQ(folder.entries(), before);
}
#endif

} // namespace
