#pragma once
/// @file placemarks.h
/// @brief The borehole field on the earth: degree-per-metre scales from two reference
/// points, each borehole's latitude, longitude and bearing, the table of the placemark
/// window and the two KML 2.2 placemark files.

#include <string>
#include <vector>

#include "layout/model/bearing.h"
#include "layout/model/bhgeometry.h"

namespace jyx::layout {

/// @brief The two reference points of the placemark window, degrees: p1 is the point of
/// the layout's reference point "X", p2 a second point nearby.
struct TGpsReference {
  double p1Lat = 59.27;     // degrees north
  double p1Long = 18.05;    // degrees east
  double p2Lat = 59.2709;   // degrees north
  double p2Long = 18.0511;  // degrees east
};

/// @brief The four coordinates of the reference points, with their names and ranges.
struct TSiteCoordinate {
  const char* What;  // "Latitude of p1", ...
  double Limit;      // 90 for a latitude, 180 for a longitude
};
inline constexpr TSiteCoordinate SiteCoordinates[4] = {{"Latitude of p1", 90},
                                                       {"Longitude of p1", 180},
                                                       {"Latitude of p2", 90},
                                                       {"Longitude of p2", 180}};
/// @brief Why a coordinate cannot be used: empty when it is a number within ±Limit
/// degrees, else the message naming it with its text.
std::string SiteCoordinateProblem(const TSiteCoordinate& c, double degrees,
                                  const std::string& text);

/// @brief Geodesic distances between the reference points and the scales they give.
struct TGpsScales {
  long double Distance = 0;  // m, p1 to p2
  long double Dx = 0;        // m, p1 to (p1 latitude, p2 longitude)
  long double Dy = 0;        // m, p1 to (p2 latitude, p1 longitude)
  double GPSdxScale = 0;     // degrees of longitude per metre eastward
  double GPSdyScale = 0;     // degrees of latitude per metre northward
};

/// @brief The three distances and the two scales; a zero distance gives a zero scale.
TGpsScales CalcGpsScales(const TGpsReference& ref);

/// @brief Why the scales cannot place boreholes: empty when they can, else a message
/// naming the condition (the points share a latitude or a longitude).
std::string ScaleProblem(const TGpsReference& ref, const TGpsScales& sc);

/// @brief The lines "Distance: ...", "Dx: ...", "GPSdxScale: ...", "Dy: ...",
/// "GPSdyScale: ..." of "Calc dist".
std::vector<std::string> ScaleMemoLines(const TGpsScales& sc);

/// @brief x formatted like printf's "%width.decimalsf", with a point whatever the locale.
std::string FormatFixed(double x, int width, int decimals);

/// @brief The compass bearing of a borehole direction: clockwise from north, in
/// (0, 360], north given as 360.
/// @param alfa degrees counter-clockwise from east, 0 to below 360
float BearingFromAlfa(float alfa);

/// @brief One borehole placed on the earth.
struct TBoreholePlacemark {
  double Lat1 = 0, Lon1 = 0;  // degrees, start point (borehole top)
  double Lat2 = 0, Lon2 = 0;  // degrees, end point
  float Bearing = 0;          // degrees, clockwise from north
  float Grading = 0;          // degrees, tilt from the vertical
  std::string ActiveDepth;    // text of the borehole list's length column
  std::string Name;           // text of the borehole list's label column
};

/// @brief The grid texts of each borehole, index 0 for borehole 1; missing rows are empty.
struct TPlacemarkTexts {
  std::vector<std::string> ActiveDepth;
  std::vector<std::string> Name;
};

/// @brief Boreholes 1 .. BHCount of list (BHCount held to 0 .. MaxBoreholes) placed by the
/// scales: latitude = p1 latitude + y × GPSdyScale, longitude = p1 longitude + x × GPSdxScale.
std::vector<TBoreholePlacemark> PlaceBoreholes(const TBHList& list, const TGpsReference& ref,
                                               const TGpsScales& sc, const TPlacemarkTexts& texts);

/// @brief The header "No, Latitude, Longitude, Bearing, Gradient, Active depth" and one
/// line per borehole.
std::vector<std::string> PlacemarkTableLines(const std::vector<TBoreholePlacemark>& bh);

/// @brief The names of the two files of a drawing: its bare name in capitals with the
/// extension replaced by ".kml" and by "_dir.kml". A drawing without a name (never saved)
/// takes the project's bare name; "UNTITLED" when neither has one.
struct TKmlFileNames {
  std::string PointsFile;  // "NAME.kml"
  std::string DirFile;     // "NAME_dir.kml"
};
TKmlFileNames KmlFileNames(const std::string& drawingFileName,
                           const std::string& projectFileName = {});

/// @brief KML 2.2, UTF-8, lines ended by CR LF: one point placemark per borehole.
/// Every text of the user (project name, grid texts) is escaped.
/// @param projectName the window's project name
/// @param noLabels writes empty placemark names
std::string KmlPointsText(const std::vector<TBoreholePlacemark>& bh, const std::string& projectName,
                          bool noLabels);

/// @brief As KmlPointsText, with a line style and a line placemark from each borehole's
/// top to its end point.
std::string KmlDirText(const std::vector<TBoreholePlacemark>& bh, const std::string& projectName,
                       bool noLabels);

}  // namespace jyx::layout
