/*
 * Reads, writes and deletes the default input file in a given folder, and copies the program
 * settings into the main window's state. The path is the folder joined with kDefaultInputFile;
 * writing and deleting are first confirmed with a Yes/Cancel question built from the menu text.
 * Filesystem errors land in an error_code instead of being thrown, and count as absence or
 * failure.
 */
#include "document/defaultinput.h"

#include <filesystem>
#include <system_error>

#include "document/documentstate.h"
#include "document/projectfile.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;

std::string DefaultInputPath(const std::string& folder) {
  return (fs::path(folder) / kDefaultInputFile).string();
}

// Asks "<the menu item>?" (the fallback where the language names none); false on Cancel.
bool Confirmed(const DocumentState& s, MenuText n, const char* fallback) {
  const std::string& t = s.env.text.Menu(n);
  // An empty menu text falls back to the given caption, giving for example "Clear default input?".
  const std::string question = (t.empty() ? std::string(fallback) : t) + "?";
  // Any answer other than Cancel counts as yes.
  return s.ui->messages().messageBox(MsgKind::Confirmation, MsgButtons::YesCancel, question) !=
         MsgAnswer::Cancel;
}

}  // namespace

void ApplyProgramSettings(DocumentState& s, const ProgramSettings& settings) {
  s.win.MainForm.CB_use_new_gfunc = settings.newGfuncInterpolation;
  s.win.MainForm.CB_Fastscan = settings.fastScan;
}

void ReadDefaultInput(DocumentState& s, const std::string& folder) {
  const std::string path = DefaultInputPath(folder);
  std::error_code ec;
  // An error from exists sets ec and yields false, so an unreachable file is treated like no file.
  if (!fs::exists(fs::path(path), ec)) return;
  // The trace line appears only when ReadProjectFile returns true.
  if (ReadProjectFile(s, path)) s.ui->traceLines().traceLine("DEFAULT_INPUT.DAT read...");
}

void UseCurrentInputAsDefaultInput(DocumentState& s, const std::string& folder) {
  if (!Confirmed(s, MenuText::UseInputAsDefault, "Use current input as default input")) return;
  if (SaveProjectFile(s, DefaultInputPath(folder)))
    s.ui->messages().inform("DEFAULT_INPUT.DAT created. ");
}

void ClearDefaultInput(DocumentState& s, const std::string& folder) {
  if (!Confirmed(s, MenuText::ClearDefaultInput, "Clear default input")) return;
  const fs::path path(DefaultInputPath(folder));
  std::error_code ec;
  // No file: returns silently, after the question has already been asked.
  if (!fs::exists(path, ec)) return;
  // remove returns false both when nothing was removed and on error, and ec is checked as well, so
  // only a clean removal counts as deleted.
  const bool removed = fs::remove(path, ec) && !ec;
  s.ui->messages().messageBox(
      MsgKind::Plain, MsgButtons::Ok,
      removed ? "DEFAULT_INPUT.DAT deleted OK." : "DEFAULT_INPUT.DAT could not be deleted...");
}

}  // namespace jyx
