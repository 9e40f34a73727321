// The exact scaling against the model on GMP's rationals, on a million
// random cases a run, most of them at or next to a tie after scaling. A new
// seed each run covers new ground; a failure names it.
#include "generation/ExactScaling.h"
#include "generation/GenerationSettings.h"
#include "tests/ScalingModel.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

struct Case {
    std::string number;
    int width;
    int baseWidth;
    int decimals;
};

class Cases {
public:
    explicit Cases(std::uint64_t seed) : random_(seed) {}

    Case next()
    {
        Case c;
        c.decimals = int(below(7));
        c.width = width();
        c.baseWidth = baseWidthFor(c.width);
        const long fractionDigits = long(below(13));
        c.number = number(fractionDigits, long(below(30 - fractionDigits)) + (fractionDigits == 0 ? 1 : 0));
        if (below(4) != 0) {
            // At or next to the tie of the rounding: the number whose scaled
            // value is k + 1/2 units, cut to fractionDigits.
            const mpq_class scaled = model::exactlyScaled(c.number, c.width, c.baseWidth) * model::powerOfTen(c.decimals);
            mpz_class tie;
            mpz_fdiv_q(tie.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
            const mpq_class wanted = (mpq_class(tie) + mpq_class(1, 2)) * c.baseWidth / c.width / model::powerOfTen(c.decimals) *
                                     model::powerOfTen(fractionDigits);
            mpz_class units;
            mpz_fdiv_q(units.get_mpz_t(), wanted.get_num_mpz_t(), wanted.get_den_mpz_t());
            units += long(below(3)) - 1;
            const std::string text = model::decimalText(units, int(fractionDigits));
            if (text.size() <= 31 && text != "0")
                c.number = fractionDigits > 0 && text.find('.') == std::string::npos ? text + "." + std::string(size_t(fractionDigits), '0') : text;
        }
        if (below(2) != 0 && c.number[0] != '-')
            c.number.insert(0, 1, '-');
        return c;
    }

private:
    std::uint64_t below(std::uint64_t n) { return random_() % n; }

    int width()
    {
        switch (below(3)) {
        case 0: return int(below(100000)) + 1;
        case 1: return int(below(1400)) + 1;
        default: {
            static const int usual[] = {320, 360, 384, 392, 400, 411, 432, 480, 533, 600, 640, 720, 768, 800, 840, 960, 1024, 1280};
            return usual[below(std::size(usual))];
        }
        }
    }

    int baseWidthFor(int width)
    {
        switch (below(4)) {
        case 0: return int(below(100000)) + 1;
        case 1: return width; // ratio 1: ties come from the digits dropped
        case 2: { // a divisor of a power of ten: exact ties after the division
            static const int divisors[] = {1, 2, 4, 5, 8, 10, 16, 20, 25, 32, 40, 50, 80, 100, 125, 160, 200, 250, 320, 400,
                                           500, 625, 800, 1000, 1250, 1600, 2000, 2500, 3125, 4000, 5000, 6250, 10000,
                                           12500, 20000, 25000, 31250, 50000, 100000};
            return divisors[below(std::size(divisors))];
        }
        default: return int(below(1400)) + 1;
        }
    }

    std::string number(long fractionDigits, long wholeDigits)
    {
        std::string text;
        for (long i = 0; i < wholeDigits; ++i)
            text += char('0' + below(10));
        if (fractionDigits > 0) {
            text += '.';
            for (long i = 0; i < fractionDigits; ++i)
                text += char('0' + below(10));
        }
        return text;
    }

    std::mt19937_64 random_;
};

TEST(ScalingModel, AgreesOnAMillionRandomCasesNearTies)
{
    const std::uint64_t seed = std::random_device()();
    SCOPED_TRACE(seed);
    Cases cases(seed);
    for (int i = 0; i < 1000000; ++i) {
        const Case c = cases.next();
        const std::string expected = model::scaledDecimal(c.number, c.width, c.baseWidth, c.decimals);
        const QString got = scaledDecimal(QString::fromStdString(c.number), c.width, c.baseWidth, c.decimals);
        ASSERT_EQ(got.toStdString(), expected) << c.number << " * " << c.width << " / " << c.baseWidth << " at " << c.decimals;
    }
}

// How far a value follows the width, its floor and its cap, as the model
// says them on rationals: f = 1 + S (W/N - 1), held between min-scale and
// max-scale, v f rounded half to even; dp and sp (text-scaling), values cut
// to a few digits so that ties come often.
TEST(ScalingModel, TheStrengthFloorAndCapAgreeWithTheModel)
{
    const std::uint64_t seed = std::random_device()();
    SCOPED_TRACE(seed);
    std::mt19937_64 random(seed);
    const auto below = [&](std::uint64_t n) { return int(random() % n); };
    for (int i = 0; i < 200000; ++i) {
        ScalingSettings settings;
        settings.strength = below(101);
        if (below(2) == 0)
            settings.textStrength = below(101);
        settings.maxScale = below(3) == 0 ? 0 : 100 + below(300);
        settings.minScale = below(3) == 0 ? 0 : 1 + below(settings.maxScale == 0 ? 200 : settings.maxScale);
        const bool sp = below(2) == 0;
        const int writtenFor = 100 + below(1100);
        const int width = 1 + below(2000);
        settings.decimals = below(4);
        const std::string number = (below(5) == 0 ? "-" : "") + std::to_string(below(500)) + (below(2) == 0 ? "." + std::to_string(below(10)) : "");

        const int strength = sp ? settings.textStrength.value_or(settings.strength) : settings.strength;
        const std::string expected =
            model::scaledAsFarAs(number, width, writtenFor, strength, settings.minScale, settings.maxScale, settings.decimals);
        const Factor got = factorOf(settings, sp, width, writtenFor);
        ASSERT_EQ(scaledDecimal(QString::fromStdString(number), int(got.numerator), int(got.denominator), settings.decimals).toStdString(), expected)
            << number << (sp ? "sp" : "dp") << " written for " << writtenFor << " at " << width << ", strength " << strength << ", between "
            << settings.minScale << " and " << settings.maxScale << " hundredths, " << settings.decimals << " decimals";
        // The plain rule is the proportional one.
        if (strength == 100 && settings.maxScale == 0 && settings.minScale == 0) {
            mpq_class proportional(width, writtenFor);
            proportional.canonicalize();
            ASSERT_EQ(mpq_class(long(got.numerator), long(got.denominator)), proportional);
        }
    }
}

} // namespace
