#pragma once

#include "conversion/Extended.h"

#include <array>

// The nearest extended values of powers of ten, in the three steps in which a
// decimal scale is applied: 10^p = 10^(p mod 32) * 10^(32 * ((p / 32) mod 16)) * 10^(512 * (p / 512)).
namespace powers_of_ten {
// 10^0 .. 10^31
extern const std::array<Extended, 32> units;
// 10^32, 10^64, .. 10^480 (index k - 1 holds 10^(32k))
extern const std::array<Extended, 15> thirtyTwos;
// 10^512, 10^1024, .. 10^4608 (index k - 1 holds 10^(512k))
extern const std::array<Extended, 9> fiveHundredTwelves;
}
