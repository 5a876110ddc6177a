#include "tools/gfunction.h"

#include <Eigen/Dense>
#include <Eigen/SparseCore>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <stdexcept>

namespace jyx::gfunc {

namespace {

constexpr double kInvSqrtPi = 0.56418958354775628695;

// Integral of erf: ierf(x) = x erf(x) - (1 - exp(-x^2)) / sqrt(pi), even in x.
double Ierf(double x) {
  x = std::fabs(x);
  if (x > 6.0) return x - kInvSqrtPi;
  return x * std::erf(x) + std::expm1(-x * x) * kInvSqrtPi;
}

// Gauss-Legendre nodes and weights on [-1, 1].
void GaussLegendre(int n, std::vector<double>& x, std::vector<double>& w) {
  x.assign(n, 0.0);
  w.assign(n, 0.0);
  for (int i = 0; i < n; ++i) {
    double z = std::cos(M_PI * (i + 0.75) / (n + 0.5));
    for (int it = 0; it < 100; ++it) {
      double p0 = 1.0, p1 = 0.0;
      for (int k = 1; k <= n; ++k) {
        const double p2 = p1;
        p1 = p0;
        p0 = ((2.0 * k - 1.0) * z * p1 - (k - 1.0) * p2) / k;
      }
      const double dp = n * (z * p0 - p1) / (z * z - 1.0);
      const double dz = p0 / dp;
      z -= dz;
      if (std::fabs(dz) < 1e-15) {
        w[i] = 2.0 / ((1.0 - z * z) * dp * dp);
        break;
      }
    }
    x[i] = z;
  }
}

// The segments of a borehole and the arguments of ierf that the responses of
// all segment pairs need, each distinct argument once.
struct SegmentSet {
  int S = 0;
  std::vector<double> top, len;  // per segment
  std::vector<double> args;      // distinct |argument| / s, without 0
  // Per pair p = (a <= b): 8 terms (argument index or -1 for 0, sign).
  std::vector<std::pair<int, int>> pairs;
  std::vector<std::array<int, 8>> termArg;

