/*
 * Turns the editor's document into the texts it shows and the application block it saves, and
 * takes a read block back. The title and the save question name the bare, upper-cased file name.
 * SelectionReadout measures a layer 1 object or a layer 2 line of the selection in metres through
 * the frame's FormatMapLength. TextListItems splits the text-list file into items. MakeAppBlock
 * gathers the frame, style, fields and site into a block and refuses values the file's reader
 * would refuse; ApplyAppBlock copies a block back, group by group, as far as its Version allows.
 */
#include "layout/model/layoutdocument.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/ansitext.h"
#include "layout/model/placemarks.h"

namespace jyx::layout {

// An empty name gives the title of a new drawing. Otherwise the directory part is dropped and the
// rest is upper-cased byte by byte.
std::string DrawingTitle(const std::string& fileName) {
  if (fileName.empty()) return "BH map ";
  std::string bare = std::filesystem::path(fileName).filename().string();
  for (char& c : bare) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "BH map     " + bare + "      ";
}

std::string DrawingSaveQuestion(const std::string& fileName) {
  if (fileName.empty()) return "Save the new drawing in the BH map?";
  std::string bare = std::filesystem::path(fileName).filename().string();
  for (char& c : bare) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "Save the changes to the drawing " + bare + " in the BH map?";
}

namespace {

// Accepts a 32-bit whole number with spaces (not tabs) around it and an optional leading '+'. For
// example " +42 " gives 42, while "4.5", "" or a value beyond 32 bits give nullopt, because
// from_chars must succeed and consume the whole trimmed text.
std::optional<std::int32_t> ReadWhole(const std::string& text) {
  std::size_t a = 0, b = text.size();
  while (a < b && text[a] == ' ') ++a;
  while (b > a && text[b - 1] == ' ') --b;
  const char* first = text.data() + a;
  const char* last = text.data() + b;
  if (first != last && *first == '+') ++first;
  std::int32_t v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v);
  // first == last catches an empty or all-blank text and a lone '+'.
  if (first == last || ec != std::errc() || ptr != last) return std::nullopt;
  return v;
}

}  // namespace

TSelectionReadout SelectionReadout(const TLayoutDocument& doc,
                                   const std::vector<std::int32_t>& selection,
                                   bool selectToolActive) {
  // dx1 and dy1 start as nullopt, which keeps the labels. With the select tool they become empty,
  // so they clear unless ranges fills them in below.
  TSelectionReadout r;
  if (selectToolActive) {
    r.dx1 = "";
    r.dy1 = "";
  }
  const TLayoutFrame& f = doc.Frame;
  // World values as 32-bit floats, differences taken in them.
  auto w = [](std::int32_t v) { return static_cast<float>(LogToWorld(v)); };
  auto fml = [&](float d) { return FormatMapLength(f, d); };
  // x counts from the reference point to the east. y is RefLogY minus y because logical y grows
  // downward. With RefLogX 0, xa 1000 and S 1000, the world value is 1.0 and the text is
  // FormatMapLength of 1.0 × 1000 / 10 = 100.
  auto ranges = [&](std::int32_t xa, std::int32_t xb, std::int32_t ya, std::int32_t yb) {
    r.L1 = "x :  (" + fml(w(xa) - w(f.RefLogX)) + " ,  " + fml(w(xb) - w(f.RefLogX)) + ")";
    r.L3 = "y :  (" + fml(w(f.RefLogY) - w(ya)) + " ,  " + fml(w(f.RefLogY) - w(yb)) + ")";
    r.dx1 = "dx=" + fml(std::fabs(w(xb) - w(xa)));
    r.dy1 = "dy=" + fml(std::fabs(w(yb) - w(ya)));
  };
  const TDrawing& d = doc.Drawing;
  // Dead ids are dropped before obj() is called, and the order of selection is kept.
  std::vector<std::int32_t> sel;
  for (std::int32_t id : selection)
    if (d.isAlive(id)) sel.push_back(id);
  // For a layer 1 object, x runs from min to max and y from max to min logical. Both ranges
  // therefore read from the smaller metre value to the larger. When nothing matches, L1 and L3
  // stay empty and clear their labels.
  if ((sel.size() == 1 || sel.size() == 2) && d.obj(sel[0]).layer == 1) {
    const TDrawObj& o = d.obj(sel[0]);
    ranges(std::min(o.x1, o.x2), std::max(o.x1, o.x2), std::max(o.y1, o.y2), std::min(o.y1, o.y2));
  } else if (!sel.empty()) {
    // A line on layer 2 among the first two selected (a click selects the line alone).
    std::int32_t id = -1;
    if (d.obj(sel[0]).layer == 2)
      id = sel[0];
    else if (sel.size() > 1 && d.obj(sel[1]).layer == 2)
      id = sel[1];
    if (id >= 0) {
      const TDrawObj& o = d.obj(id);
      // A line keeps the order of its own end points, so the ranges follow its drawn direction. dx
      // and dy are absolute values.
      ranges(o.x1, o.x2, o.y1, o.y2);
    }
  }
  return r;
}

// Lines are split at '\n' and a trailing '\r' is removed before conversion from ANSI. A final
// newline adds no empty item, but empty lines inside the file do. An empty file yields only the
// closing item.
std::vector<std::string> TextListItems(const std::optional<std::string>& fileBytes) {
  std::vector<std::string> items;
  if (!fileBytes) {
    items = {"(qyv_cad.txt finns ej)", "Any text", "BH text 1", "etc"};
  } else {
    std::size_t a = 0;
    const std::string& t = *fileBytes;
    while (a < t.size()) {
      std::size_t b = t.find('\n', a);
      if (b == std::string::npos) b = t.size();
      std::string line = t.substr(a, b - a);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      items.push_back(AnsiToUtf8(line));
      a = b + 1;
    }
  }
  items.push_back("(se qyv_cad.txt)");
  return items;
}

