// The split FFT under the hourly convolution: its spectrum against the DFT's sum, the
// way back from its slot order, and the real convolution against the direct sum, for
// lengths that are one row, a short two-dimensional view and a hundred years of hours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "engine/splitfft.h"

namespace jyx {
namespace {

using Cpx = std::complex<double>;

/// Indices spread over 0 .. n-1 with both ends.
std::vector<std::size_t> Sampled(std::size_t n, std::size_t count) {
  std::vector<std::size_t> k{0, n / 2, n - 1};
  if (n > 1) k.push_back(1);
  for (std::size_t i = 1; i <= count; ++i) k.push_back(i * 7919 % n);
  return k;
}

TEST(SplitFft, SpectrumIsTheDftAndComesBackFromItsSlots) {
  // 3000: 50 rows of 60; 7200: 80 rows of 90 (rows and columns not a multiple of the
  // four transforms done together); 884736: 864 rows of 1024 (a hundred years).
  for (const std::size_t n : {3000u, 7200u, 884736u}) {
    SCOPED_TRACE(n);
    SplitFft fft(n);
    EXPECT_EQ(fft.rows() * fft.columns(), n);
    std::mt19937_64 rng(n);
    std::uniform_real_distribution<double> u(-1, 1);
    const std::size_t used = n / 2 + 3;  // the rest counts as zero, whatever it holds
    std::vector<Cpx> x(n, Cpx(99, 99));
    for (std::size_t j = 0; j < used; ++j) x[j] = Cpx(u(rng), u(rng));
    std::vector<Cpx> X = x;
    fft.forward(X.data(), used);
    const long double pi = std::acos(-1.0L);
    for (const std::size_t k : Sampled(n, 12)) {
      // e^(-2 pi i jk / n) by steps in extended precision (drift ~1e-13 at the end)
      const long double a = -2 * pi * static_cast<long double>(k) / n;
      const std::complex<long double> step(std::cos(a), std::sin(a));
      std::complex<long double> sum = 0, w = 1;
      for (std::size_t j = 0; j < used; ++j, w *= step)
        sum += std::complex<long double>(x[j].real(), x[j].imag()) * w;
      const Cpx got = X[fft.slot(k)];
      EXPECT_NEAR(got.real(), static_cast<double>(sum.real()), 1e-9) << k;
      EXPECT_NEAR(got.imag(), static_cast<double>(sum.imag()), 1e-9) << k;
    }
    // Conjugated, the slot-ordered spectrum transforms back to the series times n.
    for (Cpx& v : X) v = std::conj(v);
    const std::size_t keep = used - 5;
    fft.forwardFromSlots(X.data(), keep);
    double worst = 0;
    for (std::size_t j = 0; j < keep; ++j)
      worst = std::max(worst, std::abs(std::conj(X[j]) / static_cast<double>(n) - x[j]));
    EXPECT_LT(worst, 1e-13);
  }
}

TEST(SplitFft, RealConvolutionEqualsTheDirectSum) {
  struct Case {
    std::size_t n, m0;
  };
  // Odd and even lengths, single values, one row and two-dimensional views, the window
  // evaluation's shorter transform (exact from m0 on), and a hundred years of hours.
  const Case cases[] = {{1, 0},     {2, 0},         {3, 0},      {17, 0},    {4097, 0},
                        {17521, 0}, {17520, 17000}, {8761, 100}, {876000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n " << c.n << " m0 " << c.m0);
    const std::size_t N = ConvolutionSize(c.n, c.m0);
    ASSERT_GE(2 * N, c.n + 1);
    std::mt19937_64 rng(c.n);
    std::uniform_real_distribution<double> u(-1, 1);
    // Load steps of either sign and a g-function that rises and levels off.
    std::vector<double> a(2 * N, 7.0), b(2 * N, 7.0);  // beyond n: not to be read
    for (std::size_t j = 0; j < c.n; ++j) {
      a[j] = (j % 5 == 0 ? 30 : 1) * u(rng);
      b[j] = 7 - 4 / std::sqrt(1.0 + static_cast<double>(j));
    }
    const std::vector<double> a0 = a, b0 = b;
    ConvolveReal(a.data(), b.data(), c.n, N);
    for (const std::size_t i : Sampled(c.n, 20)) {
      if (i < c.m0) continue;
      long double sum = 0;
      for (std::size_t j = 0; j <= i; ++j) sum += static_cast<long double>(a0[j]) * b0[i - j];
      ASSERT_NEAR(a[i], static_cast<double>(sum), 1e-9) << i;
    }
  }
}

}  // namespace
}  // namespace jyx
