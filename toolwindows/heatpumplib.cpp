#include "toolwindows/heatpumplib.h"

#include <charconv>
#include <cmath>

#include "engine/ansitext.h"
#include "engine/format.h"
#include "engine/textreader.h"

namespace jyx {

namespace {

std::string_view skipBlanks(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  return t;
}

std::string problem(std::size_t lineIndex, const std::string& what) {
  return std::string(kHeatPumpLibName) + " line " + std::to_string(lineIndex + 1) + ": " + what;
}

/// The 12 coefficients; false when the line holds fewer numbers or something else.
bool parseCoefficients(std::string_view line, std::array<double, 12>& c) {
  for (double& v : c) {
    line = skipBlanks(line);
    const auto r = std::from_chars(line.data(), line.data() + line.size(), v);
    if (r.ec != std::errc() || !std::isfinite(v)) return false;
    const std::size_t used = static_cast<std::size_t>(r.ptr - line.data());
    if (used < line.size() && line[used] != ' ' && line[used] != '\t') return false;
    line.remove_prefix(used);
  }
  return true;  // the rest of the line is not looked at
}

/// The titles of the four curves, as the chart names them.
constexpr const char* kCurveTitles[4] = {"Rej/QC", "Power/QC", "Abs/QC", "Power/QH"};

/// The first temperature at which a curve of the model leaves the range of a real
/// curve (its curve index in curve, its value in value): not a number, or beyond
/// kHeatPumpRatioLimit; none when every drawn point lies within it. A quadratic that
/// stays within the limit at every whole degree of its range has coefficients of a real
/// size, however large those written in the file.
bool curveImplausible(const std::array<double, 12>& c, int& curve, int& at, double& value) {
  for (int k = 0; k < 4; ++k)
    for (int t = kHeatPumpCurveFrom[k]; t <= kHeatPumpCurveTo[k]; ++t) {
      const double y = Quadratic(c[3 * k], c[3 * k + 1], c[3 * k + 2], t);
      if (!std::isfinite(y) || std::fabs(y) > kHeatPumpRatioLimit) {
        curve = k;
        at = t;
        value = y;
        return true;
      }
    }
  return false;
}

std::string term(double c, const char* suffix) {
  if (c > 2e-6) return "+" + FormatNumber(c, true) + suffix;
  if (c < -2e-6) return FormatNumber(c, true) + suffix;
  return {};
}

}  // namespace

HeatPumpLibrary ParseHeatPumpLibrary(std::string_view bytes) {
  HeatPumpLibrary lib;
  const std::vector<std::string> lines = SplitLines(bytes, LineEnds::CrLfLf);
  std::size_t i = 0;
  int brandLines = 0;
  while (i < lines.size() && brandLines < kHeatPumpMaxBrands) {
    const std::string_view brandLine = lines[i++];
    ++brandLines;
    if (brandLine.empty()) continue;
    HeatPumpBrand brand;
    brand.name = AnsiToUtf8(brandLine);
    if (i >= lines.size()) {
      lib.problems.push_back(problem(i - 1, "the model count is missing"));
      lib.brands.push_back(std::move(brand));
      break;
    }
    const std::string_view countLine = skipBlanks(lines[i]);
    int n = 0;
    const auto r = std::from_chars(countLine.data(), countLine.data() + countLine.size(), n);
    if (r.ec != std::errc() || n < 0) {
      lib.problems.push_back(
          problem(i, "the model count is not a whole number: \"" + AnsiToUtf8(lines[i]) + "\""));
      break;  // the lines that follow cannot be told apart any more
    }
    ++i;
    brand.declaredModels = n;
    for (int j = 0; j < n; ++j) {
      if (i + 1 >= lines.size()) {
        lib.problems.push_back(
            problem(lines.size() - 1, "the file ends within the models of " + brand.name));
        i = lines.size();
        break;
      }
      HeatPumpModel m;
      m.name = AnsiToUtf8(lines[i]);
      int curve = 0, at = 0;
      double value = 0;
      if (!parseCoefficients(lines[i + 1], m.coef))
        lib.problems.push_back(problem(i + 1, "12 numbers expected for " + m.name));
      else if (curveImplausible(m.coef, curve, at, value))
        lib.problems.push_back(
            problem(i + 1, std::string("the curve ") + kCurveTitles[curve] + " of " + m.name +
                               (std::isfinite(value) ? " reaches " + FormatNumber(value, true)
                                                     : std::string(" overflows")) +
                               " at " + std::to_string(at) +
                               " °F; a real performance ratio lies between -10 and 10"));
      else
        brand.models.push_back(std::move(m));
      i += 2;
    }
    lib.brands.push_back(std::move(brand));
  }
  return lib;
}

FileError ReadHeatPumpLibraryFile(const std::string& path, HeatPumpLibrary& lib) {
  lib = {};
  std::string bytes;
  FileError e = ReadFileBytes(path, kMaxHeatPumpLibBytes, bytes);
  if (!e) lib = ParseHeatPumpLibrary(bytes);
  return e;
}

std::string FormatQuadratic(double ca, double cb, double cc) {
  return "=" + FormatNumber(ca, true) + term(cb, "×T") + term(cc, "×T²");
}

std::string ModelCountText(int n) {
  return "(" + std::to_string(n) + (n <= 1 ? " model)" : " models)");
}

}  // namespace jyx
