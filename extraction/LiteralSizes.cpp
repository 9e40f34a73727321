/*
 * Turns the bytes of a resource file into a list of the literal sizes in it, and puts references
 * in their place. A scanner walks the bytes once from front to back, keeping a stack of open
 * elements, and hands each candidate text to one judge that either records it with its byte
 * offset, counts it as left alone, notes it as refused or drops it. Offsets rather than a parsed
 * tree are kept, so that the replacement can leave every other byte as it was. The parsing of a
 * size into its name and canonical value is shared by the scanner and by the reading of the rules,
 * so both compare the same spelling.
 */
#include "extraction/LiteralSizes.h"

#include "xml/DocumentType.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QByteArray toolsNamespace = "http://schemas.android.com/tools";

// Bytes of a multi-byte UTF-8 character count as name bytes, so a name outside ASCII is taken
// whole.
bool isNameByte(char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '=' && c != '>' && c != '/'; }
bool isBlankByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text of a value with its character references and the five
// predefined entities replaced; others are left, and make it no size.
QString decoded(const QString &raw)
{
    // One pass over the raw text: what a replacement yields is not read again, so &amp;#49;
    // becomes the text &#49; and not 1.
    static const QRegularExpression reference(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|amp|lt|gt|quot|apos);"));
    QString text;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = reference.globalMatch(raw); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += QStringView(raw).mid(done, match.capturedStart() - done);
        const QString name = match.captured(1);
        static const QHash<QString, QChar> named{{QStringLiteral("amp"), u'&'}, {QStringLiteral("lt"), u'<'}, {QStringLiteral("gt"), u'>'},
                                                 {QStringLiteral("quot"), u'"'}, {QStringLiteral("apos"), u'\''}};
        if (name.startsWith(u'#'))
            text += QChar(char16_t(name.startsWith(u"#x") ? name.mid(2).toUInt(nullptr, 16) : name.mid(1).toUInt()));
        else
            text += named.value(name);
        done = match.capturedEnd();
    }
    return text + raw.mid(done);
}

// Whether an attribute (of any namespace) holds a text: "16dp" there is
// shown, not measured, and a reference to a dimension would fail at run time.
bool holdsText(const QString &attribute)
{
    static const QSet<QStringView> texts{u"text",    u"hint",        u"contentDescription", u"tag",    u"title",
                                         u"titleCondensed", u"label", u"tooltipText",       u"prompt", u"description",
                                         u"textOn",  u"textOff",     u"digits",             u"entries", u"key",
                                         u"defaultValue", u"queryHint", u"name"};
    // Without a colon indexOf gives -1, so mid(0) keeps the whole name; android:hint gives hint.
    const QStringView local = QStringView(attribute).mid(attribute.indexOf(u':') + 1);
    return texts.contains(local) || local.endsWith(u"Text") || local.startsWith(u"summary") || local.startsWith(u"format");
}

// Compiled once for each scanner, not for each attribute. The expressions are anchored, so
// android:layout_* must match the whole name and does not hit one that merely contains it.
std::vector<QRegularExpression> compiled(const QStringList &globs)
{
    std::vector<QRegularExpression> patterns;
    for (const QString &glob : globs)
        patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(glob));
    return patterns;
}

bool matchesAny(const std::vector<QRegularExpression> &patterns, const QString &text)
{
    return std::any_of(patterns.cbegin(), patterns.cend(), [&](const QRegularExpression &pattern) { return pattern.match(text).hasMatch(); });
}

// The value is held as a place in the file, quotes excluded, because a size is later replaced at
// that place.
struct Attribute {
    QByteArray name;
    qsizetype valueOffset;
    qsizetype valueLength;
};

struct Element {
    QByteArray name;
    // The namespace prefixes it declares, with their URIs.
    std::vector<std::pair<QByteArray, QByteArray>> prefixes;
};

// Reads well-formed XML start tags, end tags and text in order; comments,
// CDATA sections, processing instructions and the document type are passed over.
class Scanner {
public:
    // The bytes and the rules are held by reference and must outlive the scanner; the callers
    // below use it within a single expression.
    Scanner(const QByteArray &bytes, bool valuesFile, const ExtractionRules &rules)
        : bytes_(bytes), valuesFile_(valuesFile), rules_(rules), keptAttributes_(compiled(rules.keepAttributes))
    {
    }

    // Good for one call: run() uses up the position and the result is moved out, so a second
    // scan() on the same object would find nothing.
    ScannedFile scan()
    {
        run();
        return std::move(scanned_);
    }

