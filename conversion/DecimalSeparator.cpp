/*
 * Falls back to "." unless the locale's decimal point is one QChar.
 */
#include "conversion/DecimalSeparator.h"

QChar decimalSeparatorOf(const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    return point.size() == 1 ? point[0] : QChar(u'.');
}
