#pragma once
/// @file optwindow.h
/// @brief The "Optimization" window: the constraints of the search, its progress, the
/// result list with its ordering and double click, and the list's exports and printout.
/// The search runs on a copy of the design; while it runs, every other window of the
/// program is disabled, so nothing can change the design under it.
/// The list is kept in the units and currency of its search.

#include <QAction>
#include <QElapsedTimer>
#include <QMainWindow>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/optform.h"
#include "platform/services.h"
#include "studies/optimisation.h"

class QPrinter;

namespace jyx {

class EngineUi;
struct DocumentState;
struct TBoreHEFormState;
struct TCostData;  // the cost window's fields (TCostFormState)
struct TGfuncDatabase;
struct THourlyFormState;
struct TMainFormState;
struct TNumberSettings;
struct TOptFormState;
struct TProjectPaths;
struct TTextTables;
struct TUnitLabels;

/// What the optimisation window reads and changes of the project.
struct OptWindowContext {
  TOptFormState& settings;             // the window's fields, written through as they change
  TBoreHEFormState& boreholeForm;      // configuration, spacing and depth of a double click
  const TMainFormState& mainForm;      // the unit system of the fields and of a search
  const TCostData& costForm;           // the currency of a search
  const THourlyFormState& hourlyForm;  // whether a search runs hour by hour
  const TGfuncDatabase& gf;            // the configurations searched
  const TTextTables& text;             // captions and messages
  const TUnitLabels& units;            // the unit captions of the fields and the list
  const TNumberSettings& numbers;      // the decimal separator of the list
  const TProjectPaths& paths;          // the project's file name (title, workbook)
  bool& outputShown;                   // the output window's shown mark, cleared by a search
  bool& optimizationRunning;           // set while the search runs
  bool& projectSaved;                  // the project's saved mark, cleared by a double click
  const bool& solving;                 // a run of the solve window is on
  const bool& writeDebugInfo;          // the trace lines of a double click
  EngineUi* const& ui;                 // the slot of the windows a run talks to (the trace)
  /// The window's settings with the borehole dialog's spacing, depth and flow.
  std::function<OptConstraints()> constraints;
  /// Makes the run options of the forms the project's (what the cases read besides the design).
  std::function<void()> takeRunOptions;
  /// What the search reads: the design, the run options, the environment, the hourly loads.
  std::function<OptInput()> input;
};

/// @brief The context of document s (refers to s).
OptWindowContext OptWindowContextOf(DocumentState& s);

/// The result list of one search: its rows in list order, the row chosen in it (the best
/// case at the end of the search; -1: none) and what its rows were made in (the list keeps
/// it with its rows: the captions, the exports, the printout and a double click read the
/// rows in it, whatever the program's units and currency are now).
struct OptList {
  std::vector<OptRow> rows;
  int chosen = -1;
  OptRowUnits made;
};

/// The exports of an empty list (after New or Open, before a search has
/// listed a case) are refused with this information, as the output window refuses its
/// export before a run.
inline const char* const kNothingListedToExportText =
    "Nothing to export: no optimization of this project has listed a case yet. Optimize first.";

/// Largest workbook the spreadsheet export copies into place (its rows are short: a
/// list of many thousand rows takes a few megabytes).
inline constexpr std::size_t kMaxOptWorkbookBytes = 64u * 1024u * 1024u;

class OptWindow : public QMainWindow, public OptimisationSink, public OptimisationUi {
  Q_OBJECT
 public:
  explicit OptWindow(OptWindowContext context, const Services& services, QWidget* parent = nullptr);
  ~OptWindow() override;

  /// Transfers the input dialogs into the design and checks the hourly files; false
  /// stops the search before it starts. Unset: the search starts.
  std::function<bool()> prepare;
  /// Solves the mean fluid temperatures of the design (after a double click).
  std::function<void()> solveMeanFluidTemperatures;
  /// Empties the main window's time bar (the times of the last run); part of initThis.
  std::function<void()> clearTimeBar;