    std::optional<RootEnd> rootEnd()
    {
        run();
        return rootEnd_;
    }

private:
    // Each branch moves at_ forward, which is what ends the loop. The longer openings are tested
    // first: a comment and a CDATA section also start with <! and would otherwise be taken for a
    // document type.
    void run()
    {
        const qsizetype size = bytes_.size();
        while (at_ < size) {
            if (bytes_[at_] != '<') {
                const qsizetype next = bytes_.indexOf('<', at_);
                const qsizetype end = next < 0 ? size : next;
                text(at_, end - at_);
                at_ = end;
            } else if (startsWith("<!--")) {
                skipPast("-->");
                // Without this, the 16dp in an item that holds a comment and then 16dp would pass
                // for the item's whole text.
                inStyleItem_ = false;
            } else if (startsWith("<![CDATA[")) {
                skipPast("]]>");
                inStyleItem_ = false;
            } else if (startsWith("<?")) {
                skipPast("?>");
            } else if (startsWith("<!")) {
                skipDocumentType();
            } else if (startsWith("</")) {
                // Seen before the pop and before at_ moves: with one element open this end tag is
                // the root's, and at_ still stands on its <.
                if (open_.size() == 1)
                    rootEnd_ = RootEnd{at_, false};
                skipPast(">");
                inStyleItem_ = false;
                if (!open_.empty())
                    open_.pop_back();
            } else {
                startTag();
            }
        }
    }

    bool startsWith(const char *text) const { return QByteArrayView(bytes_).sliced(at_).startsWith(text); }

    // With no end found the position goes to the end of the bytes, so the loop in run() stops.
    void skipPast(const char *end)
    {
        const qsizetype found = bytes_.indexOf(end, at_);
        at_ = found < 0 ? bytes_.size() : found + qsizetype(qstrlen(end));
    }

    void skipDocumentType()
    {
        const qsizetype end = xml::endOfDocumentType(bytes_, at_);
        at_ = end < 0 ? bytes_.size() : end;
    }

    // Reads the whole tag before judging any attribute, since a prefix may be declared after the
    // attribute that uses it in the same tag.
    void startTag()
    {
        ++at_;
        Element element;
        const qsizetype nameStart = at_;
        while (at_ < bytes_.size() && isNameByte(bytes_[at_]))
            ++at_;
        element.name = bytes_.mid(nameStart, at_ - nameStart);
        std::vector<Attribute> attributes;
        bool empty = false;
        while (at_ < bytes_.size()) {
            while (at_ < bytes_.size() && isBlankByte(bytes_[at_]))
                ++at_;
            if (startsWith("/>")) {
                // The element is not on the stack yet, so an empty stack means that this one is
                // the root.
                if (open_.empty())
                    rootEnd_ = RootEnd{at_, true};
                at_ += 2;
                empty = true;
                break;
            }
            if (startsWith(">")) {
                ++at_;
                break;
            }
            const qsizetype attributeStart = at_;
            while (at_ < bytes_.size() && isNameByte(bytes_[at_]))
                ++at_;
            const QByteArray name = bytes_.mid(attributeStart, at_ - attributeStart);
            // Passes over the = and any blanks around it to the opening quote, of either kind.
            while (at_ < bytes_.size() && bytes_[at_] != '"' && bytes_[at_] != '\'')
                ++at_;
            if (at_ >= bytes_.size())
                break;
            const char quote = bytes_[at_++];
            const qsizetype valueStart = at_;
            // The value runs to the same kind of quote that opened it, so a > or a /> inside it
            // does not end the tag.
            const qsizetype valueEnd = bytes_.indexOf(quote, at_);
            at_ = valueEnd < 0 ? bytes_.size() : valueEnd + 1;
            attributes.push_back({name, valueStart, (valueEnd < 0 ? bytes_.size() : valueEnd) - valueStart});
            // A default xmlns is not kept, as it does not apply to attributes without a prefix.
            if (name.startsWith("xmlns:"))
                element.prefixes.emplace_back(name.mid(6), bytes_.mid(valueStart, attributes.back().valueLength));
        }
        // Pushed even when empty, and popped further down: the checks in between look at the stack
        // for this element's own prefixes and its name.
        open_.push_back(element);
        if (!valuesFile_) {
            // An attribute without a namespace is read by the app's own
            // parser (res/xml), or by none: its text is a text.
            for (const Attribute &attribute : attributes) {
                if (attribute.name.contains(':') && !attribute.name.startsWith("xmlns") && !inToolsNamespace(attribute.name))
                    consider(attribute.valueOffset, attribute.valueLength, QString::fromUtf8(attribute.name));
            }
        } else if (element.name == "item" && open_.size() >= 2 && open_[open_.size() - 2].name == "style") {
            // The element itself is on top of the stack, so its parent is the one below. An item
            // elsewhere, as in an array, is not looked at.
            const auto name = std::find_if(attributes.cbegin(), attributes.cend(), [](const Attribute &a) { return a.name == "name"; });
            itemName_ = name == attributes.cend() ? QString() : QString::fromUtf8(bytes_.mid(name->valueOffset, name->valueLength));
            inStyleItem_ = true;
        }
        if (empty)
            open_.pop_back();
        // An empty item has no text to wait for, and a child element inside an item means that its
        // text is no plain literal.
        if (empty || element.name != "item")
            inStyleItem_ = false;
    }

