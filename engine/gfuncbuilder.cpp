/*
 * Builds the g-function database and reads it back. BuildGfuncDatabase goes through the family
 * table in order and forms each source name from the family's prefix and padded number. It reads
 * each source with ReadGfcFile, which uses the GfcReader tokenizer, and checks the record with
 * CheckGfuncRecord. Each record is encoded and appended to the database text, and a matching line
 * is added to the list text. Both texts are written in one atomic step at the end. DumpGfuncRecord
 * seeks to a fixed-size record and decodes it, and MakeGfuncFile and CheckGfuncRecordDump connect
 * the builder and the dump to the window's MessageUi.
 */
#include "engine/gfuncbuilder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/ansitext.h"
#include "engine/atomicfile.h"
#include "engine/engineui.h"
#include "engine/filereader.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/textreader.h"
#include "engine/textutil.h"

namespace jyx {

namespace {

namespace fs = std::filesystem;

const std::string kDashes(48, '-');
constexpr const char* kOutName = "gfunc_out.jyx";
constexpr const char* kListName = "gfunc3_text.txt";
constexpr int kListNameWidth = 25;

/// Number with leading zeros to the given width.
std::string Padded(int v, int width) {
  // Example: family "gfr", number 7, width 3 gives "gfr007" and then "gfr007.gfc"; a number
  // already as wide as width, or wider, is kept whole.
  std::string s = IntText(v);
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

// first == 0 marks the single-borehole family, which reads one block into record 0; every other
// family reads kGfuncColumns blocks.
struct Family {
  const char* logCaption;
  const char* listCaption;
  const char* prefix;
  int first, last;   // numbers of the files
  int width;         // digits of the number in the file name
  bool skipMissing;  // large families: a missing source is logged and skipped
};

// Record numbers follow this order, so inserting or moving an entry renumbers every later record.
// The table names 798 sources in all (1 + 20 + 45 + 36 + 72 + 59 + 515 + 50), so the numbers reach
// at most 797.
constexpr Family kFamilies[] = {
    {"SINGLE BOREHOLE", "SINGLE", "gf", 0, 0, 3, false},
    {"LINE CONFIGURATION", "LINE CONFIGURATION", "gf0", 2, 21, 2, false},
    {"L-CONFIGURATION", "L-CONFIGURATION", "gf2", 1, 45, 2, false},
    {"L2-CONFIGURATION", "L2-CONFIGURATION", "gf5", 1, 36, 2, false},
    {"U-CONFIGURATION", "U-CONFIGURATION", "gf3", 1, 72, 2, false},
    {"OPEN RECTANGULAR CONFIGURATION", "OPEN RECTANGULAR CONFIGURATION", "gf4", 1, 59, 2, false},
    {"NEW RECTANGULAR CONFIGURATION", "RECTANGULAR CONFIGURATION", "gfr", 1, 515, 3, false},
    {"LARGE RECTANGULAR CONFIGURATION 1:1", "LARGE RECTANGULAR CONFIGURATION 1:1", "gfr6", 1, 14, 2,
     true},
    {"LARGE RECTANGULAR CONFIGURATION 1:2", "LARGE RECTANGULAR CONFIGURATION 1:2", "gfr7", 1, 10, 2,
     true},
    {"LARGE RECTANGULAR CONFIGURATION 1:3", "LARGE RECTANGULAR CONFIGURATION 1:3", "gfr8", 1, 9, 2,
     true},
    {"LARGE RECTANGULAR CONFIGURATION 1:4", "LARGE RECTANGULAR CONFIGURATION 1:4", "gfr9", 1, 7, 2,
     true},
    {"LARGE RECTANGULAR CONFIGURATION 1:5", "LARGE RECTANGULAR CONFIGURATION 1:5", "gfs0", 1, 6, 2,
     true},
    {"LARGE RECTANGULAR CONFIGURATION 3:4", "LARGE RECTANGULAR CONFIGURATION 3:4", "gfs1", 1, 4, 2,
     true},
};

// Every byte up to and including the blank counts as a separator, which covers tabs, '\r' and
// '\n'; bytes from 0x80 up compare as unsigned, so they are not separators.
bool IsSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }

/// Free-format reader of one source: numbers separated by blanks or line ends; after
/// the numbers of a line the rest of the line is skipped.
class GfcReader {
 public:
  // pos_ only moves forward, and line_ grows at every line end that Token or SkipLine crosses.
  GfcReader(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}

