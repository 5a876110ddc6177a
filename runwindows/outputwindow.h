#pragma once
/// @file outputwindow.h
/// @brief "Design data from last simulation": the design report of the last run as
/// editable text, with opening and saving report files, the spreadsheet export, copying,
/// the hand-over to the system's text editor, an edit/read-only switch and the font.

#include <QMainWindow>
#include <QString>
#include <memory>
#include <string>

#include "engine/textids.h"
#include "platform/services.h"

namespace jyx {

class EngineUi;
struct KeptRun;
struct TProjectPaths;
struct TTextTables;

class ChartContext;

/// The message of "Export to xls-file" when no run has ended whole since New or Open.
inline const char* const kNothingToExportText =
    "Nothing to export: no simulation of this project has ended yet. Solve first (F9 or F10).";
/// The message of "Export to xls-file" when the text on show is a file opened, not the
/// report of a run.
inline const char* const kOpenedFileNotExportedText =
    "Nothing to export: the text on show was opened from a file, not written by a simulation. "
    "Solve (F9) to export its report.";

namespace Ui {
struct OutPutForm;
}

/// What the output window reads of the project beside the runs it is handed: the menu
/// texts of its captions and messages, the project's file name (the report's name) and the
/// work folder, and the slot of the windows a run talks to (the message of a report file
/// that cannot be written).
struct OutputWindowContext {
  const TTextTables& text;
  const TProjectPaths& paths;
  EngineUi* const& ui;
};

class OutputWindow : public QMainWindow {
  Q_OBJECT
 public:
  /// @param context what the window reads of the project
  /// @param boxes the message boxes of the window
  OutputWindow(OutputWindowContext context, MessageUi& boxes, const Services& services,
               ChartContext& charts, QWidget* parent = nullptr);
  ~OutputWindow() override;

  Ui::OutPutForm& form() { return *ui_; }

  /// @brief Replaces the text by the file's (UTF-8, a byte-order mark skipped): a text of
  /// no run, which the export does not write, unless it is the report of the window's run
  /// as that run wrote it (the same file with the same bytes): the window keeps its run.
  /// @return false (text and run unchanged) when the file cannot be read
  bool loadFile(const QString& path);
  /// @brief Replaces the text by the report file of run (as loadFile); the window's
  /// exports write that run from now on.
  /// @return false (text and run unchanged) when the file cannot be read
  bool loadReport(const QString& path, std::shared_ptr<const KeptRun> run);
  /// @brief After New or Open: no text and no run.
  void showNoRun();
  /// @brief The run whose report the window shows (null: none).
  const std::shared_ptr<const KeptRun>& run() const { return run_; }
  /// @brief After a run that wrote no report: the text says what became of the run (or
  /// is empty), under the caption of the current project; no older report stays shown.
  /// The export still writes the run before, the last that ended whole.
  void showRunFailure(const QString& text);
  /// @brief A cancelled run of this project: the line goes above the report on show when
  /// that is this project's own (the last run's results stay readable); any other text
  /// (another project's report) gives way to the line alone.
  void showRunCancelled(const QString& line);
  /// @brief Inserts text at the caret.
  void insertAtCaret(const QString& text);
  /// @brief The first visible line (0-based) and the number of lines.
  int topLine() const;
  int lineCount() const;
  /// @brief Scrolls so that line is the first visible one.
  void scrollToLine(int line);

  /// @brief The caption for a report file: "Design data from last simulation (NAME)".
  void setCaptionFor(const std::string& fileName);

  /// @brief Writes the CSV report of the run whose report the window shows (with the
  /// design, options and environment it ran on; run()) and a workbook "<PROJECT>.XLSX"
  /// from it into the work folder and opens the workbook in the program associated with
  /// it. Without such a run (after New or Open, or a file opened) it says so and writes
  /// nothing.
  /// @return true when the workbook was written and handed over
  bool exportSpreadsheet();
  /// @brief Saves the text as "Temp.txt" in the work folder and opens it in the
  /// system's text editor. Temp.txt is a scratch file: a link under its name is
  /// replaced, never written through.
  bool exportToTextEditor();
  /// @brief Saves the text as "Temp.txt" in the work folder and prints it through the
  /// "Print" dialog (shown modally).
  bool printText();
  /// @brief Copies the whole text to the clipboard.
  void copyToClipboard();
  /// @brief The edit/read-only switch.
  void setEditMode(bool editable);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QString menuText(MenuText n) const;
  /// The file chosen to open, or to save to (starting at preset), through the window's file
  /// dialogs; empty when cancelled.
  QString askOpenFile();
  QString askSaveFile(const QString& preset);
  /// The text on show into Temp.txt in the work folder: its path, or empty (and the user
  /// told why) when it could not be written.
  std::string writeTempText();

  OutputWindowContext context_;
  MessageUi& boxes_;
  Services services_;
  ChartContext& charts_;
  std::unique_ptr<Ui::OutPutForm> ui_;
  /// Replaces the text by bytes (UTF-8, a byte-order mark skipped) read from path.
  void showBytes(const QString& path, std::string bytes);

  std::shared_ptr<const KeptRun> run_;  // the run whose report is on show
  QString runReportPath_;               // the report file of run_, absolute
  std::string runReportBytes_;          // ... as run_ wrote it
  bool fileOpened_ = false;             // the text is a file opened by the user
  QString fileName_;                    // the file last loaded or saved
  bool placed_ = false;                 // placed below the main window's menu once
};

}  // namespace jyx