    // Only the first run of text after a style item's start tag is looked at; the flag is cleared
    // before the check, so a later run in the same item is not taken.
    void text(qsizetype offset, qsizetype length)
    {
        if (!valuesFile_ || !inStyleItem_)
            return;
        inStyleItem_ = false;
        // An item's text up to its end tag; one with child elements or a comment is no literal.
        if (!QByteArrayView(bytes_).sliced(offset + length).startsWith("</item"))
            return;
        consider(offset, length, itemName_);
    }

    bool inToolsNamespace(const QByteArray &attribute) const
    {
        const qsizetype colon = attribute.indexOf(':');
        if (colon < 0)
            return false;
        const QByteArray prefix = attribute.left(colon);
        // Innermost element first, because a nearer declaration of a prefix hides an outer one.
        // The URI decides, so another prefix bound to the tools namespace is left out too.
        for (auto element = open_.crbegin(); element != open_.crend(); ++element) {
            for (const auto &[declared, uri] : element->prefixes) {
                if (declared == prefix)
                    return uri == toolsNamespace;
            }
        }
        return false;
    }

    // The order of the checks matters: a text is dropped uncounted before anything else, a value
    // with a reference is counted only if it decodes to a size (16&#100;p is 16dp), and the kept
    // rules are asked only about real sizes.
    void consider(qsizetype offset, qsizetype length, const QString &attribute)
    {
        // A text that reads as a size ("16dp" shown to the user) is a text:
        // a reference to a dimension there would fail at run time.
        if (holdsText(attribute))
            return;
        const QByteArray raw = bytes_.mid(offset, length);
        const QString written = QString::fromUtf8(raw);
        // A size written with a character or entity reference stays, and is
        // counted: its bytes are not its value.
        if (raw.contains('&')) {
            if (valueNamedDimension(decoded(written)))
                ++scanned_.leftAlone;
            return;
        }
        const std::optional<std::pair<QString, QString>> dimension = valueNamedDimension(written, rules_.nameForm);
        if (!dimension) {
            // Looser than the real pattern: it allows blanks before the unit and any case, so near
            // misses are reported while values such as match_parent pass silently.
            static const QRegularExpression nearly(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*(dp|dip|sp)\\s*$"),
                                                   QRegularExpression::CaseInsensitiveOption);
            if (nearly.match(written).hasMatch())
                scanned_.refused << QStringLiteral("%1: %2=\"%3\"").arg(lineOf(offset)).arg(attribute, written);
            return;
        }
        // Compared in canonical form, so the rule 0dp also keeps 0dip, 0.0dp and -0dp.
        if (rules_.keepValues.contains(dimension->second) || matchesAny(keptAttributes_, attribute)) {
            ++scanned_.leftAlone;
            return;
        }
        // The offset and length cover the blanks around the size too, so they go when it is
        // replaced; only the written form is trimmed. The pair holds name then value, the struct
        // value then name.
        scanned_.sizes.push_back({offset, length, lineOf(offset), attribute, written.trimmed(), dimension->second, dimension->first,
                                  open_.empty() ? QString() : QString::fromUtf8(open_.back().name)});
    }

    // Asked in the order of the file. A line ends in LF, CR LF or CR alone,
    // as XML reads them.
    long lineOf(qsizetype offset)
    {
        // Goes on from where the last call stopped, so all calls together read the file once; an
        // offset before that point would get the later line. In CR LF only the LF counts.
        for (; lineAt_ < offset; ++lineAt_) {
            if (bytes_[lineAt_] == '\n' || (bytes_[lineAt_] == '\r' && (lineAt_ + 1 >= bytes_.size() || bytes_[lineAt_ + 1] != '\n')))
                ++line_;
        }
        return line_;
    }

    const QByteArray &bytes_;
    const bool valuesFile_;
    const ExtractionRules &rules_;
    const std::vector<QRegularExpression> keptAttributes_;
    qsizetype at_ = 0;
    std::vector<Element> open_;
    // True from the start tag of a style's item until its first text, comment, CDATA section,
    // child or end tag.
    bool inStyleItem_ = false;
    QString itemName_;
    long line_ = 1;
    qsizetype lineAt_ = 0;
    ScannedFile scanned_;
    std::optional<RootEnd> rootEnd_;
};

} // namespace

