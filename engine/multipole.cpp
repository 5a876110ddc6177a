/*
 * Computes the steady heat flows from the pipe legs of a borehole by the multipole method.
 * SolveMultipole first screens the problem with CheckProblem. It then builds the line-source
 * resistance matrix and inverts it with InvertMatrixFullPivot to get the zeroth-order flows. Next
 * it fills per-thread power tables and runs sweeps that update the leg multipoles, the
 * reference-circle multipoles and the flows in that order, stopping once the relative change falls
 * below tolerance or the sweep limit is reached. MultipoleRb places the legs of a single, double
 * or triple U-pipe from the design data, sets the fluid temperatures for the mode, and reports leg
 * 0's flows.
 */
#include "engine/multipole.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace jyx {

// Complex arithmetic ------------------------------------------------------------------

long double ComplexAbs(Complex z) { return std::sqrt(z.re * z.re + z.im * z.im); }

Complex ComplexMul(Complex a, Complex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

Complex ComplexScale(Complex z, long double x) { return {x * z.re, x * z.im}; }

Complex ComplexAdd(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }

Complex ComplexAddReal(Complex z, long double x) { return {z.re + x, z.im}; }

Complex ComplexDiv(Complex a, Complex b) {
  // Multiplies a by conj(b) and scales by 1/|b|², so b = 0 makes the scale infinite.
  const long double s = 1.0L / (b.re * b.re + b.im * b.im);
  return {s * (a.re * b.re + a.im * b.im), s * (a.im * b.re - a.re * b.im)};
}

Complex RealDivComplex(long double x, Complex z) {
  const long double s = 1.0L / (z.re * z.re + z.im * z.im);
  return {s * (x * z.re), s * (-x * z.im)};
}

Complex ComplexConj(Complex z) { return {z.re, -z.im}; }

// Matrix inversion ---------------------------------------------------------------------

bool InvertMatrixFullPivot(long double* a, int n) {
  // Element (r, c) lives at a[c·n + r], the column-major layout the header documents and
  // SolveMultipole fills.
  auto at = [a, n](int r, int c) -> long double& { return a[c * n + r]; };
  // The swap records hold kMaxLegs entries, so n must not exceed kMaxLegs.
  std::array<int, kMaxLegs> rowSwap{}, colSwap{};
  for (int k = 0; k < n; ++k) {
    int pr = k, pc = k;
    long double big = std::fabs(at(k, k));
    for (int c = k; c < n; ++c) {
      for (int r = k; r < n; ++r) {
        // Using >= rather than > lets a later element of equal magnitude replace the earlier one,
        // including the diagonal start value.
        if (std::fabs(at(r, c)) >= big) {
          big = std::fabs(at(r, c));
          pr = r;
          pc = c;
        }
      }
    }
    rowSwap[k] = pr;
    colSwap[k] = pc;
    if (pr != k)
      for (int c = 0; c < n; ++c) std::swap(at(k, c), at(pr, c));
    if (pc != k)
      for (int r = 0; r < n; ++r) std::swap(at(r, k), at(r, pc));
    const long double pivot = at(k, k);
    if (pivot == 0.0L) return false;
    // One in-place Gauss-Jordan step. Column k is scaled by −1/pivot, the other elements get the
    // rank-one update, row k is divided by the pivot, and the pivot becomes its reciprocal. The
    // update reads the already scaled column k and the still unscaled row k, so these steps cannot
    // be reordered.
    for (int r = 0; r < n; ++r)
      if (r != k) at(r, k) = at(r, k) / -pivot;
    for (int c = 0; c < n; ++c) {
      if (c == k) continue;
      for (int r = 0; r < n; ++r)
        if (r != k) at(r, c) += at(r, k) * at(k, c);
    }
    for (int c = 0; c < n; ++c)
      if (c != k) at(k, c) = at(k, c) / pivot;
    at(k, k) = 1.0L / pivot;
  }
  // A row interchange of the matrix is a column interchange of its inverse and the
  // reverse; undo them last to first.
  for (int k = n - 1; k >= 0; --k) {
    if (rowSwap[k] != k)
      for (int r = 0; r < n; ++r) std::swap(at(r, k), at(r, rowSwap[k]));
    if (colSwap[k] != k)
      for (int c = 0; c < n; ++c) std::swap(at(k, c), at(colSwap[k], c));
  }
  return true;
}

// Multipole method ---------------------------------------------------------------------

namespace {

constexpr long double kTwoPi = 6.28318L;
constexpr int kMaxSweeps = 500;
constexpr long double kTolerance = 1e-4L;
constexpr long double kNegligible = 1e-7L;  // coefficients this small never count as change

constexpr int kOrders = kMaxMultipoleOrder + 1;  // index 0 unused or the power 0

// Binomial coefficients C(a, b) for a up to twice the largest order; all exact.
struct Binomials {
  // Filled by Pascal's rule; entries with b > a stay 0. The size 2·kOrders covers every C(k + j −
  // 1, j − 1) with k, j ≤ J: for J = 10 the largest first index is 19 < 22.
  long double c[2 * kOrders][2 * kOrders]{};
  constexpr Binomials() {
    for (int a = 0; a < 2 * kOrders; ++a) {
      c[a][0] = 1.0L;
      for (int b = 1; b <= a; ++b) c[a][b] = c[a - 1][b - 1] + (b <= a - 1 ? c[a - 1][b] : 0.0L);
    }
  }
};
// Built at compile time, so C is a plain table lookup.
constexpr Binomials kBinom{};
long double C(int a, int b) { return kBinom.c[a][b]; }

bool Finite(long double x) { return std::isfinite(x); }

bool IsZero(Complex z) { return z.re == 0.0L && z.im == 0.0L; }

Complex Sub(Complex a, Complex b) { return {a.re - b.re, a.im - b.im}; }

// Fills pow[1..J] with base^k by repeated multiplication; pow[0] = 1.
void Powers(Complex base, int J, Complex* pow) {
  pow[0] = {1.0L, 0.0L};
  // pow must hold J + 1 entries.
  for (int k = 1; k <= J; ++k) pow[k] = ComplexMul(pow[k - 1], base);
}

// Working tables of a solve of N legs and orders 0..J, one set per thread, reused from call
// to call. They live on the heap, sized by the largest solve the thread has made: a thread
// that never solves holds none, and a new thread starts without them.
class Tables {
 public:
  /// Lays the tables out for N legs and orders 0..J, growing the store when needed.
  void size(int N, int J) {
    n_ = N;
    k_ = J + 1;
    const std::size_t nk = static_cast<std::size_t>(N) * k_;
    const std::size_t nnk = nk * N;
    // Four per-leg tables of N·K, three per-pair tables of N·N·K, V and W of (N·K)² each, and X of
    // K. For N = 6 and J = 10: 264 + 1188 + 8712 + 11 = 10175 entries.
    const std::size_t need = 4 * nk + 3 * nnk + 2 * nk * nk + k_;
    // The store only grows. Every pointer below is re-laid on each call because a resize moves the
    // data.
    if (store_.size() < need) store_.resize(need);
    Complex* p = store_.data();
    for (Complex** t : {&a_, &b_, &p_, &pnew_}) {
      *t = p;
      p += nk;
    }
    for (Complex** t : {&e_, &g_, &h_}) {
      *t = p;
      p += nnk;
    }
    for (Complex** t : {&v_, &w_}) {
      *t = p;
      p += nk * nk;
    }
    x_ = p;
  }

  // Holds the line-source resistance matrix column by column, then its inverse once
  // InvertMatrixFullPivot has run.
  long double Rinv[kMaxLegs * kMaxLegs];
  Complex* A(int m) { return a_ + m * k_; }                    // (z_m/rc)^k
  Complex* B(int m) { return b_ + m * k_; }                    // (rp_m/z_m)^k
  Complex* E(int m, int n) { return e_ + (m * n_ + n) * k_; }  // (rp_m/(z_n − z_m))^k, n ≠ m
  // (rp_m·conj(z_n)/(rb² − conj(z_n)·z_m))^k
  Complex* G(int m, int n) { return g_ + (m * n_ + n) * k_; }
  // (rp_n·rp_m/(rb² − conj(z_n)·z_m))^i, by [n][m]
  Complex* H(int n, int m) { return h_ + (n * n_ + m) * k_; }
  // The products of the leg sweep that do not change from sweep to sweep, by
  // [m][k][n][j]: V multiplies P_n,j, W multiplies conj(P_n,j).
  Complex* V(int m, int k, int n) { return v_ + ((m * k_ + k) * n_ + n) * k_; }
  Complex* W(int m, int k, int n) { return w_ + ((m * k_ + k) * n_ + n) * k_; }
  Complex* P(int m) { return p_ + m * k_; }
  Complex* Pnew(int m) { return pnew_ + m * k_; }
  Complex* X() { return x_; }

 private:
  int n_ = 0, k_ = 0;
  std::vector<Complex> store_;
  Complex *a_ = nullptr, *b_ = nullptr, *e_ = nullptr, *g_ = nullptr, *h_ = nullptr;
  Complex *v_ = nullptr, *w_ = nullptr, *p_ = nullptr, *pnew_ = nullptr, *x_ = nullptr;
};

MultipoleStatus CheckProblem(const MultipoleProblem& p) {
  const int N = p.legs;
  if (N < 1 || N > kMaxLegs || p.order < 0 || p.order > kMaxMultipoleOrder)
    return MultipoleStatus::BadInput;
  if (!Finite(p.lambdaFill) || !Finite(p.lambdaGround) || !Finite(p.rb) || !Finite(p.rc))
    return MultipoleStatus::BadInput;
  // Written as negations so zero values fail too; rc must lie strictly beyond rb.
  if (!(p.lambdaFill > 0.0L) || !(p.lambdaGround > 0.0L) || !(p.rb > 0.0L) || !(p.rc > p.rb))
    return MultipoleStatus::BadInput;
  for (int i = 0; i < N; ++i) {
    if (!Finite(p.z[i].re) || !Finite(p.z[i].im) || !Finite(p.rp[i]) || !Finite(p.beta[i]) ||
        !Finite(p.T[i]))
      return MultipoleStatus::BadInput;
    if (!(p.rp[i] > 0.0L) || !(p.beta[i] >= 0.0L)) return MultipoleStatus::BadInput;
    // The filling terms take ln(rb² − |z|²): a leg centre must lie inside the borehole.
    if (!(ComplexAbs(p.z[i]) < p.rb)) return MultipoleStatus::LegOutsideBorehole;
  }
  for (int i = 0; i < N; ++i) {
    for (int j = 0; j < N; ++j) {
      if (i == j) continue;
      const long double d = ComplexAbs(Sub(p.z[i], p.z[j]));
      // With rp = 0.02 m for both legs, centres 0.039 m apart overlap. Centres exactly 0.04 m
      // apart pass this test.
      if (d < p.rp[i] + p.rp[j] - 1e-6L) return MultipoleStatus::LegsOverlap;
      // Touching legs are rejected only when both have zero pipe parameter and their temperatures
      // differ.
      if (d - p.rp[i] - p.rp[j] < 1e-6L && p.beta[i] + p.beta[j] == 0.0L && p.T[i] != p.T[j])
        return MultipoleStatus::LegsOverlap;
    }
  }
  return MultipoleStatus::Ok;
}

}  // namespace

MultipoleStatus SolveMultipole(const MultipoleProblem& p, MultipoleFlows& out) {
  // Returns before any work, so out is untouched on bad input.
  if (const MultipoleStatus s = CheckProblem(p); s != MultipoleStatus::Ok) return s;

  const int N = p.legs;
  const int J = p.order;
  const long double lb = p.lambdaFill;
  const long double rb = p.rb;
  const long double rb2 = rb * rb;
  const long double c1 = 1.0L / (kTwoPi * lb);
  const long double c2 = 1.0L / (kTwoPi * p.lambdaGround);
  // Contrast factor of the two conductivities: λb = 1 and λ = 3 give σ = −0.5, and equal
  // conductivities give 0.
  const long double sigma = (lb - p.lambdaGround) / (lb + p.lambdaGround);
  const long double L = std::log(p.rc / rb);
  const auto& z = p.z;
  const auto& rp = p.rp;

  // The tables persist between calls on the same thread and are never shared across threads.
  thread_local Tables t;
  t.size(N, J);
  // Results collect in a local, so out is written only on success.
  MultipoleFlows f;

  // Line-source resistance matrix (fluid temperature per unit flow), column by column.
  for (int m = 0; m < N; ++m) {
    for (int n = 0; n < N; ++n) {
      long double r;
      if (n == m) {
        const long double az = ComplexAbs(z[m]);
        // The diagonal term carries the leg's own radius and its pipe parameter β.
        r = c1 * (std::log(rb / rp[m]) + p.beta[m] + sigma * std::log(rb2 / (rb2 - az * az)));
      } else {
        const Complex w = ComplexMul(z[n], ComplexConj(z[m]));
        r = c1 * (std::log(rb / ComplexAbs(Sub(z[n], z[m]))) +
                  sigma * std::log(rb2 / ComplexAbs(Complex{rb2 - w.re, -w.im})));
      }
      // Every entry adds c2·ln(rc/rb), the ground's resistance out to the zero-temperature circle.
      t.Rinv[n * N + m] = r + c2 * L;
    }
  }

  // Coefficient tables, formed once.
  for (int m = 0; m < N; ++m) {
    // A leg at the centre gets all-zero A and B, which avoids dividing rp by a zero z. Index 0 of
    // these tables is never read by the sweeps.
    if (IsZero(z[m])) {
      for (int k = 0; k <= J; ++k) t.A(m)[k] = t.B(m)[k] = {};
    } else {
      Powers(ComplexScale(z[m], 1.0L / p.rc), J, t.A(m));
      Powers(RealDivComplex(rp[m], z[m]), J, t.B(m));
    }
    for (int n = 0; n < N; ++n) {
      const Complex zn = ComplexConj(z[n]);
      const Complex w = ComplexMul(zn, z[m]);
      const Complex den{rb2 - w.re, -w.im};  // rb² − conj(z_n)·z_m
      // E exists only for n ≠ m, where z_n − z_m is non-zero.
      if (n != m) Powers(RealDivComplex(rp[m], Sub(z[n], z[m])), J, t.E(m, n));
      Powers(ComplexDiv(ComplexScale(zn, rp[m]), den), J, t.G(m, n));
      Powers(RealDivComplex(rp[n] * rp[m], den), J, t.H(n, m));
    }
  }

  // Fixed parts of the leg sweep: the field of the other legs' multipoles at leg m and
  // the field of all legs' multipoles reflected at the borehole wall.
  for (int m = 0; m < N; ++m) {
    for (int k = 1; k <= J; ++k) {
      for (int n = 0; n < N; ++n) {
        for (int j = 1; j <= J; ++j) {
          t.V(m, k, n)[j] =
              n == m ? Complex{}
                     : ComplexScale(ComplexMul(t.E(n, m)[j], t.E(m, n)[k]), C(k + j - 1, j - 1));
          Complex w{};
          const int imax = std::min(j, k);
          // Limiting i to min(j, k) keeps the indices j − i and k − i non-negative.
          for (int i = 0; i <= imax; ++i) {
            Complex v = ComplexMul(ComplexConj(t.G(n, m)[j - i]), t.G(m, n)[k - i]);
            v = ComplexMul(v, t.H(n, m)[i]);
            w = ComplexAdd(w, ComplexScale(v, sigma * C(k + j - i - 1, j - 1) * C(j, i)));
          }
          t.W(m, k, n)[j] = w;
        }
      }
    }
  }

  // Zeroth order: line sources alone.
  if (!InvertMatrixFullPivot(t.Rinv, N)) return MultipoleStatus::SingularMatrix;
  auto rinv = [N](int m, int n) { return t.Rinv[n * N + m]; };
  for (int m = 0; m < N; ++m) {
    long double s = 0.0L;
    for (int n = 0; n < N; ++n) s += rinv(m, n) * p.T[n];
    f.q0[m] = s;
    f.q[m] = s;
  }

  // At order 0 the sweeps are skipped, and sweeps stays 0 and converged true from the defaults.
  if (J > 0) {
    // Zeroed multipoles make the first sweep start from the line sources alone.
    for (int m = 0; m < N; ++m)
      for (int k = 0; k <= J; ++k) t.P(m)[k] = {};
    for (int k = 0; k <= J; ++k) t.X()[k] = {};
    std::array<long double, kMaxLegs> dT{};
    f.converged = false;

    for (int sweep = 1; sweep <= kMaxSweeps; ++sweep) {
      long double change = 0.0L;
      // max is the largest magnitude seen so far within one group (one leg's orders, or the
      // circle's), and change is the largest step relative to it. Going from 0.01 to 0.0101 gives
      // 0.0001/0.0101 ≈ 0.0099. Coefficients at or below kNegligible never count.
      auto track = [&change](Complex now, Complex before, long double& max) {
        const long double d = ComplexAbs(now);
        max = std::max(max, d);
        if (d > kNegligible) change = std::max(change, ComplexAbs(Sub(now, before)) / max);
      };

      // New multipoles of the legs from the old ones and the previous flows.
      for (int m = 0; m < N; ++m) {
        long double max = 0.0L;
        for (int k = 1; k <= J; ++k) {
          Complex S{};
          for (int n = 0; n < N; ++n) {
            for (int j = 1; j <= J; ++j) {
              S = ComplexAdd(S, ComplexMul(t.P(n)[j], t.V(m, k, n)[j]));
              S = ComplexAdd(S, ComplexMul(ComplexConj(t.P(n)[j]), t.W(m, k, n)[j]));
            }
          }
          for (int n = 0; n < N; ++n) {
            const long double qk = f.q[n] * c1 / k;
            if (n != m) S = ComplexAdd(S, ComplexScale(t.E(m, n)[k], qk));
            S = ComplexAdd(S, ComplexScale(t.G(m, n)[k], sigma * qk));
          }
          for (int j = k; j <= J; ++j) {
            const Complex v = ComplexMul(ComplexMul(t.X()[j], t.B(m)[k]), t.A(m)[j]);
            S = ComplexAdd(S, ComplexScale(v, (1.0L - sigma) * C(j, k)));
          }
          const long double kb = k * p.beta[m];
          // The factor (kβ − 1)/(kβ + 1) is −1 for β = 0 and 0 when k·β = 1.
          t.Pnew(m)[k] = ComplexScale(ComplexConj(S), (kb - 1.0L) / (kb + 1.0L));
          track(t.Pnew(m)[k], t.P(m)[k], max);
        }
      }
      for (int m = 0; m < N; ++m)
        for (int k = 1; k <= J; ++k) t.P(m)[k] = t.Pnew(m)[k];

      // New multipoles of the reference circle.
      {
        long double max = 0.0L;
        const long double ratio2 = (rb / p.rc) * (rb / p.rc);
        long double ratioPow = 1.0L;
        for (int k = 1; k <= J; ++k) {
          // ratioPow becomes (rb/rc)^(2k), built one power at a time.
          ratioPow *= ratio2;
          Complex S{};
          for (int n = 0; n < N; ++n) {
            for (int j = 1; j <= k; ++j) {
              const Complex v = ComplexMul(ComplexMul(t.P(n)[j], t.B(n)[j]), t.A(n)[k]);
              S = ComplexAdd(S, ComplexScale(v, C(k - 1, j - 1)));
            }
            S = ComplexAdd(S, ComplexScale(t.A(n)[k], f.q[n] * c1 / k));
          }
          const Complex x =
              ComplexScale(ComplexConj(S), (1.0L + sigma) / (sigma * ratioPow - 1.0L));
          track(x, t.X()[k], max);
          t.X()[k] = x;
        }
      }

      // Temperature corrections at the legs and the new flows.
      for (int m = 0; m < N; ++m) {
        long double s = 0.0L;
        for (int n = 0; n < N; ++n) {
          for (int j = 1; j <= J; ++j) {
            if (n != m) s += ComplexMul(t.E(n, m)[j], t.P(n)[j]).re;
            s += sigma * ComplexMul(t.P(n)[j], t.G(n, m)[j]).re;
          }
        }
        for (int j = 1; j <= J; ++j) s += (1.0L - sigma) * ComplexMul(t.X()[j], t.A(m)[j]).re;
        dT[m] = s;
      }
      for (int m = 0; m < N; ++m) {
        long double s = 0.0L;
        for (int n = 0; n < N; ++n) s += rinv(m, n) * dT[n];
        // Subtracting R⁻¹·dT from q0 couples the flows to the multipoles, which the next sweep
        // uses in turn.
        f.q[m] = f.q0[m] - s;
      }

      f.sweeps = sweep;
      f.change = change;
      // When kMaxSweeps pass without reaching the tolerance, converged stays false, yet the last
      // flows are still returned.
      if (change < kTolerance) {
        f.converged = true;
        break;
      }
    }
  }

  // The finiteness check runs whether or not the iteration converged.
  for (int m = 0; m < N; ++m)
    if (!Finite(f.q0[m]) || !Finite(f.q[m])) return MultipoleStatus::NotFinite;
  out = f;
  return MultipoleStatus::Ok;
}

MultipoleStatus MultipoleRb(const TGroundProps& ground, const TBoreholeDesign& bh,
                            const TPipeGeometry& g, float RPipe, std::uint8_t mode, float& first,
                            float& second, MultipoleFlows* info) {
  // Only the mode and the U-pipe count are checked here; CheckProblem screens the rest.
  if (mode > 1 || g.NumUPipes < 1 || g.NumUPipes > 3) return MultipoleStatus::BadInput;

  MultipoleProblem p;
  p.legs = 2 * g.NumUPipes;
  p.order = bh.multipoles;
  p.lambdaFill = bh.ThermCondFill;
  p.lambdaGround = ground.ThermCondGround;
  p.rb = g.BHRadius;
  p.rc = p.rb + 1.0L;

  // s, half the shank spacing, is the radius of the circle the leg centres lie on.
  const long double s = static_cast<long double>(g.ShankSpacing) / 2.0L;
  const long double angle = 3.14159L / 3.0L;
  const long double a = s * std::cos(angle);
  const long double b = s * std::sin(angle);
  p.z[0] = {s, 0.0L};
  p.z[1] = {-s, 0.0L};
  // With two legs, only the first two positions are used.
  if (p.legs == 4) {
    p.z[2] = {0.0L, s};
    p.z[3] = {0.0L, -s};
  } else if (p.legs == 6) {
    p.z[2] = {a, b};
    p.z[3] = {-a, b};
    p.z[4] = {-a, -b};
    p.z[5] = {a, -b};
  }

  // Downward legs +0.5 K, upward legs −0.5 K in mode 1.
  static constexpr long double kPattern[3][kMaxLegs] = {
      {0.5L, -0.5L, 0, 0, 0, 0},
      {0.5L, -0.5L, 0.5L, -0.5L, 0, 0},
      {0.5L, -0.5L, -0.5L, 0.5L, 0.5L, -0.5L},
  };
  // RPipe = 0 gives β = 0, which makes each order's multipole factor −1.
  const long double beta = kTwoPi * p.lambdaFill * static_cast<long double>(RPipe);
  for (int i = 0; i < p.legs; ++i) {
    p.rp[i] = g.PipeOuterRadius;
    p.beta[i] = beta;
    p.T[i] = mode == 0 ? 1.0L : kPattern[g.NumUPipes - 1][i];
  }

  MultipoleFlows f;
  const MultipoleStatus status = SolveMultipole(p, f);
  if (status != MultipoleStatus::Ok) return status;
  // Only leg 0's flows are reported; info receives all legs.
  first = static_cast<float>(f.q0[0]);
  second = static_cast<float>(f.q[0]);
  if (info) *info = f;
  return MultipoleStatus::Ok;
}

}  // namespace jyx