  SegmentSet(const std::vector<double>& ratios, double D, double H = 1.0) {
    S = static_cast<int>(ratios.size());
    const double sum = std::accumulate(ratios.begin(), ratios.end(), 0.0);
    std::vector<double> z(S + 1);
    z[0] = D;
    for (int k = 0; k < S; ++k) z[k + 1] = z[k] + ratios[k] / sum * H;
    z[S] = D + H;
    for (int k = 0; k < S; ++k) {
      top.push_back(z[k]);
      len.push_back(z[k + 1] - z[k]);
    }
    std::vector<double> raw;
    for (int p = 0; p <= S; ++p)
      for (int q = 0; q <= S; ++q) {
        raw.push_back(std::fabs(z[p] - z[q]));
        raw.push_back(z[p] + z[q]);
      }
    std::sort(raw.begin(), raw.end());
    for (double v : raw)
      if (v > 1e-12 && (args.empty() || v - args.back() > 1e-12)) args.push_back(v);
    auto index = [&](double v) {
      v = std::fabs(v);
      if (v <= 1e-12) return -1;
      auto it = std::lower_bound(args.begin(), args.end(), v - 1e-12);
      return static_cast<int>(it - args.begin());
    };
    for (int a = 0; a < S; ++a)
      for (int b = a; b < S; ++b) {
        pairs.push_back({a, b});
        termArg.push_back({index(z[b + 1] - z[a]), index(z[b] - z[a]), index(z[b] - z[a + 1]),
                           index(z[b + 1] - z[a + 1]), index(z[b + 1] + z[a]), index(z[b] + z[a]),
                           index(z[b] + z[a + 1]), index(z[b + 1] + z[a + 1])});
      }
  }
  int PairIndex(int a, int b) const {
    if (a > b) std::swap(a, b);
    return a * S - a * (a - 1) / 2 + (b - a);
  }
};

// Cumulative response integrals of all segment pairs at distance d:
// out[m * P + p] = L_a h_ab at Fourier time times[m] (ascending; a time
// <= 0 stands for the steady state and must come last).
//   L_a h_ab(t) = 1/2 int_{1/sqrt(4t)}^inf exp(-d^2 s^2) / s^2 f_ab(s) ds,
// integrated in u = ln s from the top down, panel by panel.
void PairResponses(const SegmentSet& seg, double d, const std::vector<double>& times,
                   int quadPoints, double maxPanel, std::vector<double>& out) {
  const int P = static_cast<int>(seg.pairs.size());
  const int M = static_cast<int>(times.size());
  out.assign(static_cast<size_t>(M) * P, 0.0);
  std::vector<double> gx, gw;
  GaussLegendre(quadPoints, gx, gw);
  const double uHi = std::log(7.5 / d);
  std::vector<double> cum(P, 0.0), ierf(seg.args.size());
  double u = uHi;
  auto integrate = [&](double uLow) {
    const int panels = std::max(1, static_cast<int>(std::ceil((u - uLow) / maxPanel)));
    const double width = (u - uLow) / panels;
    for (int k = 0; k < panels; ++k) {
      const double hi = u - k * width, lo = hi - width;
      const double mid = 0.5 * (hi + lo), half = 0.5 * width;
      for (int g = 0; g < quadPoints; ++g) {
        const double uu = mid + half * gx[g];
        const double s = std::exp(uu);
        const double factor = 0.5 * std::exp(-d * d * s * s) / s * gw[g] * half;
        if (factor == 0.0) continue;
        for (size_t q = 0; q < seg.args.size(); ++q) ierf[q] = Ierf(seg.args[q] * s);
        for (int p = 0; p < P; ++p) {
          const auto& t = seg.termArg[p];
          auto I = [&](int i) { return t[i] < 0 ? 0.0 : ierf[t[i]]; };
          const double f = I(0) - I(1) + I(2) - I(3) + I(4) - I(5) + I(6) - I(7);
          cum[p] += factor * f;
        }
      }
    }
    u = uLow;
  };
  for (int m = 0; m < M; ++m) {
    const double uLow = times[m] > 0 ? -0.5 * std::log(4.0 * times[m]) : std::log(1e-4);
    if (uLow < u) integrate(uLow);
    if (uLow < uHi)
      for (int p = 0; p < P; ++p) out[static_cast<size_t>(m) * P + p] = cum[p];
  }
}

// Classes of boreholes that a symmetry of the grid maps onto each other.
std::vector<int> SymmetryClasses(const std::vector<GridCell>& cells) {
  const int N = static_cast<int>(cells.size());
  int xmin = cells[0].i, xmax = xmin, ymin = cells[0].j, ymax = ymin;
  for (auto& c : cells) {
    xmin = std::min(xmin, c.i), xmax = std::max(xmax, c.i);
    ymin = std::min(ymin, c.j), ymax = std::max(ymax, c.j);
  }
  std::map<std::pair<int, int>, int> where;
  for (int n = 0; n < N; ++n) where[{cells[n].i - xmin, cells[n].j - ymin}] = n;
  const int W = xmax - xmin, Hh = ymax - ymin;
  std::vector<int> parent(N);
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int a) {
    while (parent[a] != a) a = parent[a] = parent[parent[a]];
    return a;
  };
  for (int t = 1; t < 8; ++t) {
    if (t >= 4 && W != Hh) break;
    std::vector<int> image(N);
    bool ok = true;
    for (int n = 0; n < N && ok; ++n) {
      int x = cells[n].i - xmin, y = cells[n].j - ymin;
      if (t >= 4) std::swap(x, y);
      if (t & 1) x = W - x;
      if (t & 2) y = Hh - y;
      auto it = where.find({x, y});
      if (it == where.end())
        ok = false;
      else
        image[n] = it->second;
    }
    if (!ok) continue;
    for (int n = 0; n < N; ++n) {
      const int a = find(n), b = find(image[n]);
      if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
  }
  std::vector<int> cls(N), label(N, -1);
  int count = 0;
  for (int n = 0; n < N; ++n) {
    const int r = find(n);
    if (label[r] < 0) label[r] = count++;
    cls[n] = label[r];
  }
  return cls;
}

// Optimal grouping of weighted values into at most k groups of neighbours
// (one-dimensional k-means by dynamic programming); returns the group of
// each value.
std::vector<int> GroupValues(const std::vector<double>& v, const std::vector<double>& w, int k) {
  const int n = static_cast<int>(v.size());
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return v[a] < v[b]; });
  std::vector<double> sw(n + 1, 0), swx(n + 1, 0), swxx(n + 1, 0);
  for (int i = 0; i < n; ++i) {
    const double x = v[order[i]], ww = w[order[i]];
    sw[i + 1] = sw[i] + ww;
    swx[i + 1] = swx[i] + ww * x;
    swxx[i + 1] = swxx[i] + ww * x * x;
  }
  auto cost = [&](int i, int j) {  // values i .. j-1
    const double W = sw[j] - sw[i], X = swx[j] - swx[i];
    return std::max(0.0, swxx[j] - swxx[i] - X * X / W);
  };
  k = std::min(k, n);
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<std::vector<double>> best(k + 1, std::vector<double>(n + 1, inf));
  std::vector<std::vector<int>> cut(k + 1, std::vector<int>(n + 1, 0));
  best[0][0] = 0;
  for (int g = 1; g <= k; ++g)
    for (int j = g; j <= n; ++j)
      for (int i = g - 1; i < j; ++i) {
        const double c = best[g - 1][i] + cost(i, j);
        if (c < best[g][j]) best[g][j] = c, cut[g][j] = i;
      }
  std::vector<int> group(n);
  int j = n;
  for (int g = k; g >= 1; --g) {
    const int i = cut[g][j];
    for (int q = i; q < j; ++q) group[order[q]] = g - 1;
    j = i;
  }
  return group;
}

}  // namespace

