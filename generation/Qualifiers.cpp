/*
 * Reads the name of a values folder into one text and one number per qualifier kind, and answers
 * from them which configuration the folder compiles to and which devices it fits. ofFolder brings
 * each part to canonical case, finds its kind by pattern and stores it through set, which derives
 * the number. Later changes go through with, which alters a copy by the same set, so text and
 * number stay in step. impliedVersion supplies the platform version that asCompiled adds and
 * withoutImpliedVersion takes away, and fitsDevice compares numbers for ranked kinds and texts for
 * the others.
 */
#include "generation/Qualifiers.h"

#include "base/Failure.h"

#include <QRegularExpression>
#include <QStringList>

#include <utility>

namespace {

const QString valuesFolder = QStringLiteral("values");

// Each kind's form, as Android's compiler reads folder names.
const std::array<QRegularExpression, qualifierKinds> &forms()
{
    // Compiled once, on the first call, and shared by later ones.
    static const std::array<QRegularExpression, qualifierKinds> forms = [] {
        // The index of a row is the value of its QualifierKind, so the rows must keep the order of
        // the enum: a row added or moved here alone would shift the texts after it to a wrong
        // kind.
        const char *const patterns[qualifierKinds] = {
            "mcc[0-9]{3}",
            "mnc[0-9]{1,3}",
            "[a-z]{2,3}(-r[A-Z]{2})?|b\\+[a-zA-Z0-9+]+",
            "ldrtl|ldltr",
            "sw[0-9]+dp",
            "w[0-9]+dp",
            "h[0-9]+dp",
            "small|normal|large|xlarge",
            "long|notlong",
            "round|notround",
            "widecg|nowidecg",
            "highdr|lowdr",
            "port|land|square",
            "car|desk|television|appliance|watch|vrheadset",
            "night|notnight",
            "ldpi|mdpi|tvdpi|hdpi|xhdpi|xxhdpi|xxxhdpi|nodpi|anydpi|[0-9]+dpi",
            "notouch|stylus|finger",
            "keysexposed|keyshidden|keyssoft",
            "nokeys|qwerty|12key",
            "navexposed|navhidden",
            "nonav|dpad|trackball|wheel",
            "v[0-9]+",
        };
        std::array<QRegularExpression, qualifierKinds> compiled;
        // Anchoring makes the pattern cover the whole text, and groups its alternatives so that
        // the anchors hold for each of them: sw600dpx is no smallest width.
        for (int i = 0; i < qualifierKinds; ++i)
            compiled[i] = QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(patterns[i])));
        return compiled;
    }();
    return forms;
}

// "car" reads as a language code too, but it is the car UI mode.
bool isKind(const QString &text, int kind)
{
    return forms()[kind].match(text).hasMatch() && !(kind == int(QualifierKind::locale) && text == u"car");
}

// Android's compiler reads a qualifier in any case (values-EN, values-MCC310);
// it is kept in the form Android writes it: lower case, a region in upper
// case (en-rUS), a script in title case (b+sr+Latn).
QString canonicalForm(const QString &part)
{
    QString text = part.toLower();
    // A region is the last four characters, "-r" and two letters: en-rus has 6 characters, keeps
    // en-r and ends in US. Tags starting with b+ have their own rule below.
    if (text.size() >= 6 && text[text.size() - 4] == u'-' && text[text.size() - 3] == u'r' && !text.startsWith(u"b+"))
        return text.chopped(2) + text.right(2).toUpper();
    if (text.startsWith(u"b+")) {
        QStringList subtags = text.split(u'+');
        // Starts at 2 because subtag 0 is the b and subtag 1 the language, which stays in lower
        // case. Length tells the rest apart: four characters are a script, two a region, and
        // others stay as they are.
        for (qsizetype i = 2; i < subtags.size(); ++i) {
            if (subtags[i].size() == 4)
                subtags[i] = subtags[i].left(1).toUpper() + subtags[i].mid(1);
            else if (subtags[i].size() == 2)
                subtags[i] = subtags[i].toUpper();
        }
        return subtags.join(u'+');
    }
    return text;
}

Failure notAValuesFolder(const QString &folder, const QString &why)
{
    return Failure(QStringLiteral("%1 is not a values folder that Android reads: %2").arg(folder, why));
}

} // namespace

