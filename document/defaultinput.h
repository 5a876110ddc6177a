#pragma once
/// @file defaultinput.h
/// @brief The default input "DEFAULT_INPUT.DAT": a project file that replaces the
/// built-in defaults. It is read after the defaults are set (first activation of the
/// main window, New), written from the current input and deleted from the Settings menu.

#include <string>

namespace jyx {

struct DocumentState;

/// The program's settings that no dialog shows: the main window's hidden check boxes
/// "Use new Gfunc" (the g-function interpolation) and "Use fast optimizing" (the fast
/// depth scan), both ticked when the window is created. The main window and the
/// command-line driver start from these, so that both compute the same design.
struct ProgramSettings {
  bool newGfuncInterpolation = true;
  bool fastScan = true;
};

/// @brief Puts the settings where the engine reads them (the main window's state).
void ApplyProgramSettings(DocumentState& s, const ProgramSettings& settings = {});

/// The default input's file name.
inline constexpr const char* kDefaultInputFile = "DEFAULT_INPUT.DAT";

/// @brief Reads the default input from folder when it holds one (trace line
/// "DEFAULT_INPUT.DAT read..." after a successful read); otherwise nothing happens.
/// A damaged default input is reported like any project file and leaves the input.
/// @param folder the folder of the file (the current directory of the program)
void ReadDefaultInput(DocumentState& s, const std::string& folder);

/// @brief "Use current input as default input": asks menu text 68 + "?" (Yes, Cancel);
/// unless the answer is Cancel, writes the current input as the default input and
/// confirms with "DEFAULT_INPUT.DAT created. " (a failed write is reported instead).
/// Writing marks the project as saved.
void UseCurrentInputAsDefaultInput(DocumentState& s, const std::string& folder);

/// @brief "Clear default input": asks menu text 69 + "?" (Yes, Cancel); unless the
/// answer is Cancel and when the file exists, deletes it and tells whether that worked.
/// Nothing is shown when there is no default input.
void ClearDefaultInput(DocumentState& s, const std::string& folder);

}  // namespace jyx
