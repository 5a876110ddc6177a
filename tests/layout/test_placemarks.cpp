// Placemarks of a borehole field: scales from two reference points, positions, the
// window's table and the KML files read back with an XML parser.

#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "layout/model/placemarks.h"

namespace jyx::layout {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Radii of curvature of WGS-84 (a = 6378137 m, f = 1/298.257223563) at latitude phi:
// metres per radian of latitude (M) and, times cos phi, of longitude (N cos phi).
double MeridianRadius(double phiDeg) {
  // e2 is the square of the first eccentricity, and M = a(1 − e2) / (1 − e2 sin²φ)^1.5. At the
  // equator M is about 6335439 m, or about 110.6 km per degree of latitude.
  const double f = 1 / 298.257223563, a = 6378137.0, e2 = f * (2 - f);
  const double s = std::sin(phiDeg * kPi / 180);
  return a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
}
double ParallelRadius(double phiDeg) {
  const double f = 1 / 298.257223563, a = 6378137.0, e2 = f * (2 - f);
  const double s = std::sin(phiDeg * kPi / 180);
  // N cos φ is the radius of the circle of latitude. At 60° it is about 3197 km, or about 55.8 km
  // per degree of longitude.
  return a / std::sqrt(1 - e2 * s * s) * std::cos(phiDeg * kPi / 180);
}

TEST(Placemarks, ScalesFollowTheRadiiOfCurvature) {
  const TGpsReference ref;  // the window's default site, about 120 m
  // The scales are degrees per metre. dy uses the mean latitude of the two points, while dx uses
  // the latitude of p1 only. A ratio within 1e-7 of 1 holds the code to these formulas.
  const TGpsScales sc = CalcGpsScales(ref);
  const double dyExpected = 1 / (MeridianRadius((ref.p1Lat + ref.p2Lat) / 2) * kPi / 180);
  const double dxExpected = 1 / (ParallelRadius(ref.p1Lat) * kPi / 180);
  EXPECT_NEAR(sc.GPSdyScale / dyExpected, 1.0, 1e-7);
  EXPECT_NEAR(sc.GPSdxScale / dxExpected, 1.0, 1e-7);
  // The distance must equal the hypotenuse of the two legs to within a millimetre.
  EXPECT_NEAR(static_cast<double>(sc.Distance),
              std::hypot(static_cast<double>(sc.Dx), static_cast<double>(sc.Dy)), 1e-3);
  EXPECT_GT(sc.Distance, 100);
  EXPECT_LT(sc.Distance, 140);
  // An empty problem text means the scales can be used.
  EXPECT_TRUE(ScaleProblem(ref, sc).empty());

  const std::vector<std::string> memo = ScaleMemoLines(sc);
  ASSERT_EQ(memo.size(), 5u);
  EXPECT_TRUE(memo[0].starts_with("Distance: ") && memo[0].ends_with(" meter"));
  EXPECT_TRUE(memo[2].starts_with("GPSdxScale: 0.0000") && memo[2].ends_with(" points per meter"));
}

// With a shared longitude only dx becomes 0, and with a shared latitude only dy becomes 0. Each
// case gets its own message.
TEST(Placemarks, SharedLatitudeOrLongitudeGivesZeroScaleAndIsNamed) {
  TGpsReference ref;
  ref.p2Long = ref.p1Long;
  TGpsScales sc = CalcGpsScales(ref);
  EXPECT_EQ(sc.GPSdxScale, 0);
  EXPECT_GT(sc.GPSdyScale, 0);
  EXPECT_NE(ScaleProblem(ref, sc).find("same longitude"), std::string::npos);

  ref = TGpsReference{};
  ref.p2Lat = ref.p1Lat;
  sc = CalcGpsScales(ref);
  EXPECT_EQ(sc.GPSdyScale, 0);
  EXPECT_NE(ScaleProblem(ref, sc).find("same latitude"), std::string::npos);

  ref.p2Long = ref.p1Long;  // coincident points
  sc = CalcGpsScales(ref);
  // Coincident points must still give numbers, not NaN, and a zero distance, and must still be
  // reported as a problem.
  EXPECT_FALSE(std::isnan(sc.GPSdxScale) || std::isnan(sc.GPSdyScale));
  EXPECT_NEAR(static_cast<double>(sc.Distance), 0, 1e-6);
  EXPECT_FALSE(ScaleProblem(ref, sc).empty());
}

TEST(Placemarks, BearingsAndNumberTexts) {
  struct Case {
    float alfa;
    const char* bearing;
  };
  // The direction turns counter-clockwise from east, and the bearing turns clockwise from north,
  // so bearing = 90 − direction, brought into (0, 360]. For example, 270 gives −180, which becomes
  // 180, and 90 gives 0, which is shown as 360.
  for (const Case& c : {Case{0, "      90.0"}, Case{90, "     360.0"}, Case{270, "     180.0"},
                        Case{180, "     270.0"}, Case{45, "      45.0"}, Case{315, "     135.0"}})
    EXPECT_EQ(FormatFixed(BearingFromAlfa(c.alfa), 10, 1), c.bearing) << c.alfa;
  EXPECT_EQ(FormatFixed(59.27, 10, 8), "59.27000000");
  // The width only pads on the left. Longer texts, such as "-5.50000000" with 11 characters, are
  // never cut.
  EXPECT_EQ(FormatFixed(-5.5, 10, 8), "-5.50000000");
  EXPECT_EQ(FormatFixed(1.5, 10, 10), "1.5000000000");
}

// Two boreholes: one vertical at (10 m east, 20 m north), one tilted 5 degrees toward
// the east from the reference point.
struct Field {
  // Boreholes are numbered from 1, while the texts start at index 0. The name and the active depth
  // hold markup, so the escaping can be checked.
  TBHList list;
  TPlacemarkTexts texts;
  TGpsReference ref;
  TGpsScales sc;
  Field() {
    list.BHCount = 2;
    list.BHArray[1] = {10, 20, 10, 20, 0, 0};
    list.BHArray[2] = {0, 0, 8.7f, 0, 0, 5};
    texts.ActiveDepth = {"100", "1<2"};
    texts.Name = {"1", "<b>2</b>"};
    // The reference is the default site, so the scales are computed once for every test that
    // builds a Field.
    sc = CalcGpsScales(ref);
  }
};

TEST(Placemarks, BoreholesArePlacedByTheScales) {
  Field f;
  const auto bh = PlaceBoreholes(f.list, f.ref, f.sc, f.texts);
  ASSERT_EQ(bh.size(), 2u);
  // A position is the reference point plus metres times scale: latitude from y, longitude from x.
  EXPECT_DOUBLE_EQ(bh[0].Lat1, f.ref.p1Lat + 20 * f.sc.GPSdyScale);
  EXPECT_DOUBLE_EQ(bh[0].Lon1, f.ref.p1Long + 10 * f.sc.GPSdxScale);
  EXPECT_DOUBLE_EQ(bh[1].Lon2, f.ref.p1Long + 8.7f * f.sc.GPSdxScale);
  // The tilted borehole ends at y = 0, so its end latitude is p1Lat exactly.
  EXPECT_EQ(bh[1].Lat2, f.ref.p1Lat);
  EXPECT_EQ(bh[1].Bearing, 90.0f);
  EXPECT_EQ(bh[1].Grading, 5.0f);
  EXPECT_EQ(bh[1].Name, "<b>2</b>");

  const auto table = PlacemarkTableLines(bh);
  // One header line, then one line per borehole.
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0], "No, Latitude, Longitude, Bearing, Gradient, Active depth");
  EXPECT_EQ(table[2], "2, 59.27000000, 18.05000000,       90.0,        5.0, 1<2");

  // A count beyond the list, or below 0, never reads outside it.
  f.list.BHCount = MaxBoreholes + 10;
  EXPECT_EQ(PlaceBoreholes(f.list, f.ref, f.sc, f.texts).size(),
            static_cast<std::size_t>(MaxBoreholes));
  // A negative count gives an empty list rather than a failure.
  f.list.BHCount = -1;
  EXPECT_TRUE(PlaceBoreholes(f.list, f.ref, f.sc, f.texts).empty());
}

