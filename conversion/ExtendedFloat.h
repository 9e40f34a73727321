#pragma once

#include <limits>

// The numbers of a conversion are computed in the 80-bit x87 extended format.
// Results are only reproducible bit for bit with exactly that format.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::radix == 2 && std::numeric_limits<Extended>::digits == 64,
              "long double must have the 64-bit significand of the x87 extended format");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::min_exponent == -16381,
              "long double must have the exponent range of the x87 extended format");
static_assert(std::numeric_limits<Extended>::has_denorm == std::denorm_present,
              "long double must keep subnormal values");