  /// Empties the list, the progress display and the main window's time bar, and puts
  /// back the default constraints and the configuration range of the database.
  void initThis();
  /// The 11 captions of the list in the window's language, with the units and the
  /// currency of its rows (also run by the relabelling of the windows after new input
  /// texts, found by its name), and the unit labels of the fields in the units now.
  Q_INVOKABLE void doColumns();
  /// Shows the window's settings in its fields (in the units now). The fields write
  /// every change through to the settings at once, so that the unit switch converts and
  /// a saved project keeps what the window shows.
  void loadFields();

  bool running() const { return running_; }
  const std::vector<OptRow>& rows() const { return list_.rows; }
  /// Shows the rows of a search made in the units and currency made, the row chosen
  /// (-1: none) selected: the list at the end of a search.
  void showRows(std::vector<OptRow> rows, int chosen, const OptRowUnits& made);
  /// What the rows were made in: the units and the currency of their search.
  const OptRowUnits& rowUnits() const { return list_.made; }
  /// Starts a search, or asks the running one to stop (the "Optimize" / "Stop" button).
  void startOrStop();
  /// Applies list row k to the borehole dialog's fields as a double click does (its
  /// depth and spacing converted from the units of the row into the units now) and
  /// solves the mean fluid temperatures.
  void applyRow(int k);
  /// The exports of the list; an empty path asks for one.
  bool exportText(const std::string& path = {});
  /// The workbook is written to a private folder beside path and copied into place;
  /// one larger than the cap is not copied, and a message names path.
  bool exportSpreadsheet(const std::string& path = {}, bool open = false);
  /// Tests: another cap on the workbook that exportSpreadsheet copies into place.
  void setMaxWorkbookBytes(std::size_t n) { maxWorkbookBytes_ = n; }
  void printList();
  /// Prints the list on printer: the captions and every cell whole, the comments broken
  /// between words where the page is too narrow for them.
  void printTo(QPrinter& printer);
  /// The title: the window's name and the project's file name (as the project is named
  /// now: after New, Open and Save As).
  void showTitle();
  /// The printer that "Print Setup" configures and the next "Print" uses.
  QPrinter& printer() { return *printer_; }

  // OptimisationUi: the program's reset of the design and the phase label of a search
  // (a run outside the window's search leaves the label alone)
  void resetOptimisationWindow() override { initThis(); }
  void setOptimizationPhase(const std::string& text) override;

  // OptimisationSink
  void rowsChanged(const std::vector<OptRow>& rows, int best) override;
  void progress(const OptProgress& p) override;
  bool cancelRequested() override;
  void trace(const std::string& line) override;
  void inform(const std::string& text) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  Services services_;
  void setInputsEnabled(bool on);
  /// An empty list refuses the exports with kNothingListedToExportText.
  bool refusedEmpty();
  void keepFieldsInSettings();
  /// Shows the rows; the row chosen (-1: none) is selected and scrolled to.
  void fillList(int chosen);
  /// The units and the currency now: those of the next search.
  OptRowUnits unitsNow() const;
  std::vector<std::string> captions() const;
  std::string projectName() const;

  OptWindowContext context_;
  Ui::OptForm ui_;
  OptList list_;
  bool loading_ = false;  // the fields are being loaded: nothing to write through
  bool running_ = false;
  bool stopRequested_ = false;
  bool pressedWhileRunning_ = false;  // the button went down while it said Stop
  int sortColumn_ = -1;
  QElapsedTimer sinceEvents_;
  QElapsedTimer sinceFill_;
  bool listDirty_ = false;
  std::vector<QWidget*> disabled_;
  std::vector<QAction*> disabledActions_;
  std::unique_ptr<QPrinter> printer_;
  std::size_t maxWorkbookBytes_ = kMaxOptWorkbookBytes;
};

}  // namespace jyx
