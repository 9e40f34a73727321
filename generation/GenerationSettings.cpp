#include "generation/GenerationSettings.h"

QList<int> defaultSmallestWidths()
{
    return {320, 360, 384, 392, 400, 411, 432, 480, 533, 600, 640, 720, 768, 800, 840, 960, 1024, 1280};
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
