/*
 * Checks widths and scale limits as they are typed, and turns a pair of widths into a factor.
 * Scales are whole hundredths and factors integer fractions, so no rounding enters here. Bad input
 * comes back as a message or as nothing.
 */
#include "generation/GenerationSettings.h"

#include <QRegularExpression>

#include <numeric>

QList<int> defaultSmallestWidths()
{
    return {320, 360, 384, 411, 432, 480, 533, 600, 720, 840, 1024, 1280};
}

std::optional<QString> addWidth(QList<int> &widths, std::optional<qint64> width, const QString &typed)
{
    // The range is checked on the 64-bit number, before the narrowing to int below could turn a
    // huge width into a small one.
    if (!width || *width < 1 || *width > largestWidth) {
        QString problem = QStringLiteral("a width must be a whole number from 1 to %1").arg(largestWidth);
        if (!typed.isNull())
            problem += QStringLiteral(", not '%1'").arg(typed);
        return problem;
    }
    if (widths.contains(int(*width)))
        return QStringLiteral("the width %1 is in the list twice").arg(*width);
    widths << int(*width);
    return std::nullopt;
}

Factor factorOf(const ScalingSettings &settings, bool sp, int width, int writtenFor)
{
    const qint64 strength = sp ? settings.textStrength.value_or(settings.strength) : settings.strength;
    // Strength is in hundredths, hence the 100 on both sides: 720 over 360 at strength 50 gives
    // (36000 + 18000) / 36000, which reduces to 3/2.
    Factor factor{100 * qint64(writtenFor) + strength * (qint64(width) - writtenFor), 100 * qint64(writtenFor), false};
    // Cross-multiplied to stay in integers; a factor equal to the cap is not marked limited.
    if (settings.maxScale != 0 && factor.numerator * 100 > settings.maxScale * factor.denominator)
        factor = {settings.maxScale, 100, true};
    else if (settings.minScale != 0 && factor.numerator * 100 < settings.minScale * factor.denominator)
        factor = {settings.minScale, 100, true, true};
    const qint64 common = std::gcd(factor.numerator, factor.denominator);
    return {factor.numerator / common, factor.denominator / common, factor.limited, factor.floored};
}

std::optional<QString> limitsProblem(int minScale, int maxScale)
{
    if (minScale != 0 && maxScale != 0 && minScale > maxScale)
        return QStringLiteral("min-scale (%1) must be at most max-scale (%2)").arg(maxScaleText(minScale), maxScaleText(maxScale));
    return std::nullopt;
}

std::optional<int> hundredthsOf(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,3})(?:\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Padding on the right makes a single decimal count as tenths: "1.5" reads "50" and gives 150,
    // while "1.05" gives 105.
    return match.captured(1).toInt() * 100 + match.captured(2).leftJustified(2, u'0').toInt();
}

std::optional<int> maxScaleOf(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,3})(?:\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int hundredths = match.captured(1).toInt() * 100 + match.captured(2).leftJustified(2, u'0').toInt();
    if (hundredths == 0)
        return 0;
    if (hundredths < 100 || hundredths > largestMaxScale)
        return std::nullopt;
    return hundredths;
}

QString maxScaleText(int hundredths)
{
    QString text = QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    // The point stops the loop, so 1000 goes from "10.00" to "10." and then "10", keeping the zero
    // of the whole part.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