// Works from left to right with a moving lower bound on the kind, so one pass checks both that
// each part is known and that the order holds. The word values itself is compared in its exact
// case.
Qualifiers Qualifiers::ofFolder(const QString &folder)
{
    QStringList parts = folder.split(u'-');
    if (parts.takeFirst() != valuesFolder)
        throw notAValuesFolder(folder, QStringLiteral("it is not values[-qualifiers]"));
    Qualifiers qualifiers;
    // The lowest kind the next part may have. It only grows, which refuses a part out of order and
    // a second one of the same kind.
    int next = 0;
    // Must come before the matching, as the patterns expect canonical case.
    for (QString &part : parts)
        part = canonicalForm(part);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Splitting at '-' has parted a region from its language, so the two are joined again and
        // i moves past the region. The joined text must match as a locale: in values-de-round the
        // second part also starts with r, but de-round does not match and round is read by itself.
        QString part = parts[i];
        // A region belongs to the language before it: de-rDE.
        if (i + 1 < parts.size() && parts[i + 1].startsWith(u'r') && isKind(canonicalForm(part + u'-' + parts[i + 1]), int(QualifierKind::locale)))
            part = canonicalForm(part + u'-' + parts[++i]);
        // In values-sw600dp-land, sw600dp is found at kind 4 and next becomes 5; the search for
        // land then starts at 5 and ends at 12.
        int kind = next;
        while (kind < qualifierKinds && !isKind(part, kind))
            ++kind;
        if (kind == qualifierKinds) {
            // Searches all kinds again, from 0, just to choose the message: in values-de-fr the
            // second language is known but comes too late, while a misspelt part matches nothing.
            const bool known = [&] {
                for (int k = 0; k < qualifierKinds; ++k) {
                    if (isKind(part, k))
                        return true;
                }
                return false;
            }();
            throw notAValuesFolder(folder, known ? QStringLiteral("'%1' stands out of Android's order of qualifiers").arg(part)
                                                 : QStringLiteral("'%1' is not a qualifier").arg(part));
        }
        qualifiers.set(QualifierKind(kind), part);
        next = kind + 1;
    }
    return qualifiers;
}

// Follows the order of the enum whatever order the qualifiers were set in, so equal Qualifiers
// give the same name.
QString Qualifiers::folderName() const
{
    QString name = valuesFolder;
    for (const QString &text : texts_) {
        if (!text.isEmpty())
            name += u'-' + text;
    }
    return name;
}

// The one place that writes texts_ and numbers_. The text is not checked here, so callers pass
// canonical form; an empty text removes the qualifier and leaves its number 0.
void Qualifiers::set(QualifierKind kind, const QString &text)
{
    texts_[int(kind)] = text;
    int &number = numbers_[int(kind)];
    static const QStringList screenSizes{QStringLiteral("small"), QStringLiteral("normal"), QStringLiteral("large"), QStringLiteral("xlarge")};
    // with works on a copy that may still hold the old number, and the digit loops below add to
    // what is there.
    number = 0;
    if (kind == QualifierKind::screenSize) {
        number = text.isEmpty() ? 0 : int(screenSizes.indexOf(text)) + 1;
        return;
    }
    if (kind == QualifierKind::density) {
        // The dots per inch Android gives each bucket (ResTable_config's DENSITY_*).
        static const std::array<std::pair<QStringView, int>, 9> buckets{{{u"ldpi", 120},
                                                                          {u"mdpi", 160},
                                                                          {u"tvdpi", 213},
                                                                          {u"hdpi", 240},
                                                                          {u"xhdpi", 320},
                                                                          {u"xxhdpi", 480},
                                                                          {u"xxxhdpi", 640},
                                                                          {u"anydpi", anyDensity},
                                                                          {u"nodpi", noDensity}}};
        for (const auto &[name, dpi] : buckets) {
            if (text == name) {
                number = dpi;
                return;
            }
        }
        // 320dpi is xhdpi to Android: one configuration, written as aapt2 writes it.
        for (qsizetype at = 0; at < text.size() && text[at].isDigit() && number < 100000000; ++at)
            number = number * 10 + text[at].digitValue();
        // Equality compares texts as well as numbers, so 240dpi must become hdpi to equal it.
        // 420dpi has no bucket and keeps its text.
        for (const auto &[name, dpi] : buckets) {
            if (number == dpi)
                texts_[int(kind)] = name.toString();
        }
        return;
    }
    // The first digits of the text (sw600dp, v21, mcc310): planning sets
    // qualifiers often, so without a regular expression.
    qsizetype at = 0;
    // A text without digits, such as land, runs to its end here and keeps the number 0.
    while (at < text.size() && !text[at].isDigit())
        ++at;
    // The bound is tested before each step, so the largest result is 999999999, which fits an int;
    // digits after that are ignored.
    for (; at < text.size() && text[at].isDigit() && number < 100000000; ++at)
        number = number * 10 + text[at].digitValue();
}

