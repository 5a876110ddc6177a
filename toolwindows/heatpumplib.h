#pragma once
/// @file heatpumplib.h
/// @brief The heat pump library "Heatpump.lib": brand blocks of models, each model with
/// four quadratics in the temperature T (°F) of performance ratios. Read whole into
/// brands and models, so that a selection is an index (a model named like a brand, or
/// a brand listed twice, stays what it is). No Qt.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/filereader.h"

namespace jyx {

/// The library's file name in the work folder.
inline constexpr const char* kHeatPumpLibName = "Heatpump.lib";
/// At most this many brand lines are read (as the library reader always has).
inline constexpr int kHeatPumpMaxBrands = 1001;
/// Largest library read (a full library of 1001 brands takes a few megabytes).
inline constexpr std::size_t kMaxHeatPumpLibBytes = 8u << 20;
/// The temperatures (°F) each of the four curves is drawn at: the cooling ratios
/// 20..80, the heating ratios 50..130.
inline constexpr int kHeatPumpCurveFrom[4] = {20, 20, 50, 50};
inline constexpr int kHeatPumpCurveTo[4] = {80, 80, 130, 130};

/// The largest size of a performance ratio a real curve has at the temperatures it is
/// drawn at (real ones lie between 0 and about 2: a power or a heat flow per capacity).
inline constexpr double kHeatPumpRatioLimit = 10;

struct HeatPumpModel {
  std::string name;               // UTF-8
  std::array<double, 12> coef{};  // c0..c11: four quadratics ca + cb·T + cc·T², T in °F
};

struct HeatPumpBrand {
  std::string name;        // UTF-8
  int declaredModels = 0;  // the model count of the file (models may hold fewer after errors)
  std::vector<HeatPumpModel> models;
};

struct HeatPumpLibrary {
  std::vector<HeatPumpBrand> brands;
  /// One text per malformed line: "Heatpump.lib line N: ...". The model of a bad
  /// coefficient line (fewer than 12 numbers, or a curve that leaves -10..10 or
  /// overflows where it is drawn) is left out; a bad model count ends the reading there.
  std::vector<std::string> problems;
};

/// @brief Reads the library from its bytes (Windows-1252, CR LF or LF line ends).
HeatPumpLibrary ParseHeatPumpLibrary(std::string_view bytes);

/// @brief Reads the library file at path (at most kMaxHeatPumpLibBytes) into lib.
/// @return the file's fault (missing, unreadable, too large); lib is then empty
FileError ReadHeatPumpLibraryFile(const std::string& path, HeatPumpLibrary& lib);

/// @brief The formula label of one quadratic: "=" + ca, then "+cb×T" or "-cb×T" when
/// |cb| > 2e-6, then the same for cc with "×T²"; numbers by FormatNumber, trimmed.
std::string FormatQuadratic(double ca, double cb, double cc);

/// @brief The model count label: "(n model)" for n <= 1, else "(n models)".
std::string ModelCountText(int n);

/// @brief y = ca + cb·T + cc·T².
inline double Quadratic(double ca, double cb, double cc, double t) {
  return ca + cb * t + cc * t * t;
}

}  // namespace jyx