std::vector<double> SolverOptions::GeometricSegments(int n, double endRatio) {
  if (n <= 1) return {1.0};
  if (n == 2) return {0.5, 0.5};
  // Lengths e r^k from each end toward the middle; the growth r makes them fill 1.
  const int half = n / 2;
  auto total = [&](double r) {
    double s = 0, len = endRatio;
    for (int k = 0; k < half; ++k, len *= r) s += 2 * len;
    if (n % 2) s += len;
    return s;
  };
  double lo = 1e-3, hi = 100;
  for (int it = 0; it < 200; ++it) {
    const double mid = 0.5 * (lo + hi);
    (total(mid) < 1.0 ? lo : hi) = mid;
  }
  const double r = 0.5 * (lo + hi);
  std::vector<double> out(n);
  double len = endRatio;
  for (int k = 0; k < half; ++k, len *= r) out[k] = out[n - 1 - k] = len;
  if (n % 2) out[half] = len;
  return out;
}

std::vector<double> SolverOptions::EqualSegments(int n) { return std::vector<double>(n, 1.0); }

double SegmentResponse(double d, double zr, double Lr, double ze, double Le, double t) {
  // A two-segment set whose pair (0, 1) is the receiver and the emitter would
  // need adjacent segments; integrate the one pair directly instead.
  std::vector<double> gx, gw;
  GaussLegendre(4, gx, gw);
  const double uHi = std::log(7.5 / d);
  const double uLo = t > 0 ? -0.5 * std::log(4.0 * t) : std::log(1e-4);
  if (uLo >= uHi) return 0;
  const int panels = static_cast<int>(std::ceil((uHi - uLo) / 0.02));
  const double width = (uHi - uLo) / panels;
  double sum = 0;
  for (int k = 0; k < panels; ++k) {
    const double mid = uLo + (k + 0.5) * width;
    for (int g = 0; g < 4; ++g) {
      const double s = std::exp(mid + 0.5 * width * gx[g]);
      const double f = Ierf((ze - zr + Le) * s) - Ierf((ze - zr) * s) + Ierf((ze - zr - Lr) * s) -
                       Ierf((ze - zr + Le - Lr) * s) + Ierf((ze + zr + Le) * s) -
                       Ierf((ze + zr) * s) + Ierf((ze + zr + Lr) * s) -
                       Ierf((ze + zr + Le + Lr) * s);
      sum += 0.5 * std::exp(-d * d * s * s) / s * f * gw[g] * 0.5 * width;
    }
  }
  return sum / Lr;
}

