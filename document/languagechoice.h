#pragma once
/// @file languagechoice.h
/// @brief The choice of language: loading the three language files into the text
/// tables, switching between the built-in English texts and the files, and choosing a
/// language by its name. What it asks of the windows goes through LanguageHooks.

#include <functional>
#include <optional>
#include <string>

#include "document/forms/langformstate.h"
#include "engine/langfile.h"

namespace jyx {

class EngineUi;
struct DocumentState;
struct TTextTables;

/// What the language choice reads and changes of the project: the language setting with
/// its files, the text tables the files fill, and the slot of the windows a run talks to
/// (the message of a file that does not read).
struct LanguageContext {
  TLangFormState& form;
  TTextTables& text;
  EngineUi* const& ui;
};

/// @brief The context of document s (refers to s).
LanguageContext LanguageContextOf(DocumentState& s);

/// What the language choice asks of the windows. Every hook may be empty.
struct LanguageHooks {
  /// Puts the menu texts on the menus, captions and buttons of every window.
  std::function<void()> applyMenuTexts;
  /// Puts the input texts on the dialogs' labels.
  std::function<void()> applyInputTexts;
  /// Shows again what the windows hold of the output texts (the status bar's message).
  std::function<void()> applyOutputTexts;
  /// Applies the selected chart language (true) or the chart's English (false).
  std::function<void(bool selected)> applyChartLanguage;
  /// Closes and shows again every visible result window, so that it rebuilds its texts.
  std::function<void()> reopenResultWindows;
  /// Brings the small windows (language windows among them) to the front.
  std::function<void()> setTopWindows;
  /// Enables the language window's file controls by the language setting.
  std::function<void()> updateLanguageButtons;
};

/// @brief The path of a kind (LangOutFile, LangMenuFile or LangInFile).
std::string& LangPath(TLangFormState& L, LangKind kind);

/// @brief Loads the file of a kind into its table (Load_out, Load_menu, Load_in): the
/// table is emptied, gets its defaults and the file's lines; menu and input texts are
/// then put on the windows. A file that cannot be read (missing, too large) leaves the
/// table as it was and, unless it is simply missing, shows a message; so does a file
/// that did not decode cleanly (LangText::clean: an 8-bit file would relabel everything
/// with noise).
/// @return true when the file was read
bool LoadLanguageKind(const LanguageContext& context, LangKind kind, const LanguageHooks& h);

/// @brief Whether a language path names an existing file (its name compared without
/// regard to case, as the desktop file keeps names in upper case).
bool LanguageFileExists(const std::string& path);
/// @brief The existing file a language path names, empty when there is none.
std::string ExistingLanguageFile(const std::string& path);

/// @brief Runs the language setting LangGroup as it now is (LangGroupClick): 1 loads
/// the existing files, 0 puts the English defaults back (without emptying the tables);
/// then the result windows are reopened and the language windows brought forward.
void LangGroupClick(const LanguageContext& context, const LanguageHooks& h);

/// @brief Sets the language setting and runs it (a radio click, the desktop reader).
void SetLangGroup(const LanguageContext& context, int group, const LanguageHooks& h);

/// @brief Chooses a language by name (TrySetLang): a name of more than two characters
/// without "ENG" looks for the three files of its first three letters in the language
/// folder (without regard to case) and uses those that exist, and selects the first
/// chart language that contains those letters; "English", "EN" and the like go back to
/// the built-in texts.
void TrySetLang(const LanguageContext& context, const std::string& name, const LanguageHooks& h);

/// @brief The chart toolkit's language for an entry of the chart-language list, compared
/// exactly and case-sensitively: "English" the built-in texts, "ChineseSimp" simplified
/// and "Chinese" traditional Chinese, "Greek" the toolkit's "Hellenic", every other
/// listed name its own; none for a name not listed.
std::optional<std::string> ChartPackLanguage(const std::string& entry);

/// What applying the chart language gives (MySetLang).
struct ChartLanguageChoice {
  bool applied = false;      // false: nothing selected, or a name without a translation
  std::string label;         // "(" + name + ")" or "(Not set)", beside the list
  std::string entry;         // the entry applied (empty when not applied)
  std::string packLanguage;  // the toolkit language applied (empty when not applied)
};

/// @brief Applies the selected chart-language entry (MySetLang): records the toolkit
/// language in ChartPackLang when the entry names one; leaves it otherwise.
ChartLanguageChoice MySetLang(TLangFormState& L);
/// @brief Restores the toolkit's built-in English texts (MySetLangDef); the label beside
/// the list stays as it is.
void MySetLangDef(TLangFormState& L);

/// @brief The label beside the chart-language list after a chart language was applied:
/// "(" + name + ")", or "(Not set)" when nothing is selected or the name has no
/// translation.
std::string ChartLanguageLabel(const TLangFormState& L);

}  // namespace jyx