TEST(Placemarks, FileNamesFollowTheDrawing) {
  EXPECT_EQ(KmlFileNames("/home/u/fields/Villa.cad").PointsFile, "VILLA.kml");
  EXPECT_EQ(KmlFileNames("/home/u/fields/Villa.cad").DirFile, "VILLA_dir.kml");
  // Only the last extension is removed, and Windows separators are understood: "a.b.CAD" becomes
  // "A.B".
  EXPECT_EQ(KmlFileNames("C:\\x\\a.b.CAD").PointsFile, "A.B.kml");
  EXPECT_EQ(KmlFileNames("").PointsFile, "UNTITLED.kml");
  EXPECT_EQ(KmlFileNames("").DirFile, "UNTITLED_dir.kml");
  // A drawing without a name takes the project's.
  EXPECT_EQ(KmlFileNames("", "/home/u/School.DAT").PointsFile, "SCHOOL.kml");
  EXPECT_EQ(KmlFileNames("", "/home/u/School.DAT").DirFile, "SCHOOL_dir.kml");
  EXPECT_EQ(KmlFileNames("/f/Villa.cad", "/home/u/School.DAT").PointsFile, "VILLA.kml");
  EXPECT_EQ(KmlFileNames("", "").DirFile, "UNTITLED_dir.kml");
}

// What an XML parser finds in a placemark file.
struct Parsed {
  bool ok = false;
  QString error;
  QString namespaceUri;
  QString folderId;
  // Each name directly in Document overwrites the previous one.
  QString documentName;  // the last name element directly in Document
  std::vector<QString> names, descriptions, coordinates;
  int placemarks = 0, lineStrings = 0;
};

