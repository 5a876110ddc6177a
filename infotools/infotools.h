#pragma once
/// @file infotools.h
/// @brief The language windows, the numerical options window and the CPU-load meter,
/// created once beside the main window, with the main-menu commands that open them and
/// the main window's language hooks.

#include <memory>

#include "app/shellhooks.h"
#include "engine/enginestate.h"

namespace jyx {

class MainWindow;
class LanguageWindows;
class NumericalOptionsWindow;
class CpuMeter;

class InfoTools {
 public:
  InfoTools(EngineState& s, MainWindow& main);
  ~InfoTools();

  /// @brief Lets the hooks of a main window that is still to be made reach the InfoTools
  /// that slot will point to (the main window is made first, and calls them only from
  /// its first activation on).
  static void ForwardShellHooks(ShellHooks& h, InfoTools* const& slot);

  LanguageWindows& languages() { return *languages_; }
  NumericalOptionsWindow& numericalOptions() { return *numerical_; }
  CpuMeter& cpuMeter() { return *cpu_; }

  /// @brief Menu texts on all windows, then the main window's check marks again.
  void relabelAll();

 private:
  EngineState& s_;
  MainWindow& main_;
  std::unique_ptr<LanguageWindows> languages_;
  std::unique_ptr<NumericalOptionsWindow> numerical_;
  std::unique_ptr<CpuMeter> cpu_;
};

}  // namespace jyx