  /// The first line, cut to 50 bytes (8-bit code page).
  std::string NameLine() {
    std::size_t end = text_.find('\n');
    std::string line = text_.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > static_cast<std::size_t>(kGfuncNameMax)) line.resize(kGfuncNameMax);
    SkipLine();
    return line;
  }

  // The leading '+' is skipped because from_chars rejects it; the whole token must parse, so "12x"
  // or a value beyond 32 bits fails, and an empty token means the text has ended.
  bool ReadInt(std::int32_t& v) {
    std::string t = Token();
    if (t.empty()) return EndsEarly();
    const char* b = t.data() + (t[0] == '+' ? 1 : 0);
    auto r = std::from_chars(b, t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size())
      return Fail("\"" + MessageExcerpt(t) + "\" is not a whole number");
    return true;
  }

  // Besides text that does not parse in full, this also rejects "inf" and "nan", which from_chars
  // accepts, through the isfinite check.
  bool ReadReal(float& v) {
    std::string t = Token();
    if (t.empty()) return EndsEarly();
    const char* b = t.data() + (t[0] == '+' ? 1 : 0);
    auto r = std::from_chars(b, t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
      return Fail("\"" + MessageExcerpt(t) + "\" is not a number");
    return true;
  }

  void SkipLine() {
    while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    if (pos_ < text_.size()) {
      ++pos_;
      ++line_;
    }
  }

  /// Reports a fault at the line of the last value read.
  bool Fail(const std::string& what) {
    if (error.empty()) error = name_ + ", line " + IntText(tokenLine_) + ": " + what;
    return false;
  }

  bool EndsEarly() {
    if (error.empty()) error = name_ + ": ends early, after line " + IntText(tokenLine_);
    return false;
  }

  std::string error;

 private:
  // tokenLine_ changes only when a token actually starts, so at the end of the text EndsEarly
  // names the line of the last value read.
  std::string Token() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
    std::size_t start = pos_;
    if (pos_ < text_.size()) tokenLine_ = line_;
    while (pos_ < text_.size() && !IsSpace(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  std::string name_;
  std::string text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int tokenLine_ = 1;  // line of the last value read
};

/// Reads one source into r; the name comes back as its 8-bit bytes in ansiName.
bool ReadGfcFile(const fs::path& path, const std::string& fileName, int blocks, TGfuncRecord& r,
                 std::string& ansiName, std::string& error) {
  std::string text;
  if (const FileError e = ReadFileBytes(path.string(), kMaxTextFileBytes, text)) {
    error = fileName +
            (e.kind == FileErrorKind::TooLarge ? ": too large to be read" : ": could not be read");
    return false;
  }
  GfcReader in(fileName, std::move(text));
  // rec is reused across sources, so this reset keeps one source's values out of the next.
  r = TGfuncRecord{};  // slots the source does not fill stay zero
  ansiName = in.NameLine();
  r.rName = AnsiToUtf8(ansiName);
  for (int j = 0; j < blocks; ++j) {
    std::int32_t count = 0, n = 0;
    float bh = 0;
    if (!in.ReadInt(count) || !in.ReadReal(bh)) break;
    // Every block describes the same field at another spacing: a block that differs
    // from the first would leave columns cut short or padded with zeros.
    if (j > 0 && count != r.rNumberOfBoreholes) {
      in.Fail("block " + IntText(j + 1) + " has " + IntText(count) + " boreholes, block 1 has " +
              IntText(r.rNumberOfBoreholes));
      break;
    }
    in.SkipLine();
    if (!in.ReadInt(n)) break;
    in.SkipLine();
    if (n < 1 || n > kGfuncMaxPoints) {
      in.Fail(IntText(n) + " points (1 to 27 allowed)");
      break;
    }
    if (j > 0 && n != r.rNumberOfGValues) {
      in.Fail("block " + IntText(j + 1) + " has " + IntText(n) + " points, block 1 has " +
              IntText(r.rNumberOfGValues));
      break;
    }
    // These are stored only after the checks, so block 1 sets the counts that later blocks are
    // compared against.
    r.rNumberOfBoreholes = count;
    r.rNumberOfGValues = n;
    r.rBHValue[j] = bh;
    bool ok = true;
    for (int p = 0; p < n && ok; ++p) {
      ok = in.ReadReal(r.rXvalue[p][j]) && in.ReadReal(r.rGvalue[p][j]);
      // Skips whatever follows the two numbers on the point line, such as notes.
      in.SkipLine();
    }
    if (!ok) break;
  }
  if (!in.error.empty()) {
    error = in.error;
    return false;
  }
  return true;
}

}  // namespace

// Every early return goes through fail before anything is written, so earlier output files stay
// untouched.
GfuncBuildResult BuildGfuncDatabase(const std::string& sourceDir, const std::string& outDir,
                                    const GfuncLog& log) {
  GfuncBuildResult res;
  auto say = [&](const std::string& line) {
    if (log) log(line);
  };
  const fs::path src = sourceDir.empty() ? fs::path(".") : fs::path(sourceDir);
  const fs::path out = outDir.empty() ? fs::path(".") : fs::path(outDir);
  const fs::path outFile = out / kOutName, listFile = out / kListName;
  // Both files are collected whole and written together at the end: the database and
  // its list never disagree, and a failed build leaves the older pair as it was.
  std::string db, list;
  auto fail = [&](const std::string& why) {
    res.ok = false;
    res.error = why;
    return res;
  };
  // "\r\n" line ends are written whatever the platform.
  auto listLine = [&](const std::string& s) { list += s + "\r\n"; };

  int recnum = 0;
  TGfuncRecord rec;
  TGfuncRecordBytes bytes;
  for (const Family& fam : kFamilies) {
    const bool single = fam.first == 0;
    say(kDashes);
    say(fam.logCaption);
    if (!single) listLine("");
    listLine(fam.listCaption);
    for (int num = fam.first; num <= fam.last; ++num) {
      const std::string fileName = std::string(fam.prefix) + Padded(num, fam.width) + ".gfc";
      const fs::path path = src / fileName;
      std::error_code ec;
      // An error while testing the path counts as a missing file.
      if (!fs::is_regular_file(path, ec)) {
        if (fam.skipMissing) {
          say(fileName + " does not exist!!!!!");
          continue;
        }
        return fail("File " + fileName + " not found.");
      }
      // The number is taken for real only after the record passes its checks (recnum = thisRec
      // below). A skipped source takes no number, so the numbers stay without gaps.
      const int thisRec = single ? 0 : recnum + 1;
      say(fileName);
      std::string ansiName, error;
      if (!ReadGfcFile(path, fileName, single ? 1 : kGfuncColumns, rec, ansiName, error))
        return fail(error);
      // thisRec is a record index, so it must stay below kGfuncCapacity.
      if (thisRec >= kGfuncCapacity) return fail(fileName + ": more than 1496 records");
      std::string fault = CheckGfuncRecord(rec, thisRec);
      if (!fault.empty()) return fail(fileName + ": " + fault);
      recnum = thisRec;
      say(rec.rName + " " + IntText(rec.rNumberOfBoreholes) + (fam.skipMissing ? "  #" : "  ") +
          IntText(recnum));
      EncodeGfuncRecord(rec, bytes);
      // Records are appended in number order, which the seek to r * kGfuncRecordSize in
      // DumpGfuncRecord relies on.
      db.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      // The list shows the 8-bit name, not its UTF-8 form. Only the single entry is padded to 25
      // characters: name "ABC" gives "ABC", 22 blanks, five blanks and "0".
      std::string shown = ansiName.substr(0, kListNameWidth);
      if (single) shown.resize(kListNameWidth, ' ');
      listLine(shown + "     " + IntText(recnum));
      ++res.records;
    }
  }
  // Both texts go to WriteFilesAtomic in one call, so the database and its list are replaced
  // together or not at all.
  const std::string error = WriteFilesAtomic({{outFile.string(), db}, {listFile.string(), list}});
  if (!error.empty())
    return fail("The output files could not be written in " + out.string() + ": " + error);
  say("Size=" + IntText(res.records));
  res.ok = true;
  return res;
}

std::vector<std::string> DumpGfuncRecord(const std::string& file, int r) {
  std::vector<std::string> lines;
  std::ifstream f(file, std::ios::binary);
  // A file that cannot be opened, a negative r, or a record that lies past the end of the file
  // (the read below) all give an empty list.
  if (!f || r < 0) return lines;
  TGfuncRecordBytes b;
  f.seekg(static_cast<std::streamoff>(r) * kGfuncRecordSize);
  if (!f.read(reinterpret_cast<char*>(b.data()), kGfuncRecordSize)) return lines;
  const TGfuncRecord rec = DecodeGfuncRecord(b.data());
  lines.push_back("Recnum=" + IntText(r));
  lines.push_back(rec.rName);
  lines.push_back(IntText(rec.rNumberOfBoreholes));
  std::string bh = "rBHValue[j]: ";
  for (float v : rec.rBHValue) bh += " " + FormatNumber(v, false);
  lines.push_back(bh);
  lines.push_back("rNumberOfGValues=" + IntText(rec.rNumberOfGValues));
  lines.push_back("rXvalue[i,1]    rGvalue[i,j]");
  // The count comes from the file, so it is clamped to the table size before it is used as an
  // index.
  const int n = std::min(std::max(rec.rNumberOfGValues, 0), kGfuncMaxPoints);
  for (int i = 1; i <= n; ++i) {
    // Only the x of block 0 is shown; the g values of every block follow on the same line.
    std::string line = IntText(i) + "    " + FormatNumber(rec.rXvalue[i - 1][0], false);
    for (int j = 0; j < kGfuncColumns; ++j)
      line += std::string(11, ' ') + FormatNumber(rec.rGvalue[i - 1][j], false);
    lines.push_back(line);
  }
  return lines;
}

// Both a declined question and a failed build return -1; a failure is logged and also shown in a
// box.
int MakeGfuncFile(const std::string& folder, const GfuncLog& log, MessageUi& messages) {
  if (!messages.askYesNo("Files *.gfc will be read and gfunc_out.jyx and gfunc3_text.txt will be "
                         "created. Continue?"))
    return -1;
  GfuncBuildResult r = BuildGfuncDatabase(folder, folder, log);
  if (!r.ok) {
    if (log) log(r.error);
    messages.inform(r.error);
    return -1;
  }
  messages.inform("Size=" + IntText(r.records));
  return r.records;
}

void CheckGfuncRecordDump(const std::string& folder, int r, int madeRecordCount,
                          const GfuncLog& log, MessageUi& messages) {
  // The range is checked before the file is opened; a number inside the range whose record cannot
  // be read gets the message below instead.
  if (r >= madeRecordCount || r < 0) {
    messages.inform("Value for record should be 0-" + IntText(madeRecordCount - 1));
    return;
  }
  std::vector<std::string> lines =
      DumpGfuncRecord((fs::path(folder.empty() ? "." : folder) / kOutName).string(), r);
  if (lines.empty()) {
    messages.inform(std::string("Record ") + IntText(r) + " of " + kOutName + " cannot be read.");
    return;
  }
  if (log)
    for (const auto& l : lines) log(l);
}

}  // namespace jyx
