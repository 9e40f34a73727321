#include "generation/GenerationSettings.h"

#include <QRegularExpression>

QList<int> defaultSmallestWidths()
{
    return {320, 360, 384, 411, 432, 480, 533, 600, 720, 840, 1024, 1280};
}

std::optional<QString> addWidth(QList<int> &widths, std::optional<qint64> width, const QString &typed)
{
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
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