// Keeps a stack of open element names, so each name, description or coordinates element knows its
// parent. readElementText reads through the element's end tag, which is why the path is popped
// right there. That end tag never reaches the end-element branch, so the path is not popped twice.
Parsed Parse(const std::string& bytes) {
  Parsed p;
  QXmlStreamReader r(QByteArray::fromStdString(bytes));
  std::vector<QString> path;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      const QString n = r.name().toString();
      if (n == "kml") p.namespaceUri = r.namespaceUri().toString();
      if (n == "Folder") p.folderId = r.attributes().value("id").toString();
      if (n == "Placemark") ++p.placemarks;
      if (n == "LineString") ++p.lineStrings;
      path.push_back(n);
      if (n == "name" || n == "description" || n == "coordinates") {
        const QString parent = path.size() >= 2 ? path[path.size() - 2] : QString();
        const QString text = r.readElementText();
        path.pop_back();
        if (n == "name" && parent == "Placemark") p.names.push_back(text);
        if (n == "name" && parent == "Document") p.documentName = text;
        if (n == "description") p.descriptions.push_back(text);
        if (n == "coordinates") p.coordinates.push_back(text);
      }
    } else if (r.isEndElement()) {
      path.pop_back();
    }
  }
  // No error at the end of the stream means the file is well-formed XML.
  p.ok = !r.hasError();
  // The error text is read in both cases. It is empty when parsing succeeded.
  p.error = r.errorString();
  return p;
}

TEST(Placemarks, KmlFilesAreWellFormedWithEscapedUserTexts) {
  Field f;
  const auto bh = PlaceBoreholes(f.list, f.ref, f.sc, f.texts);
  // The project text holds "&", "<", the CDATA end "]]>", quotes and non-ASCII letters. The parser
  // must return it unchanged as the folder id and the document name.
  const std::string project = "A&B <x> ]]> \"q\" Åsa-Öström ∂";
  const std::string points = KmlPointsText(bh, project, false);
  const std::string dir = KmlDirText(bh, project, false);
  for (const std::string* text : {&points, &dir}) {
    const Parsed p = Parse(*text);
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    EXPECT_EQ(p.namespaceUri, "http://www.opengis.net/kml/2.2");
    EXPECT_EQ(p.folderId.toStdString(), project);
    EXPECT_EQ(p.documentName.toStdString(), project);
    ASSERT_EQ(p.names.size(), 2u);
    EXPECT_EQ(p.names[1].toStdString(), "<b>2</b>");
    ASSERT_EQ(p.descriptions.size(), 2u);
    // Even after XML decoding, the description still holds "&lt;" and "&deg". It carries
    // HTML-escaped text for the viewer.
    EXPECT_TRUE(p.descriptions[1].contains("Active depth: 1&lt;2 m"));
    EXPECT_TRUE(p.descriptions[1].contains("Bearing:       90.0&deg"));
    EXPECT_TRUE(p.descriptions[1].contains("Latitude: 59.27000000&deg"));
    EXPECT_EQ(p.coordinates[0].toStdString(),
              FormatFixed(bh[0].Lon1, 10, 8) + "," + FormatFixed(bh[0].Lat1, 10, 8) + ",0");
    EXPECT_TRUE(
        text->starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"));
    // Checks only the first line break, which must be preceded by CR.
    EXPECT_EQ(text->find("\n"), text->find("\r\n") + 1);     // lines end with CR LF
    // The Å of the project name as its two UTF-8 bytes.
    EXPECT_NE(text->find("\xC3\x85sa"), std::string::npos);  // UTF-8
  }
  const Parsed p = Parse(points), d = Parse(dir);
  EXPECT_EQ(p.placemarks, 2);
  EXPECT_EQ(p.lineStrings, 0);
  // The points file has one placemark per borehole. The file with lines adds a line placemark for
  // each borehole.
  EXPECT_EQ(d.placemarks, 4);  // a point and a line per borehole
  EXPECT_EQ(d.lineStrings, 2);
  // The line of the tilted borehole runs from its top to its end point.
  EXPECT_EQ(d.coordinates[3].toStdString(),
            FormatFixed(bh[1].Lon1, 10, 8) + "," + FormatFixed(bh[1].Lat1, 10, 8) + " " +
                FormatFixed(bh[1].Lon2, 10, 8) + "," + FormatFixed(bh[1].Lat2, 10, 8) + " ");
}

TEST(Placemarks, NoLabelsAndNoBoreholes) {
  Field f;
  const auto bh = PlaceBoreholes(f.list, f.ref, f.sc, f.texts);
  // When labels are hidden, every placemark name is empty.
  for (const Parsed& p : {Parse(KmlPointsText(bh, "P", true)), Parse(KmlDirText(bh, "P", true))}) {
    ASSERT_TRUE(p.ok);
    for (const QString& n : p.names) EXPECT_TRUE(n.isEmpty());
  }
  // An empty borehole list still gives a readable file with the document named after the project.
  for (const Parsed& p :
       {Parse(KmlPointsText({}, "P", false)), Parse(KmlDirText({}, "P", false))}) {
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.placemarks, 0);
    EXPECT_EQ(p.documentName, "P");
  }
  // A control character cannot appear in XML: it is left out, the file stays readable.
  EXPECT_TRUE(Parse(KmlPointsText(bh,
                                  std::string("a\x01"
                                              "b"),
                                  false))
                  .ok);
}

}  // namespace
}  // namespace jyx::layout
