#pragma once
/// @file shellhooks.h
/// @brief The routines of other parts of the program that the main window calls for
/// its project commands, start-up and desktop file. DefaultShellHooks() wires the ones
/// the program has; tests put their own in.

#include <functional>
#include <string>

namespace jyx {

struct DocumentState;

class InfoTools;

struct ShellHooks {
  /// Resets the design data and the dialogs' fields to the built-in defaults.
  std::function<void(DocumentState&)> resetInput;
  /// Converts the dialogs' fields from SI to English units in place.
  std::function<void(DocumentState&)> setToEnglish;
  /// Puts the unit labels of the unit system in force on the dialogs.
  std::function<void(DocumentState&)> setUnits;
  /// Reads a project file into the input; false (input unchanged) after its message.
  std::function<bool(DocumentState&, const std::string& path)> readProject;
  /// Writes the input to a project file; sets ProjectSaved; false after its message.
  std::function<bool(DocumentState&, const std::string& path)> writeProject;
  /// Reads the default input when it exists.
  std::function<void(DocumentState&)> readDefaultInput;
  /// The Settings menu's default-input commands.
  std::function<void(DocumentState&)> useCurrentInputAsDefault;
  std::function<void(DocumentState&)> clearDefaultInput;
  /// Loads a language file: kind 0 output, 1 menu, 2 input texts.
  std::function<void(DocumentState&, int kind, const std::string& path)> loadLanguageFile;
  /// Applies the chart language selected in the language window.
  std::function<void(DocumentState&)> applyChartLanguage;
  /// Shows the language choice of a first run (no desktop file yet).
  std::function<void()> showLanguageChoice;
  /// Whether the themes window is visible (showing the main window then resets nothing).
  std::function<bool()> stylesWindowVisible;
};

/// @brief The hooks of the program as far as it is built.
ShellHooks DefaultShellHooks();

/// @brief Lets the language hooks of a main window that is still to be made
/// (loadLanguageFile, applyChartLanguage, showLanguageChoice) reach the language windows
/// of the InfoTools that slot will point to: the main window is made first, and calls
/// them only from its first activation on.
void ForwardLanguageHooks(ShellHooks& h, InfoTools* const& slot);

}  // namespace jyx