// Spellings of one value give one name: 16dp, 16.0dp and 016dip all become dp_16 with the value
// 16dp. The number is handled as digits in a string, so no rounding through a floating-point type
// can change it.
std::optional<std::pair<QString, QString>> valueNamedDimension(const QString &text, const QString &nameForm)
{
    // As Android's compiler reads a size: an exponent too (1e1dp is 10dp).
    static const QRegularExpression literal(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d{1,3}))?(dp|dip|sp)\\s*$"));
    const QRegularExpressionMatch match = literal.match(text);
    // The pattern lets the digits on either side of the point be missing, so a bare dp or .dp
    // matches it and is turned away here.
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return std::nullopt;
    // The digits, and where the point stands among them.
    QString digits = match.captured(2) + match.captured(3);
    // The exponent moves the point: 1.25e1dp has the digits 125 and the point at 1 + 1 = 2, giving
    // 12.5. A missing exponent reads as 0.
    qsizetype point = match.captured(2).size() + match.captured(4).toInt();
    // A point outside the digits is reached by padding with zeros: 5e-3dp has the point at -2, so
    // 5 becomes 005 and the value 0.005dp; 1e3dp has it at 4, so 1 becomes 1000. The pattern's
    // limit of three exponent digits bounds the padding.
    if (point < 0) {
        digits.prepend(QString(-point, u'0'));
        point = 0;
    } else if (point > digits.size()) {
        digits.append(QString(point - digits.size(), u'0'));
    }
    QString whole = digits.left(point);
    QString fraction = digits.mid(point);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    // Tested after the zeros are trimmed, so -0.0dp is plain 0dp and gets no minus_.
    const bool negative = match.captured(1) == u"-" && (whole != u"0" || !fraction.isEmpty());
    const QString unit = match.captured(5) == u"sp" ? QStringLiteral("sp") : QStringLiteral("dp");
    const QString number = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    const QString numberInName = (negative ? QStringLiteral("minus_") : QString()) + QString(number).replace(u'.', u'_');
    const QString name = QString(nameForm).replace(QStringLiteral("{unit}"), unit).replace(QStringLiteral("{number}"), numberInName);
    return std::pair{name, (negative ? QStringLiteral("-") : QString()) + number + unit};
}

std::optional<QString> nameFormProblem(const QString &form)
{
    static const QRegularExpression resourceName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!form.contains(QStringLiteral("{number}")))
        return QStringLiteral("the form of names must hold {number}, as \"%1\"").arg(defaultNameForm);
    // The sample has a sign and a point, so it shows the form with everything a number can add;
    // my-{number} gives my-minus_0_5 and is turned down for its hyphen.
    const QString sample = QString(form).replace(QStringLiteral("{unit}"), QStringLiteral("dp")).replace(QStringLiteral("{number}"), QStringLiteral("minus_0_5"));
    if (!resourceName.match(sample).hasMatch())
        return QStringLiteral("'%1' gives names such as '%2', which are no resource names (letters, digits and _)").arg(form, sample);
    return std::nullopt;
}

ExtractionRules extractionRules(const QStringList &keepValues, const QStringList &keepAttributes, const QString &nameForm, bool drawableSizes)
{
    ExtractionRules rules;
    if (!nameForm.isEmpty())
        rules.nameForm = nameForm;
    // Added to the default 0dp, not in place of it. Each is brought to canonical form, as the
    // scanner compares that; a value that is no size is kept as written and matches nothing.
    for (const QString &value : keepValues)
        rules.keepValues << valueNamedDimension(value).value_or(std::pair{QString(), value}).second;
    rules.keepAttributes = keepAttributes;
    rules.drawableSizes = drawableSizes;
    return rules;
}

ScannedFile literalSizesIn(const QByteArray &bytes, bool valuesFile, const ExtractionRules &rules)
{
    return Scanner(bytes, valuesFile, rules).scan();
}

// Scanned as a values file, so attributes are not judged; only the root's end is used. Bytes
// without a complete root give nothing.
std::optional<RootEnd> rootEndOf(const QByteArray &bytes)
{
    return Scanner(bytes, true, ExtractionRules{}).rootEnd();
}

// The sizes must come from these same bytes, in ascending order and without overlap, as the
// scanner lists them. Putting @dimen/dp_16 for 16dp adds 8 bytes, which would shift every later
// offset if the work began at the front.
QByteArray withReferences(const QByteArray &bytes, const std::vector<LiteralSize> &sizes)
{
    QByteArray result = bytes;
    // From the end, so that the offsets before stay right.
    for (auto size = sizes.crbegin(); size != sizes.crend(); ++size)
        result.replace(size->offset, size->length, "@dimen/" + size->name.toUtf8());
    return result;
}
