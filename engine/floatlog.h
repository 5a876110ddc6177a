#pragma once
/// @file floatlog.h
/// @brief Natural logarithms of many floats at once, each the float the engine takes,
/// static_cast<float>(std::log(static_cast<double>(x))), bit for bit: the g-functions
/// take one for every month or hour of every depth tried.

#include <cstddef>

namespace jyx {

/// @brief out[i] = static_cast<float>(std::log(static_cast<double>(x[i]))) for i < n, the
/// same float for every x > 0 (including infinity); for x <= 0 or not a number out[i] is
/// not a number. x and out may be the same array.
///
/// x = 2^e · m with m in the band of [1, 2) of width 1/128 centred on c:
/// log x = e ln 2 + log c + log1p((m - c)/c), the last by its series (seven terms), all
/// in double to well within 2^-46 (1 + |log x|), four values side by side. The library's
/// logarithm is within one unit of the last place of a double. Where this sum lies
/// farther than 2^-46 (1 + |log x|) from both ends of the rounding interval of its float,
/// the library's value lies in the same interval and rounds to the same float; else
/// (about one x in 10^4, and subnormal values) the library is asked.
void LogOfFloats(const float* x, float* out, std::size_t n);

}  // namespace jyx