std::optional<TLayoutAppBlock> MakeAppBlock(const TLayoutDocument& doc, std::string& error) {
  TLayoutAppBlock b;
  const char sep = doc.ListSettings.DecimalSep;
  b.ProgramTag = doc.ProgramTag;
  b.RefLogX = doc.Frame.RefLogX;
  b.RefLogY = doc.Frame.RefLogY;
  b.ScaleFactor = doc.Frame.ScaleFactor;
  b.EndMarkRadius = doc.Style.EndMarkRadius;
  b.DrillPenWidth = doc.Style.DrillPenWidth;
  b.TextFontSize = doc.Style.TextFontSize;
  // Both fields are read before either is checked. The message names EditL whenever EditL fails,
  // even if both fail, and names EditD otherwise.
  const auto len = ReadWhole(doc.Fields.EditL);
  const auto dd = ReadWhole(doc.Fields.EditD);
  if (!len || !dd) {
    error = "'" + (len ? doc.Fields.EditD : doc.Fields.EditL) + "' is not a valid whole number.";
    return std::nullopt;
  }
  // What the drawing file's reader would refuse is not written.
  if (*len <= 0) {
    // A length of 0 is refused here, while a D of 0 is allowed below.
    error = "The length " + doc.Fields.EditL + " of \"Set length:\" must be above 0 m.";
    return std::nullopt;
  }
  if (*dd < 0) {
    error = "D " + doc.Fields.EditD + " of \"Set D:\" must not be negative.";
    return std::nullopt;
  }
  b.DefaultLength = *len;
  b.DefaultD = *dd;
  b.ProjName = doc.Site.ProjName;
  // Each site text is paired with its block field. The pairs must follow the order of
  // SiteCoordinates, which the check below indexes with the same i.
  const std::pair<const std::string*, double*> coords[] = {{&doc.Site.P1Lat, &b.P1Lat},
                                                           {&doc.Site.P1Long, &b.P1Long},
                                                           {&doc.Site.P2Lat, &b.P2Lat},
                                                           {&doc.Site.P2Long, &b.P2Long}};
  for (int i = 0; i < 4; ++i) {
    const auto [text, value] = coords[i];
    // Typed with the user's separator, or with a point as the placemark window shows them.
    auto v = ReadLocaleNumber(*text, sep);
    // When sep is already '.', this reads the same text a second time.
    if (!v) v = ReadLocaleNumber(*text, '.');
    if (!v) {
      error = NotANumberMessage(*text);
      return std::nullopt;
    }
    // The first coordinate that SiteCoordinateProblem objects to ends the build, and no block is
    // returned.
    if (std::string why = SiteCoordinateProblem(SiteCoordinates[i], *v, *text); !why.empty()) {
      error = why;
      return std::nullopt;
    }
    *value = *v;
  }
  // The start number is copied unchecked; ApplyAppBlock holds it to 0..999 when a block is read.
  b.BHStartNum = doc.ListSettings.EditBHStartNum;
  b.Transform = doc.ListSettings.CBTransform;
  return b;
}

// A block with Version below 1000 changes nothing. Each later gate adds its group on top of the
// earlier ones.
void ApplyAppBlock(TLayoutDocument& doc, const TLayoutAppBlock& b) {
  const char sep = doc.ListSettings.DecimalSep;
  if (b.Version >= 1000) {
    doc.Frame.RefLogX = b.RefLogX;
    doc.Frame.RefLogY = b.RefLogY;
    // A factor outside the usable range is ignored, so the current factor and its field stay as
    // they are. The reference point is still taken.
    if (ValidScaleFactor(b.ScaleFactor)) {
      doc.Frame.ScaleFactor = b.ScaleFactor;
      doc.Fields.EditScaleFactor = FormatFloat(b.ScaleFactor, sep);
    }
  }
  if (b.Version >= 1005) {
    // Sizes beyond the spinners' ranges are held at their ends.
    if (b.EndMarkRadius > 0) doc.Style.EndMarkRadius = std::clamp(b.EndMarkRadius, 3, 30);
    if (b.DrillPenWidth > 0) doc.Style.DrillPenWidth = std::clamp(b.DrillPenWidth, 1, 30);
    if (b.TextFontSize > 0) doc.Style.TextFontSize = std::min(b.TextFontSize, 400);
  }
  if (b.Version >= 1006) {
    // The values are written as plain decimal integers, both into the fields and into the grid's
    // length and D columns.
    doc.Fields.EditL = std::to_string(b.DefaultLength);
    doc.Grid.setColumn(ColLength, doc.Fields.EditL);
    doc.Fields.EditD = std::to_string(b.DefaultD);
    doc.Grid.setColumn(ColD, doc.Fields.EditD);
  }
  if (b.Version >= 2000) {
    doc.Site.ProjName = b.ProjName;
    // Coordinates are written with up to 15 significant digits and the user's separator, which
    // MakeAppBlock reads back first.
    doc.Site.P1Lat = FormatGeneral15(b.P1Lat, sep);
    doc.Site.P1Long = FormatGeneral15(b.P1Long, sep);
    doc.Site.P2Lat = FormatGeneral15(b.P2Lat, sep);
    doc.Site.P2Long = FormatGeneral15(b.P2Long, sep);
    doc.ListSettings.EditBHStartNum = std::clamp(b.BHStartNum, 0, 999);
    doc.ListSettings.CBTransform = b.Transform;
  }
}

}  // namespace jyx::layout
