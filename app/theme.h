#pragma once
/// @file theme.h
/// @brief Visual styles: the style names the themes window offers, their Qt styles, the
/// active style and the theme file "Theme.txt" that keeps it between runs.

#include <string>
#include <vector>

namespace jyx {

/// The theme file's name in the work folder.
inline constexpr const char* kThemeFileName = "Theme.txt";

/// @brief The style names offered to the user: "Windows" and the 13 carried styles.
const std::vector<std::string>& AvailableStyleNames();

/// @brief Applies the style of that name to the whole program. A carried style without
/// a Qt style of its own shows as Fusion; a name of an installed Qt style is also
/// accepted. An unknown or empty name changes nothing.
/// @return true when the style was applied
bool ApplyStyleByName(const std::string& name);

/// @brief The name of the style in force ("Windows" until another was applied).
std::string ActiveStyleName();

/// @brief The first line of the theme file, without blanks around it; empty when the
/// file is missing or empty.
std::string ReadThemeFile(const std::string& path);

/// @brief Applies the style named in folder + "Theme.txt" (folder ends with "/").
void ApplySavedTheme(const std::string& folder);

}  // namespace jyx