Qualifiers Qualifiers::with(QualifierKind kind, const QString &text) const
{
    Qualifiers changed = *this;
    changed.set(kind, text);
    return changed;
}

Qualifiers Qualifiers::withSmallestWidth(int width) const
{
    return with(QualifierKind::smallestWidth, QStringLiteral("sw%1dp").arg(width));
}

// The tests run from the highest version to the lowest and the first hit returns, so the result is
// the largest that any qualifier needs: sw600dp with night gives 13, not 8. A version qualifier in
// the set is not looked at.
int impliedVersion(const Qualifiers &qualifiers)
{
    // As Android's compiler gives them (aapt2's ApplyVersionForCompatibility).
    // Either colour mode, wide or not, high dynamic range or low, is new in 26.
    if (qualifiers[QualifierKind::uiMode] == u"vrheadset" || qualifiers.has(QualifierKind::wideColorGamut) ||
        qualifiers.has(QualifierKind::highDynamicRange))
        return 26;
    if (qualifiers.has(QualifierKind::roundScreen))
        return 23;
    if (qualifiers[QualifierKind::density] == u"anydpi")
        return 21;
    if (qualifiers.has(QualifierKind::smallestWidth) || qualifiers.has(QualifierKind::availableWidth) ||
        qualifiers.has(QualifierKind::availableHeight))
        return 13;
    if (qualifiers.has(QualifierKind::uiMode) || qualifiers.has(QualifierKind::nightMode))
        return 8;
    if (qualifiers.has(QualifierKind::screenSize) || qualifiers.has(QualifierKind::screenAspect) || qualifiers.has(QualifierKind::density))
        return 4;
    return 0;
}

Qualifiers Qualifiers::asCompiled() const
{
    // Only raises a version: sw600dp and sw600dp-v8 both become sw600dp-v13, while sw600dp-v21
    // stays. Plain values implies 0 and is returned unchanged.
    const int implied = impliedVersion(*this);
    return implied > number(QualifierKind::version) ? with(QualifierKind::version, QStringLiteral("v%1").arg(implied)) : *this;
}

Qualifiers Qualifiers::withoutImpliedVersion() const
{
    // The counterpart of asCompiled: sw600dp-v13 becomes sw600dp, but sw600dp-v21 keeps its
    // version, which says more than the width implies.
    return has(QualifierKind::version) && number(QualifierKind::version) <= impliedVersion(*this) ? with(QualifierKind::version, {}) : *this;
}

bool isRanked(QualifierKind kind)
{
    // Density has a number too but is left out, because the largest that fits is not the rule for
    // it.
    return kind == QualifierKind::smallestWidth || kind == QualifierKind::availableWidth ||
           kind == QualifierKind::availableHeight || kind == QualifierKind::screenSize || kind == QualifierKind::version;
}

// Stops at the first qualifier that rules the folder out. One the folder lacks sets no condition,
// so plain values fits every device.
bool fitsDevice(const Qualifiers &folder, const Qualifiers &device)
{
    for (int i = 0; i < qualifierKinds; ++i) {
        const auto kind = QualifierKind(i);
        // A density is no filter: Android takes the nearest (chosenFolder).
        if (!folder.has(kind) || kind == QualifierKind::density)
            continue;
        if (isRanked(kind)) {
            // A device without the qualifier counts as 0, so sw600dp fits a device of sw720dp but
            // neither one of sw411dp nor one that states no width.
            if (folder.number(kind) > device.number(kind))
                return false;
        } else if (kind == QualifierKind::locale) {
            // A language fits every region of it: de fits de-rAT.
            const QString &own = device[kind];
            // The "-r" after the shared start keeps a two-letter language from fitting a
            // three-letter one that begins alike. It works one way: a folder for de-rAT does not
            // fit a device of plain de.
            if (own != folder[kind] && !(own.startsWith(folder[kind]) && QStringView(own).mid(folder[kind].size()).startsWith(u"-r")))
                return false;
        } else if (device[kind] != folder[kind]) {
            return false;
        }
    }
    return true;
}
