/// @file languagechoice.cpp
/// @brief Loading the language files and choosing a language.

#include "document/languagechoice.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "document/documentstate.h"

namespace jyx {

namespace {

// Upper-cases byte by byte with std::toupper; the unsigned cast keeps bytes above 127 valid
// arguments.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Calls a hook only when it is set, so any LanguageHooks member may be left empty.
void Run(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

LanguageContext LanguageContextOf(DocumentState& s) { return {s.win.LangForm, s.env.text, s.ui}; }

// Out is also what any value outside the three cases gets.
std::string& LangPath(TLangFormState& L, LangKind kind) {
  switch (kind) {
    case LangKind::Menu:
      return L.LangMenuFile;
    case LangKind::In:
      return L.LangInFile;
    case LangKind::Out:
      break;
  }
  return L.LangOutFile;
}

// The exact path is tried first; otherwise FindFileNoCase searches for the name part in the folder
// part, or in the current folder when there is no separator. Empty when the path is empty or
// nothing is found.
std::string ExistingLanguageFile(const std::string& path) {
  if (path.empty()) return {};
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) return path;
  const std::size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos) return FindFileNoCase(".", path);
  return FindFileNoCase(path.substr(0, cut + 1), path.substr(cut + 1));
}

bool LanguageFileExists(const std::string& path) { return !ExistingLanguageFile(path).empty(); }

bool LoadLanguageKind(const LanguageContext& context, LangKind kind, const LanguageHooks& h) {
  // The path found may differ from the stored one; the stored path is not rewritten.
  const std::string path = ExistingLanguageFile(LangPath(context.form, kind));
  if (path.empty()) return false;
  const LangFileRead r = ReadLanguageFile(path);
  // A failed read warns and leaves the texts as they are.
  if (!r.ok) {
    context.ui->messages().messageBox(MsgKind::Warning, MsgButtons::Ok, r.message);
    return false;
  }
  // An 8-bit file (chosen by mistake, or saved by a plain editor) decodes into noise:
  // it is not laid over the texts.
  if (!r.text.clean) {
    context.ui->messages().messageBox(
        MsgKind::Warning, MsgButtons::Ok,
        "The language file " + path +
            " did not read as clean UTF-16 or UTF-8 text (it may be an 8-bit file) and is not "
            "used; the texts stay as they were. Save it as Unicode text to use it.");
    return false;
  }
  // The texts are replaced before the stray-byte notice, so that notice does not stop the file
  // from being used.
  ApplyLanguageLines(context.text, kind, r.text.lines);
  if (r.text.strayLastByte)
    context.ui->messages().messageBox(MsgKind::Information, MsgButtons::Ok, StrayByteNotice(path));
  // Only the hook for the kind just read is run.
  if (kind == LangKind::Out) Run(h.applyOutputTexts);
  if (kind == LangKind::Menu) Run(h.applyMenuTexts);
  if (kind == LangKind::In) Run(h.applyInputTexts);
  return true;
}

void LangGroupClick(const LanguageContext& context, const LanguageHooks& h) {
  TLangFormState& L = context.form;
  if (L.LangGroup == 1) {
    // Missing files are skipped without a message; the others load in the order output, menu,
    // input.
    for (LangKind k : {LangKind::Out, LangKind::Menu, LangKind::In})
      if (LanguageFileExists(LangPath(L, k))) LoadLanguageKind(context, k, h);
    if (h.applyChartLanguage) h.applyChartLanguage(true);
  } else {
    // Group 0 restores the built-in texts of all three kinds and runs the menu and input hooks;
    // applyOutputTexts is not called in this branch.
    LoadDefaultLangOut(context.text);
    LoadDefaultLangMenu(context.text);
    Run(h.applyMenuTexts);
    LoadDefaultLangIn(context.text);
    Run(h.applyInputTexts);
    if (h.applyChartLanguage) h.applyChartLanguage(false);
  }
  // These three hooks run after either branch.
  Run(h.reopenResultWindows);
  Run(h.setTopWindows);
  Run(h.updateLanguageButtons);
}

void SetLangGroup(const LanguageContext& context, int group, const LanguageHooks& h) {
  // Any group other than 1 counts as 0.
  context.form.LangGroup = group == 1 ? 1 : 0;
  LangGroupClick(context, h);
}

void TrySetLang(const LanguageContext& context, const std::string& name, const LanguageHooks& h) {
  TLangFormState& L = context.form;
  const std::string u = Upper(name);
  // A name of two characters or fewer, or one containing ENG, falls back to the built-in texts.
  const bool moreThanTwo = FirstCharacters(u, 2).size() < u.size();
  if (moreThanTwo && u.find("ENG") == std::string::npos) {
    // The first three upper-cased characters build names such as Lang_out_ plus those characters
    // plus .txt in LangDir; each kind whose file is found gets its path replaced.
    const std::string c = FirstCharacters(u, 3);
    bool any = false;
    const struct {
      const char* prefix;
      LangKind kind;
    } files[] = {
        {"Lang_out_", LangKind::Out}, {"Lang_in_", LangKind::In}, {"Lang_menu_", LangKind::Menu}};
    for (const auto& f : files) {
      const std::string p = FindFileNoCase(context.text.LangDir, f.prefix + c + ".txt");
      if (p.empty()) continue;
      LangPath(L, f.kind) = p;
      any = true;
    }
    // The user group is chosen only when at least one file was found; the chart language search
    // below runs either way.
    if (any) SetLangGroup(context, 1, h);
    for (std::size_t i = 0; i < L.ChartLanguages.size(); ++i) {
      // The first chart entry whose upper-cased text contains the three characters is chosen.
      if (Upper(L.ChartLanguages[i]).find(c) == std::string::npos) continue;
      L.ChartLangIndex = static_cast<int>(i);
      if (h.applyChartLanguage) h.applyChartLanguage(true);
      break;
    }
  } else {
    SetLangGroup(context, 0, h);
  }
}

std::optional<std::string> ChartPackLanguage(const std::string& entry) {
  // English and the listed names map to themselves and Greek to Hellenic; any other entry has no
  // chart pack language.
  if (entry == "English") return entry;
  if (entry == "Greek") return std::string("Hellenic");
  static const char* const same[] = {
      "Afrikaans", "Arabic",     "Brazil",   "Bulgarian",  "Catalan",   "Chinese",    "ChineseSimp",
      "Croatian",  "Czech",      "Danish",   "Dutch",      "Farsi",     "Finnish",    "French",
      "Galician",  "German",     "Hebrew",   "Hindi",      "Hungarian", "Indonesian", "Italian",
      "Japanese",  "Korean",     "Latvian",  "Lithuanian", "Malaysian", "Mexican",    "Norwegian",
      "Polish",    "Portuguese", "Romanian", "Russian",    "Serbian",   "Slovak",     "Slovene",
      "Spanish",   "Swedish",    "Turkish",  "Ukrainian",  "Urdu"};
  for (const char* n : same)
    if (entry == n) return entry;
  return std::nullopt;
}

namespace {

// Null when the index is outside the list, e.g. -1 or any index into an empty list.
const std::string* SelectedChartEntry(const TLangFormState& L) {
  if (L.ChartLangIndex < 0 || L.ChartLangIndex >= static_cast<int>(L.ChartLanguages.size()))
    return nullptr;
  return &L.ChartLanguages[static_cast<std::size_t>(L.ChartLangIndex)];
}

}  // namespace

std::string ChartLanguageLabel(const TLangFormState& L) {
  const std::string* entry = SelectedChartEntry(L);
  // An entry without a pack language is shown as not set.
  if (!entry || !ChartPackLanguage(*entry)) return "(Not set)";
  return "(" + *entry + ")";
}

ChartLanguageChoice MySetLang(TLangFormState& L) {
  ChartLanguageChoice r;
  r.label = ChartLanguageLabel(L);
  const std::string* entry = SelectedChartEntry(L);
  const std::optional<std::string> pack =
      entry ? ChartPackLanguage(*entry) : std::optional<std::string>();
  // Without a pack language ChartPackLang keeps its value and only the label is filled.
  if (!pack) return r;
  L.ChartPackLang = *pack;
  r.applied = true;
  r.entry = *entry;
  r.packLanguage = *pack;
  return r;
}

// Resets only the pack language; the chart index and list are not touched.
void MySetLangDef(TLangFormState& L) { L.ChartPackLang = "English"; }

}  // namespace jyx
