#include "base/Failure.h"
#include "conversion/DimensionValue.h"
#include "conversion/Extended.h"
#include "conversion/NumberText.h"
#include "conversion/WideInteger.h"
#include "tests/HardwareNumberRule.h"

#include <gtest/gtest.h>

#include <QString>

#include <cfloat>
#include <cstdint>
#include <random>
#include <string>

namespace {

// Texts for the number and value rules, drawn by a generator whose outputs
// the language fixes (no distribution objects, whose outputs it does not):
// ordinary values, long digit strings, the whole exponent range, the
// subnormal range, overflow edges, ties and the bounds of 64-bit integers.
class Texts {
public:
    explicit Texts(std::uint64_t seed) : random_(seed) {}

    std::uint64_t below(std::uint64_t n) { return random_() % n; }

    std::string digits(std::uint64_t count)
    {
        std::string text;
        for (std::uint64_t i = 0; i < count; ++i)
            text += char('0' + below(10));
        return text;
    }

    // Every draw is a statement of its own: the order in which the operands
    // of one expression are evaluated is not fixed, and the texts must be.
    std::string number(char separator)
    {
        switch (below(8)) {
        case 0: { // a tie or a value next to one
            std::string text = std::to_string(below(1000)) + separator;
            text += below(2) ? "5" : "49999999999999999999";
            return text;
        }
        case 1: { // around the bounds of 64-bit integers
            static const char *const bounds[] = {"9223372036854775807", "9223372036854775808", "9223372036854775806.5",
                                                 "9223372036854775807.5", "18446744073709551615", "18446744073709551616"};
            std::string text = below(2) ? "-" : "";
            return text + bounds[below(6)];
        }
        case 2: { // the subnormal range
            std::string text = "1" + std::string(1, separator) + digits(1 + below(20));
            return text + "e-" + std::to_string(4920 + below(60));
        }
        case 3: { // the overflow edge
            std::string text = digits(1 + below(5));
            return text + "e" + std::to_string(4925 + below(10));
        }
        default: { // any digits, any exponent
            std::string text = below(3) == 0 ? "-" : "";
            std::string mantissa = digits(1 + below(30));
            if (below(3) != 0)
                mantissa.insert(below(mantissa.size() + 1), 1, separator);
            text += mantissa;
            if (below(2) != 0) {
                text += below(2) ? "e-" : "e+";
                text += std::to_string(below(5001));
            }
            return text;
        }
        }
    }

    std::string factor(char separator)
    {
        switch (below(4)) {
        case 0:
            return "1";
        case 1:
            return std::string("0") + separator + "5";
        case 2:
            return number(separator);
        default: {
            std::string text = std::to_string(below(4)) + separator;
            return text + digits(1 + below(3));
        }
        }
    }

private:
    std::mt19937_64 random_;
};

QString outcomeOf(const QString &value, const QString &factor, QChar separator)
{
    try {
        return scaleDimensionValue(value + QStringLiteral("dp"), factor, separator);
    } catch (const Failure &failure) {
        return failure.message();
    }
}

// FNV-1a over everything the rules give for the texts of one seed.
std::uint64_t digestOf(std::uint64_t seed, int cases)
{
    std::uint64_t digest = 14695981039346656037u;
    const auto add = [&](std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            digest ^= (value >> (8 * i)) & 0xff;
            digest *= 1099511628211u;
        }
    };
    const auto addExtended = [&](const std::optional<Extended> &value) {
        add(value ? value->significand() : 0xdeadbeef);
        add(value ? value->biasedExponent() | (value->isNegative() ? 0x10000 : 0) : 0xdeadbeef);
    };
    Texts texts(seed);
    for (int i = 0; i < cases; ++i) {
        const QChar separator = texts.below(2) ? u'.' : u',';
        const QString value = QString::fromStdString(texts.number(char(separator.unicode())));
        const QString factor = QString::fromStdString(texts.factor(char(separator.unicode())));
        const std::optional<Extended> number = parseNumberText(value, separator);
        const std::optional<Extended> scale = parseNumberText(factor, separator);
        addExtended(number);
        addExtended(scale);
        if (number && scale)
            addExtended(*scale * *number);
        for (const char16_t c : outcomeOf(value, factor, separator).toStdU16String())
            add(c);
    }
    return digest;
}

// Recorded on x86-64, where the cross-check below held for the same texts:
// every other platform must give the same bytes.
TEST(Extended, GivesTheBitsRecordedOnX86)
{
    EXPECT_EQ(digestOf(20261215, 100000), 0x62d446f194d18c98u);
}

