#pragma once
/// @file filenames.h
/// @brief Finding the program's data files by name whatever the case of their letters:
/// the data folder may come from a file system that ignores case ("COND.TXT" is
/// "cond.txt"), while the program asks for each file under one spelling.

#include <string>

namespace jyx {

/// @brief The path of the file name in folder, matched without regard to the case of
/// ASCII letters. An exact match wins; otherwise the first regular file whose name
/// equals name ignoring case (in the order of the folder's names, sorted, so the choice
/// does not depend on the directory order). When none exists: folder + name.
/// @param folder a folder path ending with a separator (or empty for the current folder)
/// @param name a bare file name
std::string FindFileAnyCase(const std::string& folder, const std::string& name);

/// @brief Whether FindFileAnyCase finds an existing regular file.
bool FileExistsAnyCase(const std::string& folder, const std::string& name);

}  // namespace jyx
