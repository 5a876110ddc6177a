#include "engine/splitfft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace jyx {

namespace {

using Cpx = SplitFft::Cpx;

/// The factor R of n = R·C: the largest divisor not above the square root, so that both
/// transforms are short; a short n stays one row (its plan's table is small).
std::size_t RowsOf(std::size_t n) {
  if (n <= 4096) return 1;
  std::size_t best = 1;
  for (std::size_t d = 2; d * d <= n; ++d)
    if (n % d == 0) best = d;
  return best;
}

Cpx Mul(Cpx a, Cpx b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

}  // namespace

SplitFft::SplitFft(std::size_t n)
    : n_(n),
      rows_(RowsOf(n)),
      cols_(n / rows_),
      colFft_(rows_, false),
      rowFft_(cols_, false),
      fine_(kFine),
      coarse_((2 * n >> kFineBits) + 1) {
  const double step = -std::acos(-1.0) / static_cast<double>(n);
  for (std::size_t r = 0; r < kFine; ++r) fine_[r] = std::polar(1.0, step * static_cast<double>(r));
  for (std::size_t j = 0; j < coarse_.size(); ++j)
    coarse_[j] = std::polar(1.0, step * static_cast<double>(j << kFineBits));
  scratch_.resize(2 * kBatch * rows_ + cols_);
}

void SplitFft::rowPass(Cpx* x, bool twiddle) {
  Cpx* tmp = scratch_.data() + 2 * kBatch * rows_;
  for (std::size_t r = 0; r < rows_; ++r) {
    Cpx* row = x + r * cols_;
    rowFft_.transform(row, tmp);
    if (twiddle && r > 0) {
      for (std::size_t c = 0, e = 0; c < cols_; ++c, e += 2 * r) row[c] = Mul(tmp[c], root(e));
    } else {
      std::copy(tmp, tmp + cols_, row);
    }
  }
}

void SplitFft::columnPass(Cpx* x, std::size_t inRows, std::size_t outRows, bool twiddle) {
  const std::size_t R = rows_, C = cols_;
  Cpx* in = scratch_.data();
  Cpx* out = in + kBatch * R;
  for (std::size_t c0 = 0; c0 < C; c0 += kBatch) {
    const std::size_t nb = std::min(kBatch, C - c0);
    // Gathered row by row, so that each row's piece is read once and whole.
    for (std::size_t r = 0; r < inRows; ++r) {
      const Cpx* from = x + r * C + c0;
      for (std::size_t b = 0; b < nb; ++b) in[b * R + r] = from[b];
    }
    for (std::size_t b = 0; b < nb; ++b) {
      std::fill(in + b * R + inRows, in + (b + 1) * R, Cpx());
      colFft_.transform(in + b * R, out + b * R);
    }
    for (std::size_t r = 0; r < outRows; ++r) {
      Cpx* to = x + r * C + c0;
      if (twiddle) {
        for (std::size_t b = 0; b < nb; ++b) to[b] = Mul(out[b * R + r], root(2 * r * (c0 + b)));
      } else {
        for (std::size_t b = 0; b < nb; ++b) to[b] = out[b * R + r];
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
