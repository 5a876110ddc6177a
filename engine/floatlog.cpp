#include "engine/floatlog.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace jyx {

namespace {

/// log(c) and 1/c at the centres c = 1 + (k + 1/2)/128 of the 128 bands of [1, 2).
struct BandTable {
  std::array<double, 128> logc{}, invc{};
  BandTable() {
    for (std::size_t k = 0; k < 128; ++k) {
      const double c = 1.0 + (static_cast<double>(k) + 0.5) / 128.0;
      logc[k] = std::log(c);
      invc[k] = 1.0 / c;
    }
  }
};

const BandTable& Bands() {
  static const BandTable t;
  return t;
}

constexpr std::size_t kWidth = 4;
using D4 = double __attribute__((vector_size(kWidth * sizeof(double))));
using F4 = float __attribute__((vector_size(kWidth * sizeof(float))));
using U4 = std::uint32_t __attribute__((vector_size(kWidth * sizeof(std::uint32_t))));
using I4 = std::int32_t __attribute__((vector_size(kWidth * sizeof(std::int32_t))));
using L4 = std::int64_t __attribute__((vector_size(kWidth * sizeof(std::int64_t))));

inline __attribute__((always_inline)) float Library(float x) {
  return x > 0 ? static_cast<float>(std::log(static_cast<double>(x)))
               : std::numeric_limits<float>::quiet_NaN();
}

#if defined(__x86_64__) && defined(__GNUC__)
#define JYX_LOG_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define JYX_LOG_CLONES
#endif

/// Four values: the floats of the sums, and which of them stand (else the library).
JYX_LOG_CLONES void Four(const BandTable& t, const float* x, float* out, std::size_t count) {
  for (std::size_t i = 0; i + kWidth <= count; i += kWidth) {
    F4 xv;
    std::memcpy(&xv, x + i, sizeof xv);
    const U4 bits = std::bit_cast<U4>(xv);
    const U4 expBits = bits >> 23;  // the sign bit included: negative x is >= 256
    const I4 k = std::bit_cast<I4>((bits >> 16) & 0x7fu);
    const F4 mf = std::bit_cast<F4>((bits & 0x7fffffu) | 0x3f800000u);
    const D4 m = __builtin_convertvector(mf, D4);
    const D4 c = 1.0 + (__builtin_convertvector(k, D4) + 0.5) / 128.0;
    D4 invc, logc;
    for (std::size_t l = 0; l < kWidth; ++l) {
      invc[l] = t.invc[static_cast<std::size_t>(k[l])];
      logc[l] = t.logc[static_cast<std::size_t>(k[l])];
    }
    const D4 r = (m - c) * invc;  // m - c is exact
    // log1p(r) - r, |r| <= 2^-8: the terms from r^2 to r^7.
    const D4 tail =
        r * r * (-0.5 + r * (1.0 / 3 + r * (-0.25 + r * (0.2 + r * (-1.0 / 6 + r * (1.0 / 7))))));
    // ln 2 as a head of 33 bits (e · head is exact) and the rest.
    constexpr double kLn2Head = 0x1.62e42fefp-1;
    constexpr double kLn2Tail = 0.6931471805599453094172321 - kLn2Head;
    const D4 de = __builtin_convertvector(std::bit_cast<I4>(expBits) - 127, D4);
    const D4 p = (de * kLn2Head + logc) + (r + (tail + de * kLn2Tail));
    const F4 f = __builtin_convertvector(p, F4);
    // The rounding interval of f: halfway to the float on either side.
    const U4 fb = std::bit_cast<U4>(f) & 0x7fffffffu;
    const D4 af = __builtin_convertvector(std::bit_cast<F4>(fb), D4);
    const D4 below = __builtin_convertvector(std::bit_cast<F4>(fb - 1u), D4);
    const D4 above = __builtin_convertvector(std::bit_cast<F4>(fb + 1u), D4);
    const D4 absP = __builtin_bit_cast(
        D4, __builtin_bit_cast(L4, p) & std::numeric_limits<std::int64_t>::max());
    const D4 d = absP - af;  // exact: p and f agree to 24 bits
    const D4 guard = 0x1p-46 * (1.0 + absP);
    const L4 inside = (d - guard > 0.5 * (below - af)) & (d + guard < 0.5 * (above - af));
    // x normal and positive, f neither zero nor infinite, the sum inside the interval.
    const I4 sure =
        ((expBits - 1u) < 254u) & ((fb - 1u) < 0x7f7fffffu) & __builtin_convertvector(inside, I4);
    std::uint64_t half[2];
    std::memcpy(half, &sure, sizeof half);
    if ((half[0] & half[1]) == ~std::uint64_t{0}) {
      std::memcpy(out + i, &f, sizeof f);
    } else {
      for (std::size_t l = 0; l < kWidth; ++l) out[i + l] = sure[l] != 0 ? f[l] : Library(x[i + l]);
    }
  }
}

}  // namespace

void LogOfFloats(const float* x, float* out, std::size_t n) {
  const BandTable& t = Bands();
  const std::size_t whole = n / kWidth * kWidth;
  Four(t, x, out, whole);
  for (std::size_t i = whole; i < n; ++i) {
    float pad[kWidth] = {x[i], 1, 1, 1}, got[kWidth];
    Four(t, pad, got, kWidth);
    out[i] = got[0];
  }
}

}  // namespace jyx
