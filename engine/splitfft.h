#pragma once
/// @file splitfft.h
/// @brief The FFT under the hourly simulation's convolution: a complex transform of
/// length N = R·C done as C transforms of length R down the columns and R of length C
/// along the rows of an R × C view of the data, so that no table of N twiddles is built
/// or read, and every short transform works in the cache. The short transforms run
/// four at a time, side by side in vector registers (mixed radix 4, 2, 3, 5, self-
/// sorting). On top of it the exact linear convolution of two real series by real FFT
/// in double precision.

#include <complex>
#include <cstddef>
#include <vector>

namespace jyx {

/// A complex DFT, X[k] = sum over j of x[j] e^(-2 pi i jk / N), of a length N whose
/// prime factors are 2, 3 and 5. The transform works in place and leaves the spectrum in
/// the transposed order of its R × C view: X[k] at slot(k). The convolution needs no
/// other order, since a second transform reads that order back (forwardFromSlots).
class SplitFft {
 public:
  using Cpx = std::complex<double>;
  static constexpr std::size_t kLanes = 4;  ///< short transforms done together

  /// The radices and twiddles e^(-2 pi i t / n) of the short transforms of length n.
  struct LanePlan {
    explicit LanePlan(std::size_t length);
    std::size_t n;
    std::vector<int> radices;
    std::vector<double> twr, twi;
  };

  explicit SplitFft(std::size_t n);

  std::size_t size() const { return n_; }
  std::size_t rows() const { return rows_; }     ///< R: the length of the column transforms
  std::size_t columns() const { return cols_; }  ///< C: the length of the row transforms
  /// Where forward() leaves X[k]: k = k1 + R·k2 (k1 < R) at C·k1 + k2.
  std::size_t slot(std::size_t k) const { return cols_ * (k % rows_) + k / rows_; }
  /// e^(-i pi e / N) for 0 <= e < 2N (two short tables and one product; error ~1e-16).
  Cpx root(std::size_t e) const {
    const Cpx c = coarse_[e >> kFineBits], f = fine_[e & (kFine - 1)];
    return {c.real() * f.real() - c.imag() * f.imag(), c.real() * f.imag() + c.imag() * f.real()};
  }

  /// @brief x[0 .. N-1] in natural order, of which x[used ..] count as zero (set to zero
  /// where the transform reads them, not read beyond), becomes its DFT, X[k] at slot(k).
  void forward(Cpx* x, std::size_t used);
  /// @brief The DFT of the series whose value k stands at slot(k): afterwards x[j] holds
  /// sum over k of X[k] e^(-2 pi i jk / N) in natural order for j < keep; what lies
  /// beyond is scratch.
  void forwardFromSlots(Cpx* x, std::size_t keep);

 private:
  static constexpr std::size_t kFineBits = 10, kFine = std::size_t{1} << kFineBits;
  /// The R·C elements' twiddle step between the two passes: x[C r + c] *= e^(-2 pi i rc / N).
  void rowPass(Cpx* x, bool twiddle);
  void columnPass(Cpx* x, std::size_t inRows, std::size_t outRows, bool twiddle);
  /// The kLanes transforms gathered into the scratch's first half; their result's real
  /// parts (the imaginary ones follow at kLanes · max(R, C)).
  const double* transform(const LanePlan& p, bool& second);

  std::size_t n_, rows_, cols_;
  LanePlan colPlan_, rowPlan_;
  std::vector<Cpx> fine_, coarse_;
  std::vector<double> scratch_;  // kLanes series: real, imaginary, and again for the passes
};

/// @brief Complex length N (prime factors 2, 3, 5) of the real transforms that give the
/// samples m0 .. n-1 of the linear convolution of two series of n samples exactly.
std::size_t ConvolutionSize(std::size_t n, std::size_t m0);

/// @brief c[i] = sum over j <= i of a[j] b[i - j]: a and b each hold 2N doubles (N from
/// ConvolutionSize(n, m0)), the series in a[0 .. n-1] and b[0 .. n-1] (what lies beyond
/// is not read); c replaces a[0 .. n-1], exact for i >= m0. b is overwritten. The plans
/// of the sizes the thread used last are kept.
void ConvolveReal(double* a, double* b, std::size_t n, std::size_t N);

}  // namespace jyx