TEST(WideInteger, PortableFormsAgreeWithTheCompilers)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        std::uint64_t a = random();
        a >>= random() % 64;
        std::uint64_t b = random();
        b >>= random() % 64;
        ASSERT_EQ(portableWideProduct(a, b), wideProduct(a, b)) << a << " * " << b;
        const std::uint64_t divisor = b | 1;
        const std::uint64_t low = random();
        const WideInteger numerator{a % divisor, low};
        std::uint64_t portableRemainder = 0, remainder = 0;
        ASSERT_EQ(portableWideQuotient(numerator, divisor, portableRemainder), wideQuotient(numerator, divisor, remainder));
        ASSERT_EQ(portableRemainder, remainder);
    }
    EXPECT_EQ(portableWideProduct(~0ull, ~0ull), (WideInteger{~0ull - 1, 1}));
}

#if LDBL_MANT_DIG == 64

std::optional<Extended> hardwareParse(const QString &text, QChar separator)
{
    const std::optional<long double> value = hardware::parse(text, separator);
    return value ? std::optional<Extended>(hardware::bitsOf(*value)) : std::nullopt;
}

QString hardwareOutcome(const QString &value, const QString &factor, QChar separator)
{
    const std::optional<long double> number = hardware::parse(value, separator);
    if (!number)
        return QStringLiteral("'%1' is not a valid floating point value").arg(value);
    const std::optional<long double> scale = hardware::parse(factor, separator);
    if (!scale)
        return QStringLiteral("'%1' is not a valid floating point value").arg(factor);
    return hardware::scaledProduct(*number, *scale);
}

// On x86 the software agrees bit for bit with the x87 itself: the parsed
// values, their product and the final result or failure. A new seed each run
// covers new ground; a failure names it.
TEST(Extended, AgreesWithTheX87BitForBit)
{
    const std::uint64_t seed = std::random_device()();
    SCOPED_TRACE(seed);
    Texts texts(seed);
    for (int i = 0; i < 1000000; ++i) {
        const QChar separator = texts.below(2) ? u'.' : u',';
        const QString value = QString::fromStdString(texts.number(char(separator.unicode())));
        const QString factor = QString::fromStdString(texts.factor(char(separator.unicode())));
        const std::optional<Extended> number = parseNumberText(value, separator);
        const std::optional<Extended> scale = parseNumberText(factor, separator);
        ASSERT_EQ(number, hardwareParse(value, separator)) << value.toStdString();
        ASSERT_EQ(scale, hardwareParse(factor, separator)) << factor.toStdString();
        if (number && scale) {
            ASSERT_EQ(*scale * *number, hardware::bitsOf(hardware::valueOf(*scale) * hardware::valueOf(*number)))
                << value.toStdString() << " x " << factor.toStdString();
        }
        ASSERT_EQ(outcomeOf(value, factor, separator), hardwareOutcome(value, factor, separator))
            << value.toStdString() << " x " << factor.toStdString();
    }
}

// Division and the sum with a digit on their own, over the whole range, the
// subnormal one included: the number rule reaches some of their corners only
// rarely.
TEST(Extended, DividesAndAddsAsTheX87)
{
    std::mt19937_64 random(std::random_device{}());
    const auto anyValue = [&] {
        const auto exponent = static_cast<std::uint16_t>(random() % 3 == 0 ? random() % 80 : random() % 0x7fff);
        std::uint64_t significand = random() >> (random() % 4 == 0 ? random() % 64 : 0);
        // Only the integer bit tells normal from subnormal: no unnormal or pseudo-denormal encodings.
        if (exponent != 0)
            significand |= std::uint64_t(1) << 63;
        else
            significand &= ~(std::uint64_t(1) << 63);
        const bool negative = random() % 2 == 0;
        return Extended(negative, exponent, significand);
    };
    for (int i = 0; i < 1000000; ++i) {
        const Extended a = anyValue();
        const Extended b = anyValue();
        if (!b.isZero()) {
            ASSERT_EQ(a / b, hardware::bitsOf(hardware::valueOf(a) / hardware::valueOf(b))) << a << " / " << b;
        }
        const Extended positive = a.isNegative() ? -a : a;
        const unsigned digit = unsigned(random() % 10);
        ASSERT_EQ(plusDigit(positive, digit), hardware::bitsOf(hardware::valueOf(positive) + digit)) << positive << " + " << digit;
        const std::optional<std::int64_t> rounded = a.roundedToInt64();
        const long double hardwareRounded = std::rintl(hardware::valueOf(a));
        if (hardwareRounded >= -0x1p63L && hardwareRounded < 0x1p63L)
            ASSERT_EQ(rounded, static_cast<std::int64_t>(hardwareRounded)) << a;
        else
            ASSERT_FALSE(rounded.has_value()) << a;
    }
}

#endif

} // namespace
