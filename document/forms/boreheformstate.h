#pragma once
/// @file boreheformstate.h
/// @brief The borehole and heat exchanger dialog's fields, in display units.

#include <cstdint>
#include <string>

namespace jyx {

/// Borehole and heat exchanger dialog (BoreHEForm), display units.
struct TBoreHEFormState {
  double Depth = 110;           // m | ft
  double Space = 10;            // m | ft
  double IPD = 50;              // mm | inch, coaxial inner pipe diameter
  double IPW = 4.6;             // mm | inch
  double IPTC = 0.22;           // W/(m·K) | Btu/(h·ft·°F)
  double OPD = 100;             // mm | inch, coaxial outer pipe diameter
  double OPW = 4;               // mm | inch
  double OPTC = 0.4;            // W/(m·K) | Btu/(h·ft·°F)
  double Res = 0;               // (m·K)/W | (h·ft·°F)/Btu, contact resistance
  double Diam = 110;            // mm | inch, borehole diameter
  double VolFlow = 2.0;         // l/s | US gal/min
  std::int32_t VolFlowFac = 1;  // series factor
  std::int32_t RGFlow = 1;      // 0 "for all boreholes", 1 "per borehole"
  std::int32_t Config = 0;      // configuration number (the design's RecNum)
  double UPD = 32;              // mm | inch
  double UPW = 3;               // mm | inch
  double UPTC = 0.42;           // W/(m·K) | Btu/(h·ft·°F)
  double UPShankSpac = 70;      // mm | inch
  double FILLTC = 0.6;          // W/(m·K) | Btu/(h·ft·°F)
  std::int32_t ComboBox1 = 1;   // selected pipe type: 0 coaxial, 1 single-U, 2 double-U, 3 triple-U
  std::string LabelQbh;         // flow per borehole label
  std::string LabelConfig;      // configuration label
  std::string Label22 = "l/s";  // flow unit label
};

}  // namespace jyx
