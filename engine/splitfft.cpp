#include "engine/splitfft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace jyx {

namespace {

using Cpx = SplitFft::Cpx;

/// The factor R of n = R·C: the largest divisor not above the square root, so that both
/// transforms are short.
std::size_t RowsOf(std::size_t n) {
  std::size_t best = 1;
  for (std::size_t d = 2; d * d <= n; ++d)
    if (n % d == 0) best = d;
  return best;
}

Cpx Mul(Cpx a, Cpx b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// ---------------------------------------------------------------------------------
// Four transforms at once
//
// The short transforms run four at a time, element e of series b at [e·4 + b] of a
// real and an imaginary array, so that every step of a butterfly is the same operation
// on four numbers side by side: one vector instruction where the processor has AVX2
// (the program picks that version of the transform when it starts), else two.

using Lanes = double __attribute__((vector_size(SplitFft::kLanes * sizeof(double))));

struct Z {
  Lanes re, im;
};

#define JYX_INLINE inline __attribute__((always_inline))

// The arrays are aligned to a double only: the lanes are read and written by copy, which
// the compiler turns into unaligned vector loads and stores (a pointer to the vector type
// would let it take the vector's alignment for granted).
JYX_INLINE Z Load(const double* re, const double* im, std::size_t e) {
  Z z;
  std::memcpy(&z.re, re + e * SplitFft::kLanes, sizeof z.re);
  std::memcpy(&z.im, im + e * SplitFft::kLanes, sizeof z.im);
  return z;
}

JYX_INLINE void Store(double* re, double* im, std::size_t e, const Z& z) {
  std::memcpy(re + e * SplitFft::kLanes, &z.re, sizeof z.re);
  std::memcpy(im + e * SplitFft::kLanes, &z.im, sizeof z.im);
}

JYX_INLINE Z Add(const Z& a, const Z& b) { return {a.re + b.re, a.im + b.im}; }
JYX_INLINE Z Sub(const Z& a, const Z& b) { return {a.re - b.re, a.im - b.im}; }
/// -i · a
JYX_INLINE Z MulMinusI(const Z& a) { return {a.im, -a.re}; }
JYX_INLINE Z Scale(const Z& a, double f) { return {a.re * f, a.im * f}; }
JYX_INLINE Z Twiddle(const Z& a, double wr, double wi) {
  return {a.re * wr - a.im * wi, a.re * wi + a.im * wr};
}

/// One radix-P pass of the self-sorting (Stockham) transform of the series of length n
/// still to split, s series side by side: y[k + s(Pq + j)] = w^(qj) · sum over t of
/// x[k + s(q + mt)] e^(-2 pi i jt / P), m = n / P, w = e^(-2 pi i / n).
template <int P>
JYX_INLINE void Pass(const SplitFft::LanePlan& p, std::size_t n, std::size_t s, const double* xr,
                     const double* xi, double* yr, double* yi) {
  const std::size_t m = n / P, step = p.n / n;
  for (std::size_t q = 0; q < m; ++q) {
    for (std::size_t k = 0; k < s; ++k) {
      Z a[P];
      for (int t = 0; t < P; ++t)
        a[t] = Load(xr, xi, k + s * (q + m * static_cast<std::size_t>(t)));
      Z y[P];
      if constexpr (P == 2) {
        y[0] = Add(a[0], a[1]);
        y[1] = Sub(a[0], a[1]);
      } else if constexpr (P == 4) {
        const Z t0 = Add(a[0], a[2]), t1 = Sub(a[0], a[2]);
        const Z t2 = Add(a[1], a[3]), t3 = MulMinusI(Sub(a[1], a[3]));
        y[0] = Add(t0, t2);
        y[2] = Sub(t0, t2);
        y[1] = Add(t1, t3);
        y[3] = Sub(t1, t3);
      } else if constexpr (P == 3) {
        constexpr double kS = 0.86602540378443864676;  // sin(2 pi / 3)
        const Z b = Add(a[1], a[2]);
        const Z t = Sub(a[0], Scale(b, 0.5));
        const Z u = Scale(MulMinusI(Sub(a[1], a[2])), kS);
        y[0] = Add(a[0], b);
        y[1] = Add(t, u);
        y[2] = Sub(t, u);
      } else {
        static_assert(P == 5);
        constexpr double c1 = 0.30901699437494742410, c2 = -0.80901699437494742410;
        constexpr double s1 = 0.95105651629515357212, s2 = 0.58778525229247312917;
        const Z b1 = Add(a[1], a[4]), b2 = Add(a[2], a[3]);
        const Z d1 = Sub(a[1], a[4]), d2 = Sub(a[2], a[3]);
        const Z r1 = Add(a[0], Add(Scale(b1, c1), Scale(b2, c2)));
        const Z r2 = Add(a[0], Add(Scale(b1, c2), Scale(b2, c1)));
        const Z i1 = MulMinusI(Add(Scale(d1, s1), Scale(d2, s2)));
        const Z i2 = MulMinusI(Sub(Scale(d1, s2), Scale(d2, s1)));
        y[0] = Add(a[0], Add(b1, b2));
        y[1] = Add(r1, i1);
        y[4] = Sub(r1, i1);
        y[2] = Add(r2, i2);
        y[3] = Sub(r2, i2);
      }
      const std::size_t out = k + s * P * q;
      Store(yr, yi, out, y[0]);
      for (int j = 1; j < P; ++j) {
        const std::size_t e = q * static_cast<std::size_t>(j) * step;  // < p.n
        Store(yr, yi, out + s * static_cast<std::size_t>(j),
              q == 0 ? y[j] : Twiddle(y[j], p.twr[e], p.twi[e]));
      }
    }
  }
}

/// The four transforms of the plan's length in (re, im) (and scratch (re2, im2)):
/// X[k] = sum over j of x[j] e^(-2 pi i jk / n). Returns true when the result is in
/// (re2, im2), false when in (re, im).
#if defined(__x86_64__) && defined(__GNUC__)
#define JYX_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define JYX_VECTOR_CLONES
#endif

JYX_VECTOR_CLONES bool LaneTransform(const SplitFft::LanePlan& p, double* re, double* im,
                                     double* re2, double* im2) {
  std::size_t n = p.n, s = 1;
  bool swapped = false;
  for (const int P : p.radices) {
    double *xr = swapped ? re2 : re, *xi = swapped ? im2 : im;
    double *yr = swapped ? re : re2, *yi = swapped ? im : im2;
    switch (P) {
      case 4:
        Pass<4>(p, n, s, xr, xi, yr, yi);
        break;
      case 2:
        Pass<2>(p, n, s, xr, xi, yr, yi);
        break;
      case 3:
        Pass<3>(p, n, s, xr, xi, yr, yi);
        break;
      default:
        Pass<5>(p, n, s, xr, xi, yr, yi);
        break;
    }
    n /= static_cast<std::size_t>(P);
    s *= static_cast<std::size_t>(P);
    swapped = !swapped;
  }
  return swapped;
}

}  // namespace

SplitFft::LanePlan::LanePlan(std::size_t length) : n(length), twr(length), twi(length) {
  std::size_t r = length;
  for (const int P : {4, 2, 3, 5})
    while (r % static_cast<std::size_t>(P) == 0) {
      radices.push_back(P);
      r /= static_cast<std::size_t>(P);
    }
  // Only 2, 3 and 5 divide the lengths the convolution takes (ConvolutionSize).
  const double step = -2 * std::acos(-1.0) / static_cast<double>(length);
  for (std::size_t t = 0; t < length; ++t) {
    const Cpx w = std::polar(1.0, step * static_cast<double>(t));
    twr[t] = w.real();
    twi[t] = w.imag();
  }
}

SplitFft::SplitFft(std::size_t n)
    : n_(n),
      rows_(RowsOf(n)),
      cols_(n / rows_),
      colPlan_(rows_),
      rowPlan_(cols_),
      fine_(kFine),
      coarse_((2 * n >> kFineBits) + 1) {
  const double step = -std::acos(-1.0) / static_cast<double>(n);
  for (std::size_t r = 0; r < kFine; ++r) fine_[r] = std::polar(1.0, step * static_cast<double>(r));
  for (std::size_t j = 0; j < coarse_.size(); ++j)
    coarse_[j] = std::polar(1.0, step * static_cast<double>(j << kFineBits));
  scratch_.resize(4 * kLanes * std::max(rows_, cols_));
}

const double* SplitFft::transform(const LanePlan& p, bool& imagAt) {
  const std::size_t len = kLanes * std::max(rows_, cols_);
  double* re = scratch_.data();
  const bool second = LaneTransform(p, re, re + len, re + 2 * len, re + 3 * len);
  imagAt = second;
  return second ? re + 2 * len : re;
}

void SplitFft::rowPass(Cpx* x, bool twiddle) {
  const std::size_t R = rows_, C = cols_, len = kLanes * std::max(R, C);
  double* re = scratch_.data();
  double* im = re + len;
  for (std::size_t r0 = 0; r0 < R; r0 += kLanes) {
    const std::size_t nb = std::min(kLanes, R - r0);
    for (std::size_t b = 0; b < kLanes; ++b) {
      const Cpx* row = x + (r0 + std::min(b, nb - 1)) * C;  // spare lanes: any row
      for (std::size_t c = 0; c < C; ++c) {
        re[c * kLanes + b] = row[c].real();
        im[c * kLanes + b] = row[c].imag();
      }
    }
    bool second;
    const double* out = transform(rowPlan_, second);
    const double* outIm = out + len;
    for (std::size_t b = 0; b < nb; ++b) {
      const std::size_t r = r0 + b;
      Cpx* row = x + r * C;
      if (twiddle && r > 0) {
        for (std::size_t c = 0, e = 0; c < C; ++c, e += 2 * r)
          row[c] = Mul(Cpx(out[c * kLanes + b], outIm[c * kLanes + b]), root(e));
      } else {
        for (std::size_t c = 0; c < C; ++c)
          row[c] = Cpx(out[c * kLanes + b], outIm[c * kLanes + b]);
      }
    }
  }
}

void SplitFft::columnPass(Cpx* x, std::size_t inRows, std::size_t outRows, bool twiddle) {
  const std::size_t R = rows_, C = cols_, len = kLanes * std::max(R, C);
  double* re = scratch_.data();
  double* im = re + len;
  for (std::size_t c0 = 0; c0 < C; c0 += kLanes) {
    const std::size_t nb = std::min(kLanes, C - c0);
    // Gathered row by row, so that each row's piece is read once and whole.
    for (std::size_t r = 0; r < inRows; ++r) {
      const Cpx* from = x + r * C + c0;
      for (std::size_t b = 0; b < kLanes; ++b) {
        const Cpx v = b < nb ? from[b] : Cpx();
        re[r * kLanes + b] = v.real();
        im[r * kLanes + b] = v.imag();
      }
    }
    std::fill(re + inRows * kLanes, re + R * kLanes, 0.0);
    std::fill(im + inRows * kLanes, im + R * kLanes, 0.0);
    bool second;
    const double* out = transform(colPlan_, second);
    const double* outIm = out + len;
    for (std::size_t r = 0; r < outRows; ++r) {
      Cpx* to = x + r * C + c0;
      if (twiddle) {
        for (std::size_t b = 0; b < nb; ++b)
          to[b] = Mul(Cpx(out[r * kLanes + b], outIm[r * kLanes + b]), root(2 * r * (c0 + b)));
      } else {
        for (std::size_t b = 0; b < nb; ++b)
          to[b] = Cpx(out[r * kLanes + b], outIm[r * kLanes + b]);
      }
    }
  }
}

void SplitFft::forward(Cpx* x, std::size_t used) {
  used = std::min(used, n_);
  const std::size_t inRows = (used + cols_ - 1) / cols_;
  std::fill(x + used, x + inRows * cols_, Cpx());
  if (rows_ > 1) columnPass(x, inRows, rows_, true);
  rowPass(x, false);
}

void SplitFft::forwardFromSlots(Cpx* x, std::size_t keep) {
  keep = std::min(keep, n_);
  rowPass(x, true);
  if (rows_ > 1) columnPass(x, rows_, (keep + cols_ - 1) / cols_, false);
}

// ---------------------------------------------------------------------------------

namespace {

/// Smallest N >= n whose only prime factors are 2, 3 and 5.
std::size_t FastSize(std::size_t n) {
  for (std::size_t m = std::max<std::size_t>(n, 1);; ++m) {
    std::size_t r = m;
    for (std::size_t p : {2u, 3u, 5u})
      while (r % p == 0) r /= p;
    if (r == 1) return m;
  }
}

/// The plans of the sizes this thread used last (a full run and the depth search's
/// windows use two sizes; each is planned once and kept).
SplitFft& PlanFor(std::size_t N) {
  thread_local std::array<std::unique_ptr<SplitFft>, 3> plans;
  thread_local std::size_t next = 0;
  for (auto& p : plans)
    if (p && p->size() == N) return *p;
  auto& slot = plans[next];
  next = (next + 1) % plans.size();
  slot = std::make_unique<SplitFft>(N);
  return *slot;
}

}  // namespace

std::size_t ConvolutionSize(std::size_t n, std::size_t m0) {
  // A circular convolution of length M folds the terms of j > i onto the lags
  // M + i - j, which lie beyond the series (zero) for every i >= m0 when
  // M >= 2n - 1 - m0.
  const std::size_t M = std::max(n, 2 * n - 1 - std::min(m0, n - 1));
  return FastSize((M + 1) / 2);
}

// The real series of 2N samples are transformed as N complex values z[j] = x[2j] +
// i x[2j + 1]. With Z = DFT_N(z) and w = e^(-i pi k / N), the real spectrum is
//   X[k] = E + w O,  X[N - k] = conj(E - w O),  E = (Z[k] + conj Z[N-k]) / 2,
//   O = (Z[k] - conj Z[N-k]) / (2i),
// for k = 0 .. N (Z[N] = Z[0]). Back from the product P = X_a X_b: z_c = IDFT_N(E' + i O')
// with E' = (P[k] + conj P[N-k]) / 2, O' = (P[k] - conj P[N-k]) / 2 · conj(w), and
// IDFT_N(Y) = conj(DFT_N(conj Y)) / N. The pair k, N - k is taken together: both read
// the same two slots and write them.
void ConvolveReal(double* a, double* b, std::size_t n, std::size_t N) {
  if (n == 0) return;
  SplitFft& p = PlanFor(N);
  const std::size_t used = (n + 1) / 2;
  if (n % 2 == 1) a[n] = b[n] = 0.0;  // the imaginary half of the last value used
  Cpx* A = reinterpret_cast<Cpx*>(a);
  Cpx* B = reinterpret_cast<Cpx*>(b);
  p.forward(A, used);
  p.forward(B, used);

  auto pair = [&](std::size_t k, std::size_t sk, std::size_t sm) {
    const Cpx w = p.root(k);
    auto spectrum = [&](const Cpx* Z, Cpx& xk, Cpx& xm) {
      const Cpx zk = Z[sk], zm = std::conj(Z[sm]);
      const Cpx e = 0.5 * (zk + zm);
      const Cpx d = 0.5 * (zk - zm);
      const Cpx wo = Mul(w, Cpx(d.imag(), -d.real()));  // w · d / i
      xk = e + wo;
      xm = std::conj(e - wo);
    };
    Cpx ak, am, bk, bm;
    spectrum(A, ak, am);
    spectrum(B, bk, bm);
    const Cpx pk = Mul(ak, bk), pm = Mul(am, bm);
    const Cpx e = 0.5 * (pk + std::conj(pm));
    const Cpx o = Mul(0.5 * (pk - std::conj(pm)), std::conj(w));
    // Z' = e + i o at k and conj(e) + i conj(o) at N - k, both stored conjugated.
    A[sk] = Cpx(e.real() - o.imag(), -(e.imag() + o.real()));
    A[sm] = Cpx(e.real() + o.imag(), e.imag() - o.real());
  };
  // Slot rows k1 and R - k1 hold the pairs: k = k1 + R k2 and N - k = (R - k1) + R (C-1-k2)
  // for k1 > 0, (C - k2) mod C in row 0.
  const std::size_t R = p.rows(), C = p.columns();
  for (std::size_t k1 = 0; 2 * k1 <= R; ++k1) {
    const std::size_t m1 = (R - k1) % R;
    for (std::size_t k2 = 0; k2 < C; ++k2) {
      const std::size_t m2 = k1 == 0 ? (C - k2) % C : C - 1 - k2;
      if (k1 == m1 && k2 > m2) continue;  // a row that is its own mirror: half of it
      pair(k1 + R * k2, C * k1 + k2, C * m1 + m2);
    }
  }

  p.forwardFromSlots(A, used);
  const double inv = 1.0 / static_cast<double>(N);
  for (std::size_t j = 0; j < used; ++j) {
    const double re = A[j].real(), im = A[j].imag();
    a[2 * j] = re * inv;
    a[2 * j + 1] = -im * inv;
  }
}

}  // namespace jyx
