/*
 * Places a borehole field on the earth and writes it out as text. CalcGpsScales measures geodesic
 * distances from reference point p1 along each axis and turns them into degrees per metre.
 * ScaleProblem rejects point pairs that leave either scale at zero, and PlaceBoreholes adds each
 * borehole's x and y metres, times those scales, to p1. The placed list feeds the window's table
 * lines and the two KML texts, which share the private KmlWriter: each text calls header first,
 * then its placemarks, then footer, which closes the open elements and returns the whole text with
 * CR LF line ends.
 */
#include "layout/model/placemarks.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace jyx::layout {

namespace {

constexpr const char* kKmlNamespace = "http://www.opengis.net/kml/2.2";
constexpr const char* kIconNormal = "https://maps.google.com/mapfiles/kml/paddle/wht-blank.png";
constexpr const char* kIconHighlight = "https://maps.google.com/mapfiles/kml/paddle/ylw-blank.png";
constexpr const char* kBalloonText =
    "<p align=\"left\" style=\"white-space:nowrap;\"><font size=\"+1\"><b>$[name]</b></font></p> "
    "<p align=\"left\">$[description]</p>";

// Degrees per metre along one leg: the degree difference over the leg's length. A zero length
// gives 0 instead of a division by zero; for example 0.0011 degrees over 62.6 m gives about
// 0.0000176 degrees per metre.
long double Scale(double degrees1, double degrees2, long double metres) {
  if (metres == 0) return 0;
  return std::fabs(static_cast<long double>(degrees1) - degrees2) / metres;
}

// A text as XML may hold it: control characters other than tab and line ends, which no
// XML document can carry, are left out.
QString Q(const std::string& s) {
  QString q = QString::fromStdString(s);
  q.removeIf([](QChar c) {
    const char16_t u = c.unicode();
    // U+FFFE and U+FFFF are outside XML's character range as well; surrogate halves are kept, so
    // characters beyond the basic plane pass through whole.
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF;
  });
  return q;
}

// Puts sep only between parts: no parts give an empty string and one part comes back unchanged.
std::string Join(const std::vector<std::string>& parts, const std::string& sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

}  // namespace

std::string SiteCoordinateProblem(const TSiteCoordinate& c, double degrees,
                                  const std::string& text) {
  // NaN and infinities fail isfinite and get the message; exactly ±Limit is accepted.
  if (std::isfinite(degrees) && std::fabs(degrees) <= c.Limit) return {};
  // The limit is shown truncated to a whole number, so 90 reads as "-90 to 90".
  const std::string limit = std::to_string(static_cast<int>(c.Limit));
  return std::string(c.What) + ": " + text + " is outside -" + limit + " to " + limit + " degrees.";
}

TGpsScales CalcGpsScales(const TGpsReference& ref) {
  TGpsScales sc;
  // All three distances start at p1. Dx runs along p1's latitude to p2's longitude and Dy along
  // p1's longitude to p2's latitude, so each scale pairs one leg with only the degree difference
  // along that leg.
  const TLaLoDegPoint p1{ref.p1Lat, ref.p1Long};
  sc.Distance = VincentyInverse(p1, {ref.p2Lat, ref.p2Long}).FDistance;
  sc.Dx = VincentyInverse(p1, {ref.p1Lat, ref.p2Long}).FDistance;
  sc.GPSdxScale = static_cast<double>(Scale(ref.p1Long, ref.p2Long, sc.Dx));
  sc.Dy = VincentyInverse(p1, {ref.p2Lat, ref.p1Long}).FDistance;
  sc.GPSdyScale = static_cast<double>(Scale(ref.p1Lat, ref.p2Lat, sc.Dy));
  return sc;
}

std::string ScaleProblem(const TGpsReference& ref, const TGpsScales& sc) {
  // Both the coordinates and the computed scale are tested, so a scale that came out 0 for another
  // reason is caught too. The latitude test runs first, so two identical points report only the
  // latitude message.
  if (ref.p1Lat == ref.p2Lat || sc.GPSdyScale == 0)
    return "The reference points p1 and p2 have the same latitude: the scale north-south "
           "(GPSdyScale) is 0 and every borehole would be placed on p1's latitude. Choose p2 "
           "north or south of p1.";
  if (ref.p1Long == ref.p2Long || sc.GPSdxScale == 0)
    return "The reference points p1 and p2 have the same longitude: the scale east-west "
           "(GPSdxScale) is 0 and every borehole would be placed on p1's longitude. Choose p2 "
           "east or west of p1.";
  return {};
}

std::string FormatFixed(double x, int width, int decimals) {
  char buf[400];
  // to_chars writes a point whatever the locale. The 400-byte buffer holds any double at a
  // moderate number of decimals; when it does not, the text becomes "NAN" rather than a cut-off
  // number.
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  std::string s = res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("NAN");
  // Pads on the left to width and never truncates: FormatFixed(12.5, 10, 1) gives six blanks and
  // "12.5", while 59.27 at 8 decimals gives the 11 characters "59.27000000" unpadded.
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

std::vector<std::string> ScaleMemoLines(const TGpsScales& sc) {
  const auto f = [](long double v) { return FormatFixed(static_cast<double>(v), 10, 10); };
  return {"Distance: " + f(sc.Distance) + " meter", "Dx: " + f(sc.Dx) + " meter",
          "GPSdxScale: " + f(sc.GPSdxScale) + " points per meter", "Dy: " + f(sc.Dy) + " meter",
          "GPSdyScale: " + f(sc.GPSdyScale) + " points per meter"};
}

float BearingFromAlfa(float alfa) {
  // Turns counter-clockwise-from-east into clockwise-from-north: alfa 0 (east) gives -90, then
  // 270, then 90; alfa 90 (north) gives 0 and so 360; alfa 270 (south) gives 180.
  float a = alfa - 90.0f;
  if (a < 0) a = a + 360.0f;
  return 360.0f - a;
}

std::vector<TBoreholePlacemark> PlaceBoreholes(const TBHList& list, const TGpsReference& ref,
                                               const TGpsScales& sc, const TPlacemarkTexts& texts) {
  // A negative BHCount places nothing, and the loop never runs past MaxBoreholes.
  const int count = std::clamp<int>(list.BHCount, 0, MaxBoreholes);
  // Grid texts are 0-based while boreholes count from 1; a borehole beyond the end of a text list
  // gets an empty text.
  const auto text = [](const std::vector<std::string>& v, int k) {
    return k - 1 < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(k - 1)] : std::string();
  };
  std::vector<TBoreholePlacemark> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    const TBHGeometry& g = list.BHArray[static_cast<std::size_t>(k)];
    TBoreholePlacemark p;
    // A flat, linear placement from p1, with y metres north and x metres east; BHArray is read
    // 1-based. For example y1 = 10 m at a scale of 0.00001 gives p1Lat + 0.0001 degrees.
    p.Lat1 = ref.p1Lat + g.y1 * sc.GPSdyScale;
    p.Lon1 = ref.p1Long + g.x1 * sc.GPSdxScale;
    p.Lat2 = ref.p1Lat + g.y2 * sc.GPSdyScale;
    p.Lon2 = ref.p1Long + g.x2 * sc.GPSdxScale;
    // Grading takes beta unchanged; only the direction is converted.
    p.Bearing = BearingFromAlfa(g.alfa);
    p.Grading = g.beta;
    p.ActiveDepth = text(texts.ActiveDepth, k);
    p.Name = text(texts.Name, k);
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<std::string> PlacemarkTableLines(const std::vector<TBoreholePlacemark>& bh) {
  std::vector<std::string> lines{"No, Latitude, Longitude, Bearing, Gradient, Active depth"};
  int k = 0;
  // Rows are numbered from 1 in list order; coordinates get 8 decimals and angles 1, each padded
  // to 10 characters, while the active depth is the grid text as typed.
  for (const TBoreholePlacemark& p : bh)
    lines.push_back(
        Join({std::to_string(++k), FormatFixed(p.Lat1, 10, 8), FormatFixed(p.Lon1, 10, 8),
              FormatFixed(p.Bearing, 10, 1), FormatFixed(p.Grading, 10, 1), p.ActiveDepth},
             ", "));
  return lines;
}

TKmlFileNames KmlFileNames(const std::string& drawingFileName, const std::string& projectFileName) {
  // Strips the directory at the last slash or backslash, then the extension at the last dot unless
  // that dot starts the name: C:\work\field.v2.lay gives "field.v2".
  auto bareName = [](std::string bare) {
    if (auto slash = bare.find_last_of("/\\"); slash != std::string::npos) bare.erase(0, slash + 1);
    if (auto dot = bare.rfind('.'); dot != std::string::npos && dot > 0) bare.erase(dot);
    return bare;
  };
  std::string bare = bareName(drawingFileName);
  // A drawing name that leaves nothing falls back to the project's, then to "UNTITLED".
  if (bare.empty()) bare = bareName(projectFileName);
  if (bare.empty()) bare = "UNTITLED";
  // Upper-casing goes through QString, so letters outside ASCII change too; "field.v2" yields
  // FIELD.V2.kml and FIELD.V2_dir.kml.
  bare = QString::fromStdString(bare).toUpper().toStdString();
  return {bare + ".kml", bare + "_dir.kml"};
}

namespace {

// The parts shared by both files.
class KmlWriter {
 public:
  // w_ writes into bytes_, which therefore must be constructed first, as the member order below
  // ensures. Auto-formatting with indent 0 puts each element on its own line without indentation.
  KmlWriter() : w_(&bytes_) {
    w_.setAutoFormatting(true);
    w_.setAutoFormattingIndent(0);
  }

  // Leaves kml, Document and Folder open; footer closes them, so header must come first and footer
  // last.
  void header(const std::string& projectName) {
    w_.writeStartDocument(QStringLiteral("1.0"), true);
    // A default namespace given before a start element is declared on that element, here kml.
    w_.writeDefaultNamespace(QString::fromLatin1(kKmlNamespace));
    w_.writeStartElement(QStringLiteral("kml"));
    w_.writeStartElement(QStringLiteral("Document"));
    w_.writeStartElement(QStringLiteral("Folder"));
    w_.writeAttribute(QStringLiteral("id"), Q(projectName));
  }

  // With an id the style is shared and referenced as "#myDefStyle"; with nullptr it is an inline
  // style inside the enclosing placemark.
  void lineStyle(const char* id) {
    w_.writeStartElement(QStringLiteral("Style"));
    if (id) w_.writeAttribute(QStringLiteral("id"), QString::fromLatin1(id));
    w_.writeStartElement(QStringLiteral("LineStyle"));
    text("color", "ffffffff");
    text("width", "1");
    w_.writeEndElement();
    w_.writeEndElement();
  }

  void point(const TBoreholePlacemark& p, bool noLabels, bool snippet) {
    const std::string lat = FormatFixed(p.Lat1, 10, 8), lon = FormatFixed(p.Lon1, 10, 8);
    w_.writeStartElement(QStringLiteral("Placemark"));
    w_.writeStartElement(QStringLiteral("Point"));
    text("altitudeMode", "clampToGround");
    // KML orders a coordinate as longitude, latitude, altitude.
    text("coordinates", lon + "," + lat + ",0");
    w_.writeEndElement();
    // Only the points file asks for an empty Snippet; KmlDirText passes false.
    if (snippet) text("Snippet", "");
    // The description is HTML inside CDATA: the grid text is HTML-escaped, and the
    // writer splits a "]]>" in it across two sections.
    const QString html = QStringLiteral("<b>Borehole data</b><br/>Latitude: ") + Q(lat) +
                         QStringLiteral("&deg") + QStringLiteral("<br/>Longitude: ") + Q(lon) +
                         QStringLiteral("&deg") + QStringLiteral("<br/>Bearing: ") +
                         Q(FormatFixed(p.Bearing, 10, 1)) + QStringLiteral("&deg") +
                         QStringLiteral("<br/>Grading: ") + Q(FormatFixed(p.Grading, 10, 1)) +
                         QStringLiteral("&deg") + QStringLiteral("<br/>Active depth: ") +
                         Q(p.ActiveDepth).toHtmlEscaped() + QStringLiteral(" m");
    cdata("description", html);
    // noLabels still writes a name element, only an empty one.
    text("name", noLabels ? std::string() : p.Name);
    // Refers to the StyleMap that footer writes after all placemarks.
    text("styleUrl", "#gv_waypoint");
    w_.writeEndElement();
  }

  void line(const TBoreholePlacemark& p) {
    w_.writeStartElement(QStringLiteral("Placemark"));
    text("styleUrl", "#myDefStyle");
    lineStyle(nullptr);
    w_.writeStartElement(QStringLiteral("LineString"));
    text("altitudeMode", "clampToGround");
    // Two tuples, top then end point, each followed by a blank.
    text("coordinates", FormatFixed(p.Lon1, 10, 8) + "," + FormatFixed(p.Lat1, 10, 8) + " " +
                            FormatFixed(p.Lon2, 10, 8) + "," + FormatFixed(p.Lat2, 10, 8) + " ");
    w_.writeEndElement();
    w_.writeEndElement();
  }

  // Must be called once, after all placemarks: it closes the Folder after its name, writes the
  // document's styles and style maps, then closes Document and kml.
  std::string footer(const std::string& projectName) {
    cdata("name", QStringLiteral("Borehole configurations"));
    text("visibility", "1");
    w_.writeEndElement();  // Folder
    cdata("Snippet", QStringLiteral("created by JYX v4</A>"));
    waypointStyle("gv_waypoint_normal", kIconNormal, false);
    waypointStyle("gv_waypoint_highlight", kIconHighlight, true);
    styleMap("gv_waypoint");
    styleMap("gv_trackpoint");
    cdata("name", Q(projectName));
    text("open", "0");
    text("visibility", "1");
    w_.writeEndElement();  // Document
    w_.writeEndElement();  // kml
    w_.writeEndDocument();
    // Line ends are normalised in two steps: CR LF first becomes LF so it is not doubled, then
    // every LF becomes CR LF. Line ends inside user texts, which Q keeps, are converted the same
    // way.
    QByteArray crlf = bytes_;
    crlf.replace("\r\n", "\n");
    crlf.replace("\n", "\r\n");
    return crlf.toStdString();
  }

 private:
  void text(const char* element, const std::string& value) {
    // Q drops the characters XML cannot hold; the writer escapes markup characters.
    w_.writeTextElement(QString::fromLatin1(element), Q(value));
  }
  void cdata(const char* element, const QString& value) {
    w_.writeStartElement(QString::fromLatin1(element));
    // CDATA content is written unescaped, so HTML markup reaches the viewer as written.
    w_.writeCDATA(value);
    w_.writeEndElement();
  }
  // The balloon template's $[name] and $[description] are filled by the KML viewer from each
  // placemark; the highlight style also enlarges the icon to 1.2.
  void waypointStyle(const char* id, const char* icon, bool highlight) {
    w_.writeStartElement(QStringLiteral("Style"));
    w_.writeAttribute(QStringLiteral("id"), QString::fromLatin1(id));
    w_.writeStartElement(QStringLiteral("BalloonStyle"));
    cdata("text", QString::fromLatin1(kBalloonText));
    w_.writeEndElement();
    w_.writeStartElement(QStringLiteral("IconStyle"));
    w_.writeStartElement(QStringLiteral("Icon"));
    text("href", icon);
    w_.writeEndElement();
    text("color", "FFFFFFFF");
    w_.writeEmptyElement(QStringLiteral("hotSpot"));
    w_.writeAttribute(QStringLiteral("x"), QStringLiteral("0.5"));
    w_.writeAttribute(QStringLiteral("xunits"), QStringLiteral("fraction"));
    w_.writeAttribute(QStringLiteral("y"), QStringLiteral("0.5"));
    w_.writeAttribute(QStringLiteral("yunits"), QStringLiteral("fraction"));
    if (highlight) text("scale", "1.2");
    w_.writeEndElement();
    w_.writeStartElement(QStringLiteral("LabelStyle"));
    text("color", "FFFFFFFF");
    text("scale", "1");
    w_.writeEndElement();
    w_.writeEndElement();
  }
  void styleMap(const std::string& id) {
    w_.writeStartElement(QStringLiteral("StyleMap"));
    w_.writeAttribute(QStringLiteral("id"), Q(id));
    // Each map pairs "normal" and "highlight" with the styles named id_normal and id_highlight.
    for (const char* key : {"normal", "highlight"}) {
      w_.writeStartElement(QStringLiteral("Pair"));
      text("key", key);
      text("styleUrl", "#" + id + "_" + key);
      w_.writeEndElement();
    }
    w_.writeEndElement();
  }

  // Declared before w_ because w_ holds its address from construction.
  QByteArray bytes_;
  QXmlStreamWriter w_;
};

}  // namespace

std::string KmlPointsText(const std::vector<TBoreholePlacemark>& bh, const std::string& projectName,
                          bool noLabels) {
  KmlWriter w;
  w.header(projectName);
  for (const TBoreholePlacemark& p : bh) w.point(p, noLabels, true);
  return w.footer(projectName);
}

std::string KmlDirText(const std::vector<TBoreholePlacemark>& bh, const std::string& projectName,
                       bool noLabels) {
  KmlWriter w;
  w.header(projectName);
  // The shared line style sits before the placemarks; each borehole then gets a point without
  // Snippet followed by its line.
  w.lineStyle("myDefStyle");
  for (const TBoreholePlacemark& p : bh) {
    w.point(p, noLabels, false);
    w.line(p);
  }
  return w.footer(projectName);
}

}  // namespace jyx::layout
