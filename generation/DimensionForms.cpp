/*
 * Splits a dimension value into number and unit by plain text scanning, and sorts it into scaled,
 * left alone or refused. The number stays text, so no precision is lost before the scaling.
 */
#include "generation/DimensionForms.h"

#include "base/Failure.h"

#include <QStringView>

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
// ASCII digits only, unlike QChar::isDigit(), since the scaling subtracts '0' from each character.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The length of the number at the start of text, or 0 if there is none.
qsizetype numberLength(QStringView text)
{
    // A second point ends the number: "1.2.3dp" gives length 3 and the unit ".3dp", which is then
    // refused. A sign or point without a digit gives 0.
    qsizetype i = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i]))
            digits = true;
        else if (text[i] == u'.' && !point)
            point = true;
        else
            break;
    }
    return digits ? i : 0;
}

} // namespace

std::optional<ScalableDimension> scalableDimension(const QString &value, bool keepSp)
{
    QStringView text(value);
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    if (text.startsWith(u'@') || text.startsWith(u'?'))
        return std::nullopt;

    const qsizetype length = numberLength(text);
    // Blanks inside count as part of the unit, so "16 dp" is refused, as is "16DP": the comparison
    // is exact.
    const QStringView unit = text.mid(length);
    if (length > 0) {
        if (unit == u"dp" || unit == u"dip" || (unit == u"sp" && !keepSp))
            return ScalableDimension{text.left(length).toString(), unit == u"sp" ? QStringLiteral("sp") : QStringLiteral("dp")};
        const bool staysAsItIs = unit.isEmpty() || unit == u"%" || unit == u"%p" || unit == u"sp" || unit == u"px" ||
                                 unit == u"pt" || unit == u"mm" || unit == u"in";
        if (staysAsItIs)
            return std::nullopt;
    }
    throw Failure(QStringLiteral("'%1' is not a dimension").arg(value));
}