double HalfE1(double x) {
  // E1 by its series below 1 and its continued fraction above.
  if (x <= 1.0) {
    double sum = 0, term = 1;
    for (int k = 1; k < 60; ++k) {
      term *= -x / k;
      sum += -term / k;
    }
    return 0.5 * (-0.57721566490153286061 - std::log(x) + sum);
  }
  double f = 0;
  for (int k = 60; k >= 1; --k) f = k / (1.0 + k / (x + f));
  return 0.5 * std::exp(-x) / (x + f);
}

namespace {

// Lagrange weights of 4 table points around position pos (in table steps).
int Interp4(double pos, int M, double c[4]) {
  int m0 = static_cast<int>(std::floor(pos)) - 1;
  m0 = std::clamp(m0, 0, M - 4);
  const double x = pos - m0;  // points at 0, 1, 2, 3
  c[0] = -(x - 1) * (x - 2) * (x - 3) / 6;
  c[1] = x * (x - 2) * (x - 3) / 2;
  c[2] = -x * (x - 1) * (x - 3) / 2;
  c[3] = x * (x - 1) * (x - 2) / 6;
  return m0;
}

std::vector<double> SolveColumn(const FieldProblem& pb, const SolverOptions& opt,
                                const SegmentSet& seg, double B,
                                const std::vector<std::vector<double>>& grids,
                                const std::vector<std::vector<int>>& outSteps,
                                const std::vector<int>& sym, int symCount, Eigen::MatrixXd& Aall) {
  const std::vector<double>& stepT = grids[0];  // the finest
  const int N = static_cast<int>(pb.cells.size());
  const int S = seg.S, P = static_cast<int>(seg.pairs.size());

  // Distinct horizontal distances, by squared grid distance; index 0: the
  // borehole itself (its radius).
  int maxM = 0;
  for (auto& a : pb.cells)
    for (auto& b : pb.cells) {
      const int dx = a.i - b.i, dy = a.j - b.j;
      maxM = std::max(maxM, dx * dx + dy * dy);
    }
  std::vector<int> distIndex(maxM + 1, -1);
  std::vector<double> dist{pb.rb};
  distIndex[0] = 0;
  for (auto& a : pb.cells)
    for (auto& b : pb.cells) {
      const int dx = a.i - b.i, dy = a.j - b.j, m = dx * dx + dy * dy;
      if (distIndex[m] < 0) distIndex[m] = 0;  // mark
    }
  for (int m = 1; m <= maxM; ++m)
    if (distIndex[m] == 0) {
      distIndex[m] = static_cast<int>(dist.size());
      dist.push_back(std::sqrt(static_cast<double>(m)) * B);
    }
  const int Dn = static_cast<int>(dist.size());
  auto pairDist = [&](int a, int b) {
    const int dx = pb.cells[a].i - pb.cells[b].i, dy = pb.cells[a].j - pb.cells[b].j;
    return distIndex[dx * dx + dy * dy];
  };

  // Groups: the symmetry classes, or, when there are too many of them,
  // equivalent boreholes: classes of similar heat rate in a quick solution
  // with one segment per borehole at the last time.
  std::vector<int> group = sym;
  int G = symCount;
  if (opt.maxGroups > 0 && symCount > opt.maxGroups) {
    const SegmentSet one({1.0}, pb.D);
    std::vector<double> resp(Dn), tmp;
    for (int d = 0; d < Dn; ++d) {
      PairResponses(one, dist[d], {stepT.back()}, 4, 0.05, tmp);
      resp[d] = tmp[0];
    }
    // Heat rates of the symmetry classes for one segment per borehole and a
    // uniform wall temperature near the steady state.
    std::vector<double> w(symCount, 0.0);
    std::vector<int> rep(symCount, -1);
    for (int a = 0; a < N; ++a) {
      if (rep[sym[a]] < 0) rep[sym[a]] = a;
      w[sym[a]] += 1;
    }
    Eigen::MatrixXd A1 = Eigen::MatrixXd::Zero(symCount + 1, symCount + 1);
    for (int I = 0; I < symCount; ++I) {
      for (int b = 0; b < N; ++b) A1(I, sym[b]) += resp[pairDist(rep[I], b)];
      A1(I, symCount) = -1;
      A1(symCount, I) = w[I];
    }
    Eigen::VectorXd r1 = Eigen::VectorXd::Zero(symCount + 1);
    r1(symCount) = N;
    const Eigen::VectorXd q1 = A1.partialPivLu().solve(r1);
    std::vector<double> v(q1.data(), q1.data() + symCount);
    const auto cg = GroupValues(v, w, opt.maxGroups);
    G = *std::max_element(cg.begin(), cg.end()) + 1;
    for (int a = 0; a < N; ++a) group[a] = cg[sym[a]];
  }
  std::vector<double> groupSize(G, 0.0);
  for (int a = 0; a < N; ++a) groupSize[group[a]] += 1;

  // Pair counts per group pair and distance, per receiving borehole.
  Eigen::SparseMatrix<double> Wt;  // columns by distance, nearest first
  {
    Eigen::MatrixXd dense = Eigen::MatrixXd::Zero(G * G, Dn);
    for (int a = 0; a < N; ++a)
      for (int b = 0; b < N; ++b) dense(group[a] * G + group[b], pairDist(a, b)) += 1.0;
    for (int I = 0; I < G; ++I) dense.middleRows(I * G, G) /= groupSize[I];
    Wt = dense.sparseView();
  }

  // Response tables on a uniform grid of ln t.
  double minStep = stepT[0];
  for (auto& grid : grids)
    for (size_t k = 1; k < grid.size(); ++k) minStep = std::min(minStep, grid[k] - grid[k - 1]);
  const double dl = opt.tableStepLn;
  const double lnLo = std::log(minStep) - 1.5 * dl;
  const int M = static_cast<int>(std::ceil((std::log(stepT.back()) + 1.5 * dl - lnLo) / dl)) + 1;
  std::vector<double> tableT(M);
  for (int m = 0; m < M; ++m) tableT[m] = std::exp(lnLo + m * dl);

  using RowMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
  RowMatrix F(Dn, static_cast<Eigen::Index>(M) * P);
  {
    std::vector<double> out;
    for (int d = 0; d < Dn; ++d) {
      PairResponses(seg, dist[d], tableT, opt.quadPoints, 0.5 * dl, out);
      for (size_t q = 0; q < out.size(); ++q) F(d, static_cast<Eigen::Index>(q)) = out[q];
    }
  }
  // The field's response matrix at every table time, side by side:
  // A_m[(I, a), (J, b)] = sum over distances of pair counts times responses.
  const int n = G * S;
  Aall.resize(n, static_cast<Eigen::Index>(n) * M);
  auto A = [&](int m) { return Aall.middleCols(static_cast<Eigen::Index>(m) * n, n); };
  Eigen::MatrixXd R;
  int near = 0;  // distances that have felt anything by table time m (exp(-d^2/4t) > 1e-40)
  for (int m = 0; m < M; ++m) {
    while (near < Dn && dist[near] * dist[near] < 4 * 92 * tableT[m]) ++near;
    R.noalias() =
        Wt.leftCols(near) * F.block(0, static_cast<Eigen::Index>(m) * P, near, P);  // (G*G) x P
    for (int J = 0; J < G; ++J)
      for (int b = 0; b < S; ++b)
        for (int I = 0; I < G; ++I)
          for (int a = 0; a < S; ++a)
            A(m)(I * S + a, J * S + b) = R(I * G + J, seg.PairIndex(a, b)) / seg.len[a];
  }

  auto position = [&](double t) { return (std::log(t) - lnLo) / dl; };

  // Time steps: constant rates per step, the wall temperature equal everywhere
  // at the end of each step, the total rate N (a mean of 1 per unit length).
  // The temperature at t_k is sum_i A(t_k - t_{i-1}) Q_i - A(t_k - t_i) Q_i,
  // t_0 = 0; the tables enter through the interpolation weights, gathered
  // per table time first.
  auto march = [&](const std::vector<double>& stepT, const std::vector<int>& outStep) {
    const int K = static_cast<int>(stepT.size());
    std::vector<Eigen::VectorXd> Q;
    std::vector<double> g(K);
    Eigen::MatrixXd y(n, M);
    Eigen::MatrixXd sys(n + 1, n + 1);
    Eigen::VectorXd rhs(n + 1), hist(n);
    double c[4];
    for (int k = 0; k < K; ++k) {
      y.setZero();
      std::vector<char> used(M, 0);
      auto gather = [&](double dt, double sign, const Eigen::VectorXd& q) {
        const int m0 = Interp4(position(dt), M, c);
        for (int j = 0; j < 4; ++j) {
          y.col(m0 + j) += (sign * c[j]) * q;
          used[m0 + j] = 1;
        }
      };
      for (int i = 0; i < k; ++i) {
        gather(stepT[k] - (i == 0 ? 0.0 : stepT[i - 1]), 1.0, Q[i]);
        gather(stepT[k] - stepT[i], -1.0, Q[i]);
      }
      hist.setZero();
      for (int m = 0; m < M; ++m)
        if (used[m]) hist.noalias() += A(m) * y.col(m);
      const int m0 = Interp4(position(stepT[k] - (k == 0 ? 0.0 : stepT[k - 1])), M, c);
      sys.setZero();
      for (int j = 0; j < 4; ++j) sys.topLeftCorner(n, n) += c[j] * A(m0 + j);
      sys.block(0, n, n, 1).setConstant(-1.0);
      for (int J = 0; J < G; ++J)
        for (int b = 0; b < S; ++b) sys(n, J * S + b) = groupSize[J] * seg.len[b];
      rhs.head(n) = -hist;
      rhs(n) = N;
      const Eigen::VectorXd x = sys.partialPivLu().solve(rhs);
      Q.push_back(x.head(n));
      g[k] = x(n);
    }
    std::vector<double> out;
    for (int k : outStep) out.push_back(g[k]);
    return out;
  };
  std::vector<std::vector<double>> results;
  for (size_t gi = 0; gi < grids.size(); ++gi) results.push_back(march(grids[gi], outSteps[gi]));

  // The constant-rate steps err in proportion to their length: the grid of
  // half steps and the full one extrapolate to zero step length.
  std::vector<double> out = results[0];
  if (results.size() == 2)
    for (size_t p = 0; p < out.size(); ++p) out[p] = 2.0 * results[0][p] - results[1][p];
  return out;
}

}  // namespace

