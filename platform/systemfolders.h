#pragma once
/// @file systemfolders.h
/// @brief The folders and machine facts the program asks the system for.

#include <string>

namespace jyx {

/// @brief The user's documents folder (empty when the system cannot tell).
std::string PersonalDocumentsRoot();
/// @brief The folder shared by all users for application data: the first entry of
/// XDG_DATA_DIRS, or /usr/local/share when that is not set.
std::string SharedDocumentsRoot();
/// @brief The number of logical processors (at least 1).
int LogicalProcessorCount();

}  // namespace jyx
