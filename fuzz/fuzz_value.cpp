// The value rule on any value and factor (the input split at its first line
// feed). Invariant: a result is an integer followed by "dp"; anything else
// is a Failure.
#include "base/Failure.h"
#include "conversion/DimensionValue.h"

#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QRegularExpression result(QStringLiteral("^(0|-?[1-9][0-9]*)dp$"));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = text.indexOf(u'\n');
    const QString value = split < 0 ? text : text.left(split);
    const QString factor = split < 0 ? QStringLiteral("1") : text.mid(split + 1);
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        try {
            if (!result.match(scaleDimensionValue(value, factor, separator)).hasMatch())
                std::abort();
        } catch (const Failure &) {
        }
    }
    return 0;
}