std::vector<std::vector<double>> FieldGFunction(const FieldProblem& pb, const SolverOptions& opt) {
  if (pb.cells.empty() || pb.lnTts.empty() || opt.segments.empty())
    throw std::invalid_argument("empty field, time list or segment list");
  const SegmentSet seg(opt.segments, pb.D);

  // Step ends in ln(t/ts): from the start, every output time, no step longer
  // than the limit.
  // The coarse grid has steps of at most twice the limit, the fine one halves
  // each of them.
  std::vector<std::vector<double>> grids;
  std::vector<std::vector<int>> outSteps;
  for (int split : {2, 1}) {
    if (split == 1 && !opt.extrapolate) break;
    std::vector<double> lnSteps;
    std::vector<int> outStep;
    double last = std::min(opt.startLnTts, pb.lnTts.front());
    lnSteps.push_back(last);
    for (double target : pb.lnTts) {
      if (target > last) {
        const int parts =
            split * static_cast<int>(std::ceil((target - last) / (2 * opt.maxStepLn) - 1e-9));
        for (int p = 1; p < parts; ++p) lnSteps.push_back(last + (target - last) * p / parts);
        lnSteps.push_back(target);
        last = target;
      }
      outStep.push_back(static_cast<int>(lnSteps.size()) - 1);
    }
    std::vector<double> stepT;
    for (double l : lnSteps) stepT.push_back(std::exp(l) / 9.0);
    grids.push_back(std::move(stepT));
    outSteps.push_back(std::move(outStep));
  }

  const auto sym = SymmetryClasses(pb.cells);
  const int symCount = *std::max_element(sym.begin(), sym.end()) + 1;
  std::vector<std::vector<double>> result;
  Eigen::MatrixXd work;  // the response matrices, kept from column to column
  for (double B : pb.BH)
    result.push_back(SolveColumn(pb, opt, seg, B, grids, outSteps, sym, symCount, work));
  return result;
}

}  // namespace jyx::gfunc
