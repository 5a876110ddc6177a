#pragma once
/// @file startup.h
/// @brief Start-up: the choice of the data folder (the work folder), the theme applied
/// before the first window, and the folder texts the windows show.

#include <string>

#include "engine/engineui.h"
#include "engine/runcontext.h"

namespace jyx {

/// The data sub-folder below a documents root.
inline constexpr const char* kDataSubFolder = "/Halvek/JYX 4";

/// The two roots below which the data sub-folder is looked for.
struct DataFolderRoots {
  std::string shared;    // folder shared by all users; empty: unknown
  std::string personal;  // the user's documents folder; empty: unknown
};

/// The settings-store switch of the start-up question "Check for updates?" (asked at
/// one start in ten): key path, section and name; 1 asks, 0 never asks.
inline constexpr const char* kUpdatePromptKey = "Settings";
inline constexpr const char* kUpdatePromptSection = "Startup";
inline constexpr const char* kUpdatePromptIdent = "AskForUpdates";
/// Set (to anything) in the environment, the question is never asked: tests and scripted
/// sessions run the program without a random question at start.
inline constexpr const char* kNoUpdatePromptVariable = "JYX_NO_UPDATE_PROMPT";

/// @brief Whether the start-up update question may be asked: not when the environment
/// variable above is set, else as the settings store says (asked when the value is absent).
bool UpdatePromptEnabled();

/// @brief The roots of this system (XDG shared data folder, user's documents folder).
DataFolderRoots SystemDataFolderRoots();

/// @brief A folder name with exactly one trailing "/" ("/" stays "/").
std::string WithTrailingSeparator(std::string dir);

/// @brief Chooses the data folder and makes it the current directory: sets the paths'
/// StartDir, UserDataDir, WorkDir and DirStatusText and the language folder of the texts,
/// and checks that the work folder is writable. Asks through messages when both roots hold
/// the database, and reports a folder without write permission there. (The hourly-file
/// folder follows the work folder through the input transfer.)
void FindDataFolder(TProgramEnvironment& env, MessageUi& messages, const DataFolderRoots& roots);

}  // namespace jyx
