// Times the number and value rules on 1,000,000 values of the benchmark's
// shape ("123.45dp" times "1.5"): the software extended arithmetic against
// the x87's own long double, where there is one, both for the arithmetic
// alone and for the whole value rule (texts in and out). Both give the same
// bits.
#include "conversion/DimensionValue.h"
#include "conversion/NumberText.h"
#include "tests/HardwareNumberRule.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>

namespace {

template <typename Rule>
double secondsFor(const QStringList &values, Rule rule)
{
    const auto start = std::chrono::steady_clock::now();
    std::int64_t sum = 0;
    for (const QString &value : values)
        sum += rule(value);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (sum == 42) // keeps the work from being optimized away
        std::printf("\n");
    return elapsed.count();
}

} // namespace

int main()
{
    QStringList values;
    for (int i = 1; i <= 1000000; ++i)
        values << QStringLiteral("%1.%2").arg(i % 1000).arg(i % 100, 2, 10, QChar(u'0'));
    const QString factorText = QStringLiteral("1.5");

    const double soft = secondsFor(values, [&](const QString &value) {
        const Extended product = *parseNumberText(factorText, u'.') * *parseNumberText(value, u'.');
        return *product.roundedToInt64();
    });
    const double softRule = secondsFor(values, [&](const QString &value) {
        return scaleDimensionValue(value + QStringLiteral("dp"), factorText, u'.').size();
    });
    std::printf("software extended: arithmetic %.3f s, whole value rule %.3f s\n", soft, softRule);
#if LDBL_MANT_DIG == 64
    const double hard = secondsFor(values, [&](const QString &value) {
        const long double product = *hardware::parse(factorText, u'.') * *hardware::parse(value, u'.');
        return static_cast<std::int64_t>(std::rintl(product));
    });
    const double hardRule = secondsFor(values, [&](const QString &value) {
        const QString withUnit = value + QStringLiteral("dp");
        return hardware::scaledProduct(*hardware::parse(QStringView(withUnit).chopped(2), u'.'),
                                       *hardware::parse(factorText, u'.')).size();
    });
    std::printf("x87 long double:   arithmetic %.3f s, whole value rule %.3f s\n", hard, hardRule);
    std::printf("software / x87:    arithmetic %.2fx, whole value rule %.2fx\n", soft / hard, softRule / hardRule);
#endif
}
