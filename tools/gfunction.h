#pragma once
// g-functions of borehole fields for a uniform borehole wall temperature.
//
// Every borehole is split into segments along its length; each segment is a
// finite line source with its image above the ground surface, and the heat
// rates of the segments are stepped in time so that all boreholes share one
// wall temperature while the total heat rate of the field stays constant
// (Cimmino and Bernier 2014, "A semi-analytical method to generate g-functions
// for geothermal bore fields", Int. J. Heat Mass Transfer 70).
//
// Everything is dimensionless: lengths in units of the borehole length H,
// times as ln(t/ts) with ts = H^2 / (9 alpha), g = 2 pi k (Tg - Tb) / q'.
//
// Large fields are reduced twice: boreholes that a symmetry of the field maps
// onto each other share one heat-rate profile exactly, and when there are
// still more than maxGroups such classes, classes of similar heat rate are
// grouped into equivalent boreholes (Prieto and Cimmino 2021, "Thermal
// interactions in large irregular fields of geothermal boreholes: the method
// of equivalent boreholes", J. Build. Perf. Simul. 14). Segment-to-segment
// responses depend only on the horizontal distance and the segment pair; they
// are computed once per distinct distance of the grid.

#include <utility>
#include <vector>

namespace jyx::gfunc {

// Borehole positions on the grid, in units of the spacing B.
struct GridCell {
  int i = 0;
  int j = 0;
};

struct FieldProblem {
  std::vector<GridCell> cells;
  double rb = 0.0005;         // borehole radius / H
  double D = 4.0 / 150.0;     // buried depth of the borehole top / H
  std::vector<double> BH;     // spacing / H, one result column each
  std::vector<double> lnTts;  // output times, ln(t/ts), ascending
};

struct SolverOptions {
  // Relative segment lengths from the top down (any positive numbers; they are
  // scaled to the borehole length).
  std::vector<double> segments = GeometricSegments(12, 0.02);
  double startLnTts = -10.5;  // first time step ends here (the rates start at t = 0)
  double maxStepLn = 0.35;    // longest time step, in ln(t/ts)
  bool extrapolate = true;    // also step twice as long and extrapolate to step 0
  double tableStepLn = 0.3;   // spacing of the response tables, in ln t
  int maxGroups = 12;         // more symmetry classes than this are grouped
  int quadPoints = 2;         // Gauss points per panel of the response integrals

  // n segments growing geometrically from both ends toward the middle, the end
  // ones of length endRatio (n = 1: one segment, n = 2: two halves).
  static std::vector<double> GeometricSegments(int n, double endRatio);
  static std::vector<double> EqualSegments(int n);
};

// g at every output time, per B/H column: result[column][point].
std::vector<std::vector<double>> FieldGFunction(const FieldProblem& problem,
                                                const SolverOptions& options = {});

// Segment-to-segment response of a finite line source pair at horizontal
// distance d: the mean temperature over the receiving segment [zr, zr + Lr]
// caused by a unit heat rate per length on the emitting segment [ze, ze + Le]
// during time t (Fourier time alpha t / H^2, t <= 0 for the steady state),
// both with their images above the surface, as 2 pi k dT / q'. For tests.
double SegmentResponse(double d, double zr, double Lr, double ze, double Le, double t);

// 0.5 E1(x), the infinite line source at r^2 / (4 alpha t) = x. For tests.
double HalfE1(double x);

}  // namespace jyx::gfunc
