/*
 * Writes and reads the desktop settings file and writes the theme file, both as ANSI text written
 * through WriteFileAtomic. Reading checks the tag and version line, then takes the units, the
 * language switch, the three language file names and the chart language in that fixed order,
 * leaving their effects to the DesktopActions callbacks.
 */
#include "app/desktopfile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <vector>

#include "document/documentstate.h"
#include "engine/ansitext.h"
#include "engine/atomicfile.h"
#include "engine/filereader.h"
#include "engine/textutil.h"

namespace jyx {

namespace {

bool writeAnsiFile(const std::string& path, const std::string& utf8) {
  return WriteFileAtomic(path, Utf8ToAnsi(utf8)).empty();
}

std::string folderOf(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
}

/// The file itself when it exists, else a file of the same folder whose name differs
/// only in letter case (the desktop file keeps the names in upper case).
std::string existingFile(const std::string& path) {
  // Returns the first case-insensitive match in listing order, or an empty string when there is
  // none, which the caller treats as no file.
  const QFileInfo fi(QString::fromStdString(path));
  if (fi.isFile()) return path;
  const QDir dir = fi.absoluteDir();
  for (const QString& e : dir.entryList(QDir::Files))
    if (e.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(e).toStdString();
  return {};
}

}  // namespace

std::string DesktopFileText(const DocumentState& s) {
  const TLangFormState& L = s.win.LangForm;
  std::string t;
  auto line = [&t](const std::string& l) { t += l + "\r\n"; };
  line(s.env.text.ProgramTag + " 4.3 ");
  line("3010");
  line(s.win.MainForm.SIunits1 ? "SI=yes" : "SI=no");
  line(L.LangGroup == 1 ? "1 (use language files)" : "0 (do not use language files)");
  line(UpperFileName(L.LangMenuFile));
  line(UpperFileName(L.LangInFile));
  line(UpperFileName(L.LangOutFile));
  std::string chart;
  if (!L.ChartLanguages.empty()) {
    // An index outside the list falls back to the first entry, and an empty list writes an empty
    // chart line.
    const int i = L.ChartLangIndex >= 0 && L.ChartLangIndex < int(L.ChartLanguages.size())
                      ? L.ChartLangIndex
                      : 0;
    chart = L.ChartLanguages[static_cast<std::size_t>(i)];
  }
  line(chart);
  return t;
}

bool Savedesktop(DocumentState& s, const std::string& path) {
  if (writeAnsiFile(path, DesktopFileText(s))) return true;
  s.ui->messages().messageBox(MsgKind::Plain, MsgButtons::Ok, "Error writing in " + folderOf(path));
  return false;
}

DesktopReadResult ReadDesktopFile(DocumentState& s, const std::string& path,
                                  const DesktopActions& act) {
  std::string bytes;
  if (const FileError e = ReadFileBytes(path, kMaxDesktopFileBytes, bytes)) {
    if (e.kind == FileErrorKind::Missing) return DesktopReadResult::Missing;
    // A folder, a pipe or a huge file in its place: said so, and nothing of it is used.
    s.ui->messages().messageBox(MsgKind::Warning, MsgButtons::Ok, e.message());
    return DesktopReadResult::NotOk;
  }
  const std::string text = AnsiToUtf8(bytes);

  std::vector<std::string> lines;
  {
    // Splits on LF and drops one trailing CR, so both line endings read alike; a final line end
    // adds no empty line, so A CR LF B CR LF gives lines A and B.
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t e = text.find('\n', start);
      if (e == std::string::npos) e = text.size();
      std::string l = text.substr(start, e - start);
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(std::move(l));
      start = e + 1;
    }
  }
  std::size_t next = 0;
  // Past the last line readLine gives an empty string, so a short file leaves the later fields
  // empty rather than failing.
  auto readLine = [&]() -> std::string {
    return next < lines.size() ? lines[next++] : std::string();
  };
  auto notOk = [&]() {
    s.ui->messages().messageBox(MsgKind::Information, MsgButtons::Ok,
                                "Desktop file JYX.DES not OK.");
    return DesktopReadResult::NotOk;
  };

  // Only the first three characters of the first line are checked; the version after the tag is
  // ignored.
  if (readLine().substr(0, 3) != "JYX") return notOk();
  const std::string nText = Trim(readLine());
  int n = 0;
  {
    // The whole trimmed line must be a number: " 3010 " gives 3010, while "3010a" or an empty line
    // is rejected.
    const auto [p, ec] = std::from_chars(nText.data(), nText.data() + nText.size(), n);
    if (ec != std::errc() || p != nText.data() + nText.size()) return notOk();
  }
  TMainFormState& m = s.win.MainForm;
  if (n >= 3010) {
    // Below 3010 no unit line is read and the units in the state stay. Otherwise any line
    // containing SI=no selects English and anything else, an empty line too, selects SI.
    const bool english = readLine().find("SI=no") != std::string::npos;
    m.Englishunits1 = english;
    m.SIunits1 = !english;
  }
  // Runs on the resulting unit system, whether read or kept; English sets RGConvert to 1 before
  // the conversion callbacks.
  if (m.Englishunits1) {
    s.win.Testfm.RGConvert = 1;
    if (act.setToEnglish) act.setToEnglish(s);
    if (act.setUnits) act.setUnits(s);
  } else {
    s.win.Testfm.RGConvert = 0;
  }

  TLangFormState& L = s.win.LangForm;
  const std::string group = readLine();
  L.LangGroup = !group.empty() && group[0] == '1' ? 1 : 0;
  L.LangMenuFile = readLine();
  L.LangInFile = readLine();
  L.LangOutFile = readLine();
  // The chart line is optional; a name not in ChartLanguages leaves the index unchanged, and among
  // equal entries the last wins.
  if (next < lines.size()) {
    const std::string chart = Trim(readLine());
    int found = -1;
    for (std::size_t i = 0; i < L.ChartLanguages.size(); ++i)
      if (L.ChartLanguages[i] == chart) found = static_cast<int>(i);
    if (found >= 0) {
      L.ChartLangIndex = found;
      if (L.LangGroup == 1 && act.applyChartLanguage) act.applyChartLanguage(s);
    }
  }
  // A bare name with no slash or backslash is placed in LangDir; a name with any folder part is
  // used as written.
  for (std::string* f : {&L.LangOutFile, &L.LangMenuFile, &L.LangInFile})
    if (f->find_first_of("/\\") == std::string::npos) *f = s.env.text.LangDir + *f;
  if (L.LangGroup == 1 && act.loadLanguageFile) {
    // Kinds follow this order, 0 output, 1 menu, 2 input, matching loadLanguageFile's kinds; a
    // file not found is skipped silently.
    const std::string* files[3] = {&L.LangOutFile, &L.LangMenuFile, &L.LangInFile};
    for (int kind = 0; kind < 3; ++kind) {
      const std::string file = existingFile(*files[kind]);
      if (!file.empty()) act.loadLanguageFile(s, kind, file);
    }
  }
  return DesktopReadResult::Read;
}

bool SaveTheme(DocumentState& s, const std::string& folder, const std::string& styleName) {
  // The folder is joined directly, so it must already end with a separator.
  if (writeAnsiFile(folder + "Theme.txt", styleName + "\r\n")) return true;
  s.ui->messages().messageBox(
      MsgKind::Information, MsgButtons::Ok,
      "Could not save file Theme.txt. Make sure it is not write-protected!");
  return false;
}

}  // namespace jyx
