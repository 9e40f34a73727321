// The exact scaling of any number text. The input: three bytes of width,
// three of base width, one of decimals, then the number. Invariants: the
// result is the model's (GMP's rationals); never "-0"; a number is unchanged
// when the widths are equal and the decimals hold all of its digits; the
// result never falls as the width grows (never rises, for a negative number).
#include "generation/ExactScaling.h"
#include "tests/ScalingModel.h"

#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

int widthAt(const std::uint8_t *bytes) { return int((bytes[0] << 16 | bytes[1] << 8 | bytes[2]) % largestWidth) + 1; }

mpq_class valueOf(const QString &text) { return model::rationalOf(text.toStdString()); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QRegularExpression numberForm(QRegularExpression::anchoredPattern(QStringLiteral("[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)")));
    if (size < 7)
        return 0;
    const int width = widthAt(data);
    const int baseWidth = widthAt(data + 3);
    const int decimals = data[6] % 7;
    const QString number = QString::fromLatin1(reinterpret_cast<const char *>(data + 7), qsizetype(size - 7));
    if (!numberForm.match(number).hasMatch())
        return 0;

    const QString scaled = scaledDecimal(number, width, baseWidth, decimals);
    if (scaled.toStdString() != model::scaledDecimal(number.toStdString(), width, baseWidth, decimals) || scaled == u"-0")
        std::abort();
    const qsizetype point = number.indexOf(u'.');
    const qsizetype fractionDigits = point < 0 ? 0 : number.size() - point - 1;
    if (fractionDigits <= decimals && valueOf(scaledDecimal(number, baseWidth, baseWidth, decimals)) != valueOf(number))
        std::abort();
    if (width < largestWidth) {
        const int order = cmp(valueOf(scaledDecimal(number, width + 1, baseWidth, decimals)), valueOf(scaled));
        if (number.startsWith(u'-') ? order > 0 : order < 0)
            std::abort();
    }
    return 0;
}
