#pragma once
/// @file infotools.h
/// @brief The language windows, the numerical options window and the CPU-load meter,
/// created once beside the main window, with the main-menu commands that open them.
/// The main window is reached only through what its owner hands in (InfoTools::Host).

#include <QString>
#include <functional>
#include <memory>

#include "platform/services.h"

class QWidget;

namespace jyx {

struct DocumentState;
struct TTextTables;

class ChartContext;
class DialogLanguage;
class LanguageWindows;
class NumericalOptionsWindow;
class CpuMeter;

class InfoTools {
 public:
  /// What the windows need of the main window.
  struct Host {
    QWidget* mainWindow = nullptr;  // parent of the windows; holds the CPU meter's timer
    MessageUi* boxes = nullptr;     // the main window's message boxes
    /// Gives a main-menu item its command.
    std::function<void(const QString& item, std::function<void()> command)> setCommand;
    /// Brings the small windows to the front.
    std::function<void()> setTopWindows;
    /// Puts the main window's check marks back in line with the window fields.
    std::function<void()> syncMenuChecks;
    /// The windows left open show the project again, with the texts now in force.
    std::function<void()> showProject;
    /// The language of Qt's own dialogs, which follows the chart language; the tools
    /// keep their own when none is given.
    DialogLanguage* dialogLanguage = nullptr;
    /// The printer and chart language of the program's charts, which the chart-language
    /// choice sets; the tools keep their own when none is given.
    ChartContext* charts = nullptr;
  };

  /// @param services the message boxes, file dialogs and desktop opener of the windows
  InfoTools(DocumentState& s, const Services& services, const Host& host);
  ~InfoTools();

  LanguageWindows& languages() { return *languages_; }
  DialogLanguage& dialogLanguage() { return *dialogLanguage_; }
  NumericalOptionsWindow& numericalOptions() { return *numerical_; }
  CpuMeter& cpuMeter() { return *cpu_; }

  /// @brief Menu texts on all windows, then the main window's check marks again.
  void relabelAll();

 private:
  TTextTables& text_;  // the menu and input texts of relabelAll
  Host host_;
  std::unique_ptr<DialogLanguage> ownDialogLanguage_;
  DialogLanguage* dialogLanguage_ = nullptr;
  std::unique_ptr<ChartContext> ownCharts_;
  std::unique_ptr<LanguageWindows> languages_;
  std::unique_ptr<NumericalOptionsWindow> numerical_;
  std::unique_ptr<CpuMeter> cpu_;
};

}  // namespace jyx
