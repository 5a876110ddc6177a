/*
 * Reads and writes the drawing file as a little-endian binary stream: a header (format,
 * application id, application version, build), a length-prefixed tool map, the living objects with
 * their masters renumbered, then the application block. Writer appends values to a string, and
 * Reader walks a string_view, returning false when too few bytes remain. ReadDrawingFile checks
 * the header and asks the version questions. It then checks each object against those already
 * read, rebuilds line and label positions from their masters and appends the object. Last it reads
 * the block and checks its values. Any failure clears the drawing and returns Damaged with a
 * message.
 */
#include "layout/model/drawingfile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/ansitext.h"
#include "engine/atomicfile.h"
#include "engine/format.h"
#include "engine/trace.h"
#include "layout/model/bhlist.h"
#include "layout/model/placemarks.h"

namespace jyx::layout {

namespace {

// Each value is appended lowest byte first, whatever the host byte order; i32(0x01020304) appends
// 04 03 02 01.
class Writer {
 public:
  // The unsigned cast keeps the two's-complement bits, so -1 is written as FF FF FF FF and
  // Reader::i32 casts it back.
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  // Floats are stored as their raw IEEE bit pattern: f32 in 4 bytes, f64 in 8, both lowest byte
  // first.
  void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
  void f64(double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
  }
  void u8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
  // A short string: a length byte and exactly `size` characters, zero-padded.
  void shortString(const std::string& s, std::size_t size) {
    // A longer string is cut to size, and the length byte holds the kept length; with size 10,
    // "abc" gives 03, 'a', 'b', 'c' and seven zero bytes, 11 bytes in all.
    const std::string t = s.substr(0, size);
    u8(static_cast<std::uint8_t>(t.size()));
    out += t;
    out.append(size - t.size(), '\0');
  }
  // A 32-bit length, then the raw bytes with no terminator; Reader::bytes reads the same layout.
  void bytes(const std::string& s) {
    i32(static_cast<std::int32_t>(s.size()));
    out += s;
  }
  std::string out;
};

// Every read tests remaining() before taking bytes, so callers can chain reads with || and stop at
// the first short one.
class Reader {
 public:
  explicit Reader(std::string_view b) : b_(b) {}
  std::size_t remaining() const { return b_.size() - p_; }
  bool u32(std::uint32_t& v) {
    if (remaining() < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b_[p_ + i])) << (8 * i);
    p_ += 4;
    return true;
  }
  bool i32(std::int32_t& v) {
    std::uint32_t u;
    if (!u32(u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool f32(float& v) {
    std::uint32_t u;
    if (!u32(u)) return false;
    v = std::bit_cast<float>(u);
    return true;
  }
  bool f64(double& v) {
    if (remaining() < 8) return false;
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
      u |= static_cast<std::uint64_t>(static_cast<unsigned char>(b_[p_ + i])) << (8 * i);
    p_ += 8;
    v = std::bit_cast<double>(u);
    return true;
  }
  bool u8(std::uint8_t& v) {
    if (remaining() < 1) return false;
    v = static_cast<std::uint8_t>(b_[p_++]);
    return true;
  }
  // A short string of `size` characters; a length above size is clamped.
  bool shortString(std::string& s, std::size_t size) {
    std::uint8_t n;
    // The whole field of size bytes is consumed even when the length byte is smaller, so the
    // padding is skipped unread.
    if (!u8(n) || remaining() < size) return false;
    s.assign(b_.substr(p_, std::min<std::size_t>(n, size)));
    p_ += size;
    return true;
  }
  // A 32-bit length and that many bytes, the length checked against what remains.
  bool bytes(std::string& s) {
    std::int32_t n;
    // A negative length, or one beyond what remains, is refused before any assign, so a damaged
    // length cannot make a huge string.
    if (!i32(n) || n < 0 || static_cast<std::size_t>(n) > remaining()) return false;
    s.assign(b_.substr(p_, static_cast<std::size_t>(n)));
    p_ += static_cast<std::size_t>(n);
    return true;
  }
  bool skip(std::size_t n) {
    if (n > remaining()) return false;
    p_ += n;
    return true;
  }

 private:
  std::string_view b_;
  std::size_t p_ = 0;
};

// The creator tools of the editor, in the order of their tool numbers.
constexpr std::array<const char*, 11> kCreators = {
    "LineDepends1", "cdPoints1", "cdTextlabs1", "LineDepends2", "cdPoints2", "cdTextlabs2",
    "reflabel",     "cdText1",   "cdPointsSS",  "cdTextlabsSS", "MapCreator"};

// Smallest record of one object: kind, four coordinates, two masters, tag, two lengths.
constexpr std::size_t kMinObjectRecord = 4 * 10;

}  // namespace

// The field order must match ReadBlock, which reads later fields only from block versions 1000,
// 1005, 1006 and 2000 on; a block written here carries all of them.
std::string WriteAppBlock(const TLayoutAppBlock& b) {
  Writer w;
  w.i32(AppBlockVersion);
  w.shortString(b.ProgramTag, 10);
  w.i32(b.Build);
  w.i32(b.RefLogX);
  w.i32(b.RefLogY);
  w.f32(b.ScaleFactor);
  w.i32(b.EndMarkRadius);
  w.i32(b.DrillPenWidth);
  w.i32(b.TextFontSize);
  w.i32(b.DefaultLength);
  w.i32(b.DefaultD);
  // The project name is converted from UTF-8 to ANSI before being cut to ProjNameMax bytes;
  // ReadBlock converts it back with AnsiToUtf8.
  std::string name = Utf8ToAnsi(b.ProjName);
  w.shortString(name, ProjNameMax);
  w.f64(b.P1Lat);
  w.f64(b.P1Long);
  w.f64(b.P2Lat);
  w.f64(b.P2Long);
  w.i32(b.BHStartNum);
  w.u8(b.Transform ? 1 : 0);
  return w.out;
}

std::string VersionText(std::int64_t v) {
  const auto u = static_cast<std::uint32_t>(v < 0 ? -v : v);
  return std::to_string((u >> 24) & 0xFF) + "." + std::to_string((u >> 16) & 0xFF) + "." +
         std::to_string((u >> 8) & 0xFF) + "." + std::to_string(u & 0xFF);
}

std::string WriteDrawingFile(const TDrawing& d, const TLayoutAppBlock& b) {
  Writer w;
  w.i32(FileFormatVersion);
  w.i32(FileApplicationId);
  w.u32(CurrentAppVersion);
  w.i32(FileBuildCode);

  // Each creator name is written as a short string of exactly its own length, followed by its tool
  // number 1 to 11; the reader takes the whole map as one length-prefixed block.
  Writer map;
  for (std::size_t i = 0; i < kCreators.size(); ++i) {
    map.shortString(kCreators[i], std::strlen(kCreators[i]));
    map.i32(static_cast<std::int32_t>(i + 1));
  }
  w.bytes(map.out);

  // Living objects only, masters renumbered to their place in the file.
  const auto& objs = d.objects();
  // index maps each id to its place among the living objects, so dead objects leave no gap: with
  // id 0 alive, 1 dead and 2 alive, id 2 is written second and a master reference to 2 becomes 1.
  std::vector<std::int32_t> index(objs.size(), -1);
  std::int32_t n = 0;
  for (std::size_t i = 0; i < objs.size(); ++i)
    if (objs[i].alive) index[i] = n++;
  w.i32(n);
  for (const TDrawObj& o : objs) {
    if (!o.alive) continue;
    w.i32(static_cast<std::int32_t>(o.kind));
    w.i32(o.x1);
    w.i32(o.y1);
    w.i32(o.x2);
    w.i32(o.y2);
    // A master of -1 stays -1; any other master id is translated through index.
    for (std::int32_t m : o.masters) w.i32(m >= 0 ? index[static_cast<std::size_t>(m)] : -1);
    w.i32(o.MyTag);
    w.bytes(o.text);
    w.bytes(o.data);
    // Only drill lines carry MyIndex and MyRectBCNum, and the reader makes the same kind test, so
    // the record length depends on the kind.
    if (o.kind == ObjKind::DrillLine) {
      w.i32(o.MyIndex);
      w.i32(o.MyRectBCNum);
    }
  }
  // The block follows the last object with no length prefix; the reader reads it after the object
  // loop.
  w.out += WriteAppBlock(b);
  return w.out;
}

namespace {

// The kind a master of an object of kind k must have (nullopt: no master).
std::optional<ObjKind> MasterKind(ObjKind k) {
  // Kinds without a master (marks, points, texts, reference labels, dimension lines, pictures)
  // give nullopt, so the reader requires both of their master fields to be -1.
  switch (k) {
    case ObjKind::DrillLine:
      return ObjKind::EndMark;
    case ObjKind::OrigoLine:
      return ObjKind::OrigoMark;
    case ObjKind::NumberLabel:
      return ObjKind::DrillLine;
    case ObjKind::OrigoLabel:
      return ObjKind::OrigoLine;
    case ObjKind::SSLabel:
      return ObjKind::SSPoint;
    default:
      return std::nullopt;
  }
}

bool AskVersion(const EngineUi& ui, const std::string& text) {
  return ui.messages().messageBox(MsgKind::Confirmation, MsgButtons::YesCancel, text) ==
         MsgAnswer::Yes;
}

// The version questions; false when the user cancels.
bool CheckVersion(const EngineUi& ui, std::int32_t format, std::int32_t appId, std::uint32_t f) {
  // The file's header details go to the trace before any question is asked.
  const std::string cur = VersionText(CurrentAppVersion);
  DClear(ui);
  Ds(ui, "FILE INFO");
  Ds(ui,
     "Application=" + VersionText(f) + " (current=" + cur + ") " + ", ID=" + std::to_string(appId));
  // The low 16 bits of the format are shown as four 4-bit fields, highest first.
  const auto cd = static_cast<std::uint32_t>(format) & 0xFFFF;
  Ds(ui, " File CD=" + std::to_string((cd >> 12) & 0xF) + "." + std::to_string((cd >> 8) & 0xF) +
             "." + std::to_string((cd >> 4) & 0xF) + "." + std::to_string(cd & 0xF));
  // The four listed application versions get the beta-version question, and any other version
  // below the current one gets the old-version question; a version above the current one gets the
  // newer-version question.
  if (f == 0x4000 || f == 0x4001 || f == 0x4002 || f == 0x1003) {
    if (!AskVersion(ui,
                    "This file is saved with an old beta version compare to this version of "
                    "qyv_cad (" +
                        cur +
                        "). Some components may be missing. Do you want to try reading "
                        "this file?"))
      return false;
  } else if (f < CurrentAppVersion) {
    if (!AskVersion(ui, "This file is saved with an old version (" + VersionText(f) +
                            ") compare to this version of qyv_cad (" + cur +
                            "). Unexpected errors may occur reading this file. Do you want to "
                            "try reading this file anyway?"))
      return false;
  }
  if (f > CurrentAppVersion) {
    if (!AskVersion(ui, "This file is saved with a newer version (" + VersionText(f) +
                            ") compare to this version of qyv_cad (" + cur +
                            "). Do you want to try reading this file?"))
      return false;
  }
  return true;
}

// The block is read only as far as its version says, and fields absent from older blocks keep the
// values b already holds.
bool ReadBlock(Reader& r, TLayoutAppBlock& b, const EngineUi& ui) {
  std::int32_t v;
  if (!r.i32(v)) return false;
  b.Version = v;
  Ds(ui,
     "File version=" + FormatNumber(v, true) + " Current:" + FormatNumber(AppBlockVersion, true));
  if (v >= 1000) {
    std::string tag;
    if (!r.shortString(tag, 10) || !r.i32(b.Build) || !r.i32(b.RefLogX) || !r.i32(b.RefLogY) ||
        !r.f32(b.ScaleFactor))
      return false;
    b.ProgramTag = AnsiToUtf8(tag);
    Ds(ui, "Application=" + b.ProgramTag);
    Ds(ui, "Compile=" + std::to_string(b.Build));
  }
  if (v >= 1005 && !(r.i32(b.EndMarkRadius) && r.i32(b.DrillPenWidth) && r.i32(b.TextFontSize)))
    return false;
  if (v >= 1006 && !(r.i32(b.DefaultLength) && r.i32(b.DefaultD))) return false;
  if (v >= 2000) {
    std::string name;
    std::uint8_t t;
    if (!r.shortString(name, ProjNameMax) || !r.f64(b.P1Lat) || !r.f64(b.P1Long) ||
        !r.f64(b.P2Lat) || !r.f64(b.P2Long) || !r.i32(b.BHStartNum) || !r.u8(t))
      return false;
    b.ProjName = AnsiToUtf8(name);
    b.Transform = t != 0;
  }
  Ds(ui, "Done reading file -----------------");
  return true;
}

}  // namespace

TDrawingFileRead ReadDrawingFile(std::string_view bytes, const EngineUi& ui) {
  TDrawingFileRead res;
  // Clears the drawing so that no partly read objects are returned, and hands back the result for
  // the caller to return at once.
  auto damaged = [&](const std::string& why) {
    res.Status = ReadStatus::Damaged;
    res.Error = why;
    res.Drawing.clear();
    return std::move(res);
  };
  Reader r(bytes);
  std::int32_t format, appId, build;
  std::uint32_t appVersion;
  if (!r.i32(format) || !r.i32(appId) || !r.u32(appVersion) || !r.i32(build))
    return damaged("The file is too short to be a drawing.");
  // The version questions come only after the header is known to be a drawing of this program, so
  // the user is asked nothing about other files.
  if (format != FileFormatVersion || appId != FileApplicationId)
    return damaged("The file is not a drawing of this program.");
  // A Yes/Cancel answer of Cancel ends the read before any object is read.
  if (!CheckVersion(ui, format, appId, appVersion)) {
    res.Status = ReadStatus::Cancelled;
    return res;
  }

  std::string map;
  if (!r.bytes(map)) return damaged("The list of drawing tools is damaged.");

  std::int32_t count;
  // Each record takes at least 40 bytes, so a count that cannot fit in the rest of the file is
  // refused before the loop; with 400 bytes left, at most 10 objects are allowed.
  if (!r.i32(count) || count < 0 ||
      static_cast<std::size_t>(count) > r.remaining() / kMinObjectRecord)
    return damaged("The number of objects is damaged.");
  TDrawing& d = res.Drawing;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string where = "Object " + std::to_string(i + 1) + " is damaged.";
    std::int32_t kind;
    TDrawObj o;
    if (!r.i32(kind) || !ValidKind(kind)) return damaged(where);
    o.kind = static_cast<ObjKind>(kind);
    if (!r.i32(o.x1) || !r.i32(o.y1) || !r.i32(o.x2) || !r.i32(o.y2) || !r.i32(o.masters[0]) ||
        !r.i32(o.masters[1]) || !r.i32(o.MyTag) || !r.bytes(o.text) || !r.bytes(o.data))
      return damaged(where);
    if (o.kind == ObjKind::DrillLine && !(r.i32(o.MyIndex) && r.i32(o.MyRectBCNum)))
      return damaged(where);

    // Masters come before their slaves, are of the right kind and serve one slave.
    const auto mk = MasterKind(o.kind);
    // Drill and origo lines need two masters, labels one, other kinds none; master fields beyond
    // the needed ones must be -1.
    const int needed =
        !mk ? 0 : (o.kind == ObjKind::DrillLine || o.kind == ObjKind::OrigoLine ? 2 : 1);
    for (int m = 0; m < 2; ++m) {
      const std::int32_t id = o.masters[m];
      if (m >= needed) {
        if (id != -1) return damaged(where);
        continue;
      }
      // Ids in the drawing match file positions because every object read is appended in order, so
      // id < i means the master came earlier. A master whose slave is already set serves another
      // object and is refused.
      if (id < 0 || id >= i || !d.isAlive(id) || d.obj(id).kind != *mk || d.obj(id).slave != -1)
        return damaged(where);
    }
    // A line whose two end marks are the same object is refused.
    if (needed == 2 && o.masters[0] == o.masters[1]) return damaged(where);
    if (o.kind == ObjKind::DrillLine) {
      // The drill line beyond MaxBoreholes fails with its own message rather than the per-object
      // one.
      if (d.drillLineCount() >= MaxBoreholes) {
        res.Status = ReadStatus::Damaged;
        res.Error =
            std::string("The drawing holds more boreholes than the editor can: ") + MaxBHMessage;
        res.Drawing.clear();
        return res;
      }
    }
    // A line lies between its end marks, a label at its master.
    if (needed == 2) {
      o.x1 = d.obj(o.masters[0]).x1;
      o.y1 = d.obj(o.masters[0]).y1;
      o.x2 = d.obj(o.masters[1]).x1;
      o.y2 = d.obj(o.masters[1]).y1;
    } else if (needed == 1) {
      o.x1 = d.obj(o.masters[0]).x1;
      o.y1 = d.obj(o.masters[0]).y1;
    }
    d.appendRaw(o);
  }
  if (!ReadBlock(r, res.Block, ui)) return damaged("The application block is damaged.");
  // Values the drawing's coordinates and placemarks would be computed from: a scale
  // factor that keeps every coordinate finite and plausible, a site on the earth.
  const TLayoutAppBlock& b = res.Block;
  // The scale factor is checked only when the block holds one, from version 1000 on.
  if (b.Version >= 1000 && !ValidScaleFactor(b.ScaleFactor))
    return damaged(ScaleFactorRangeMessage(FormatFloat(b.ScaleFactor, '.')));
  // "Set length:" and "Set D:" are given to every borehole on reading: the rules of the
  // raw-list import.
  if (b.Version >= 1006) {
    // On these checks, a length of 0 fails while a D of 0 passes.
    if (b.DefaultLength <= 0)
      return damaged("The length " + std::to_string(b.DefaultLength) +
                     " of \"Set length:\" must be above 0 m.");
    if (b.DefaultD < 0)
      return damaged("D " + std::to_string(b.DefaultD) + " of \"Set D:\" must not be negative.");
  }
  if (b.Version >= 2000) {
    // Each of the four site coordinates is checked by its own entry of SiteCoordinates, and the
    // first problem found is reported.
    const double site[4] = {b.P1Lat, b.P1Long, b.P2Lat, b.P2Long};
    for (int i = 0; i < 4; ++i)
      if (std::string why =
              SiteCoordinateProblem(SiteCoordinates[i], site[i], FormatGeneral15(site[i], '.'));
          !why.empty())
        return damaged("The site of the placemarks is damaged: " + why);
  }
  res.Status = ReadStatus::Ok;
  return res;
}

// The last four characters are compared case-insensitively, so "plan.cad" and "PLAN.CAD" pass and
// a path shorter than four characters fails.
bool HasCadExtension(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".CAD";
}

// "plan" becomes "plan.CAD", while "plan.cad" is kept as it is.
std::string DrawingSavePath(const std::string& path) {
  return HasCadExtension(path) ? path : path + ".CAD";
}

// The whole file is built in memory first and then given to WriteFileAtomic, whose result is
// returned unchanged.
std::string SaveDrawingFile(const std::string& path, const TDrawing& d, const TLayoutAppBlock& b) {
  return WriteFileAtomic(path, WriteDrawingFile(d, b));
}

// Everything after the first blank is the file: "3 plan.CAD" gives "plan.CAD"; a caption with no
// blank is returned whole.
std::string RecentEntryFile(const std::string& caption) {
  const auto blank = caption.find(' ');
  return blank == std::string::npos ? caption : caption.substr(blank + 1);
}

}  // namespace jyx::layout
