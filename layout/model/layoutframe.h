#pragma once
/// @file layoutframe.h
/// @brief The metre frame of the layout drawing: integer logical coordinates (x right,
/// y down, one millimetre of the drawing box each) turned into metres relative to the
/// reference point (y north), the origo line's rotated frame, the angle conventions, the
/// view scale with its label and zoom track bar, and the pointer read-out.
///
/// The editor works with π taken as 3.14159, as the drawings and exports always have.

#include <cstdint>
#include <optional>
#include <string>

namespace jyx::layout {

/// @brief Degrees per radian with π = 3.14159.
inline constexpr double DegPerRad = 180.0 / 3.14159;
/// @brief Radians per degree with π = 3.14159.
inline constexpr double RadPerDeg = 3.14159 / 180.0;

/// @brief The frame state, kept for the whole run.
struct TLayoutFrame {
  std::int32_t RefLogX = 0;  // logical x of the reference point
  std::int32_t RefLogY = 0;  // logical y of the reference point
  float ScaleFactor = 1000;  // scale factor S: metres = logical difference × S / 10000
  float OrigoX1 = 0;         // m, start of the origo line counted last
  float OrigoY1 = 0;         // m
  float OrigoX2 = 0;         // m, its end
  float OrigoY2 = 0;         // m
  float OrigoAngle = 0;      // degrees 0 to below 360, direction of that origo line
};

/// @brief World value (m of the drawing box) of a logical coordinate: v × 0.001.
double LogToWorld(std::int32_t v);
/// @brief Logical coordinate of a world value: w / 0.001 rounded half to even.
/// @return nullopt when w is not finite or the result does not fit in 32 bits
std::optional<std::int32_t> WorldToLog(double w);

/// @brief Metres east of the reference point of logical x (32-bit float arithmetic).
float MetresX(const TLayoutFrame& f, std::int32_t x);
/// @brief Metres north of the reference point of logical y.
float MetresY(const TLayoutFrame& f, std::int32_t y);

/// @brief Logical point of a position in metres relative to the logical origin
/// (x right, y north): (WorldToLog(x·10/S), −WorldToLog(y·10/S)).
/// @return nullopt when a coordinate does not fit in 32 bits
struct LogPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const LogPoint&) const = default;
};
std::optional<LogPoint> LogFromMetres(float scaleFactor, double xm, double ym);
/// @brief Logical point of a position in metres relative to the reference point.
std::optional<LogPoint> LogFromMetresRef(const TLayoutFrame& f, double xm, double ym);

/// @brief The range of a usable scale factor: from 1 µm to 100 m per logical unit, so
/// that every logical coordinate gives a finite, plausible number of metres.
inline constexpr double MinScaleFactor = 0.01;
inline constexpr double MaxScaleFactor = 1e6;
/// @brief Whether a scale factor may be used: a number within MinScaleFactor to
/// MaxScaleFactor.
bool ValidScaleFactor(double s);
/// @brief The message for a scale factor outside the usable range (its text as given).
std::string ScaleFactorRangeMessage(const std::string& text);

/// @brief Direction of (dx, dy) in degrees 0 to below 360, counter-clockwise from east;
/// 0 for a zero vector (the borehole direction rule).
float DirectionOf(float dx, float dy);

/// @brief Sets the origo frame from an origo line's logical end points.
void SetOrigoFrame(TLayoutFrame& f, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2);

/// @brief Text of a world difference d (m of the drawing box): FormatNumber(d·S/10), trimmed.
std::string FormatMapLength(const TLayoutFrame& f, double d);
/// @brief Text of a value in metres: FormatNumber, trimmed.
std::string FormatCoord2(double metres);

/// @brief The pointer read-out "x , y = ( x ,  y )" of a logical position (already
/// rounded to the grid by the caller).
std::string PointerReadout(const TLayoutFrame& f, std::int32_t x, std::int32_t y);
/// @brief A logical pointer coordinate rounded to a multiple of 10 (half to even).
std::int32_t RoundToGrid(double v);

/// @brief The view's zoom state: the drawing is shown at the scale 1 : Reciprocal
/// (1 logical unit = 1 mm of paper shown at 1/Reciprocal); never below 1.
struct TViewScale {
  int Reciprocal = 10;
  int TrackBarPosition = 91;  // 1..100; 100 − Reciprocal + 1 when that lies in 1..100
};
inline constexpr int TrackBarMax = 100;
/// @brief Sets a new reciprocal scale (held at 1 or more) and moves the track bar.
void SetReciprocal(TViewScale& v, int reciprocal);
/// @brief Reciprocal scale of a track bar position: 100 − position + 1.
int ReciprocalOfTrackBar(int position);
/// @brief The scale label: FormatNumber(Reciprocal / 10 × S), trimmed.
std::string ScaleLabelText(const TViewScale& v, float scaleFactor);

/// @brief Result of "Calc": the scale factor from a measured length.
struct TCalcScaleResult {
  bool ok = false;
  float ScaleFactor = 0;  // the new factor when ok
  std::string Text;       // its text for the scale-factor field, locale separator
  std::string Error;      // the message when not ok
};
/// @brief S' := trueLength × S / drawnLength, read and written with the decimal separator
/// sep; refuses texts that are not numbers, a drawn length of 0 and a result that is not a
/// usable scale factor.
TCalcScaleResult CalcScaleFactor(const std::string& trueLength, const std::string& drawnLength,
                                 float scaleFactor, char sep);
/// @brief Reads a scale factor typed by the user ("Update scale").
TCalcScaleResult ReadScaleFactor(const std::string& text, char sep);

// --- Numbers in the user's locale -------------------------------------------------
/// @brief Reads a decimal number with the separator sep (blanks around allowed).
std::optional<double> ReadLocaleNumber(const std::string& text, char sep);
/// @brief General format with up to 15 significant digits, separator sep.
std::string FormatGeneral15(double v, char sep);
/// @brief A stored 32-bit value at the precision it holds: the shortest text that reads
/// back as the same float (171.76, not 171.759994506836), separator sep.
std::string FormatFloat(float v, char sep);
/// @brief Replaces the period of a number text by sep.
std::string WithSeparator(std::string text, char sep);
/// @brief The message for a text that is not a number.
std::string NotANumberMessage(const std::string& text);

}  // namespace jyx::layout
