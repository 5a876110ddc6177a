#pragma once
/// @file theme.h
/// @brief Visual styles: the style names the themes window offers, their Qt styles, the
/// active style and the theme file "Theme.txt" that keeps it between runs.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/filereader.h"

class QColor;
class QPalette;

namespace jyx {

class MessageUi;

/// The theme file's name in the work folder.
inline constexpr const char* kThemeFileName = "Theme.txt";
/// Largest theme file that is read: it holds one style name.
inline constexpr std::size_t kMaxThemeFileBytes = 4096;

/// @brief The style names offered to the user, sorted: "Windows" and the 13 carried styles.
const std::vector<std::string>& AvailableStyleNames();

/// @brief Applies the style of that name to the whole program at once: a carried style
/// is its palette on Qt's Fusion style; "Windows" brings back the look the program
/// started with. An unknown or empty name changes nothing.
/// @return true when the style was applied
bool ApplyStyleByName(const std::string& name);

/// @brief The palette of a carried style; false for "Windows" and unknown names.
bool StylePalette(const std::string& name, QPalette* palette);

/// @brief The contrast ratio of two colours by their relative luminance (1 .. 21): text
/// is taken as legible from 4.5 on.
double ContrastRatio(const QColor& a, const QColor& b);

/// The least contrast between a text colour and the colour it is drawn on.
inline constexpr double kLegibleContrast = 4.5;

/// @brief The name of the style in force ("Windows" until another was applied).
std::string ActiveStyleName();

/// @brief The first line of the theme file, without blanks around it; empty when the
/// file is missing or empty, and when it is not read (not a regular file, larger than
/// kMaxThemeFileBytes).
/// @param fault receives why it was not read (when not null)
std::string ReadThemeFile(const std::string& path, FileError* fault = nullptr);

/// @brief Applies the style named in folder + "Theme.txt" (folder ends with "/"). A
/// theme file that is there but cannot be read is named in a message; the start-up
/// look is kept then.
void ApplySavedTheme(const std::string& folder, MessageUi& messages);

}  // namespace jyx
