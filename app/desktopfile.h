#pragma once
/// @file desktopfile.h
/// @brief The desktop file "JYX.DES" in the work folder: unit system, language-file
/// choice, the three language files and the chart language, kept from one run to the
/// next; and the theme file written beside it.

#include <cstddef>
#include <functional>
#include <string>

namespace jyx {

struct DocumentState;

inline constexpr const char* kDesktopFileName = "JYX.DES";
/// Largest desktop file that is read: eight short lines, the file names among them.
inline constexpr std::size_t kMaxDesktopFileBytes = 64u * 1024u;

/// What reading the desktop file hands to the windows that own the values.
struct DesktopActions {
  /// Converts the dialogs' fields, reset to SI defaults, to English units.
  std::function<void(DocumentState&)> setToEnglish;
  /// Puts the unit labels of the unit system in force on the dialogs.
  std::function<void(DocumentState&)> setUnits;
  /// Applies the chart language selected in the language window's list.
  std::function<void(DocumentState&)> applyChartLanguage;
  /// Loads a language file: kind 0 output texts, 1 menu texts, 2 input texts.
  std::function<void(DocumentState&, int kind, const std::string& path)> loadLanguageFile;
};

enum class DesktopReadResult { Missing, NotOk, Read };

/// @brief The text of the desktop file for the current state (UTF-8, lines ended by
/// CR LF): program tag and version, "3010", the unit line, the language switch, the
/// three language file names in upper case without folder, the chart language.
std::string DesktopFileText(const DocumentState& s);

/// @brief Writes the desktop file; on failure shows "Error writing in " + the folder.
/// @param path the file, with its folder (the work folder + "JYX.DES")
/// @return true when written
bool Savedesktop(DocumentState& s, const std::string& path);

/// @brief Reads the desktop file at the first activation. Missing: nothing happens and
/// Missing is returned (the caller shows the language choice). Another program tag or a
/// damaged version line: "Desktop file JYX.DES not OK." and nothing of it is used. A
/// path that is not a regular file, or a file larger than kMaxDesktopFileBytes, is not
/// read: a message names it and NotOk is returned.
DesktopReadResult ReadDesktopFile(DocumentState& s, const std::string& path,
                                  const DesktopActions& act);

/// @brief Writes the style name and a line end into folder + "Theme.txt"; on failure
/// shows "Could not save file Theme.txt. Make sure it is not write-protected!".
bool SaveTheme(DocumentState& s, const std::string& folder, const std::string& styleName);

}  // namespace jyx
