/*
 * Shows a run's design report as editable text in a main window and exports it. Text arrives
 * through loadFile (a file the user picks) or loadReport (a run's report together with its
 * KeptRun); both read the whole file and hand the bytes to showBytes. run_, runReportPath_,
 * runReportBytes_ and fileOpened_ together decide whether exportSpreadsheet may write the CSV and
 * workbook of a run. showRunFailure, showRunCancelled and showNoRun replace the text after runs
 * that wrote no report. Temp.txt in the work folder is the scratch file through which both the
 * text-editor hand-over and printing get the text.
 */
#include "runwindows/outputwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "charts/chartwindow.h"
#include "charts/textprint.h"
#include "engine/atomicfile.h"
#include "engine/engineui.h"
#include "engine/filereader.h"
#include "engine/keptrun.h"
#include "engine/runcontext.h"
#include "engine/textreader.h"
#include "engine/textutil.h"
#include "forms/runwindowforms.h"
#include "platform/filedialogs.h"
#include "platform/shellopen.h"
#include "runwindows/xlsxreport.h"
#include "studies/designreport.h"
#include "studies/reportfile.h"

namespace jyx {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool ReadWhole(const std::string& path, std::string& out) {
  // ReadFileBytes signals success with a value that tests false, so ReadWhole returns true only
  // when the file was read, with kMaxTextFileBytes passed as its limit.
  return !ReadFileBytes(path, kMaxTextFileBytes, out);
}

}  // namespace

OutputWindow::OutputWindow(OutputWindowContext context, MessageUi& boxes, const Services& services,
                           ChartContext& charts, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      boxes_(boxes),
      services_(services),
      charts_(charts),
      ui_(std::make_unique<Ui::OutPutForm>()) {
  ui_->setupUi(this);
  // Pins the left edge at x = 1 and keeps the current y; showEvent sets the full geometry on the
  // first show.
  move(1, y());
  Ui::OutPutForm& f = *ui_;

  connect(f.Open2, &QAction::triggered, this, [this] {
    const QString name = askOpenFile();
    if (name.isEmpty()) return;
    if (loadFile(name))  // a file of no run: nothing of a run to export
      setCaptionFor(QFileInfo(name).fileName().toStdString());
    else
      boxes_.inform(name.toStdString() + " could not be read.");
  });
  connect(f.SaveAs2, &QAction::triggered, this, [this] {
    const QString name = askSaveFile(fileName_);
    if (name.isEmpty()) return;
    // On a write error neither fileName_ nor the caption changes, so the next Save As still starts
    // from the last name that worked.
    const std::string error =
        WriteFileAtomic(name.toStdString(), ui_->Editor1->toPlainText().toStdString());
    if (!error.empty()) {
      boxes_.inform(name.toStdString() + " could not be written (" + error + ").");
      return;
    }
    fileName_ = name;
    setCaptionFor(QFileInfo(name).fileName().toStdString());
  });
  connect(f.Exporttoxlsfileandopenit1, &QAction::triggered, this, [this] { exportSpreadsheet(); });
  connect(f.Copytoclipboard1, &QAction::triggered, this, [this] { copyToClipboard(); });
  connect(f.ExporttoNotepad1, &QAction::triggered, this, [this] { exportToTextEditor(); });
  connect(f.Print1, &QAction::triggered, this, [this] { printText(); });
  connect(f.Exit1, &QAction::triggered, this, &QWidget::close);
  connect(f.EditMode, &QAction::triggered, this, [this] { setEditMode(true); });
  connect(f.Readonlymode, &QAction::triggered, this, [this] { setEditMode(false); });
  connect(f.Font1, &QAction::triggered, this, [this] {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, ui_->Editor1->font(), this);
    if (ok) ui_->Editor1->setFont(font);
  });
}

OutputWindow::~OutputWindow() = default;

QString OutputWindow::askOpenFile() {
  FileDialogSpec spec;
  spec.title = "Open JYX output file";
  spec.filter = "JYX output file (*.OUT *.out);;*.* (*)";
  return Q(services_.files.openFile(this, spec));
}

QString OutputWindow::askSaveFile(const QString& preset) {
  FileDialogSpec spec;
  spec.title = "JYX output file";
  spec.filter = "JYX output file (*.out)";
  spec.defaultSuffix = "out";
  spec.directory = preset.toStdString();
  return Q(services_.files.saveFile(this, spec));
}

QString OutputWindow::menuText(MenuText n) const { return Q(context_.text.Menu(n)); }

void OutputWindow::setCaptionFor(const std::string& fileName) {
  setWindowTitle(menuText(MenuText::DesignDataFromLastRun) + QStringLiteral(" (") +
                 Q(UpperFileName(fileName)) + QLatin1Char(')'));
}

void OutputWindow::showEvent(QShowEvent* e) {
  // Every show resets the caption to this project's report name, even when an opened file had set
  // another one.
  setCaptionFor(ReportName(context_.paths.ProjectFileName, ".OUT"));
  // placed_ is set before placing, so the window is placed only on its first show and later shows
  // keep wherever the user moved it.
  if (!placed_) {
    placed_ = true;
    // Just below the main window's title and menu bars (the menus stay reachable), down
    // to its client area's bottom.
    if (const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
      const QRect client = main->geometry();
      int top = client.top();
      if (const auto* mw = qobject_cast<const QMainWindow*>(main); mw && mw->menuBar())
        top = mw->menuBar()->mapToGlobal(QPoint(0, mw->menuBar()->height())).y();
      // Before its first show this window's frame is not known yet: its title bar is
      // taken as high as the main window's, and the client area placed below it.
      const int titleBar = std::max(0, client.top() - main->frameGeometry().top());
      // Example: the main window's client top is 30 and its frame top is 0, so titleBar is 30;
      // with the menu bar's bottom at global y 52, clientTop = 52 + 2 + 30 = 84.
      const int clientTop = top + 2 + titleBar;
      // With client bottom 700, h = 700 - 84 - 5 = 611; a height of 100 or less would be unusable,
      // so the current height is kept instead.
      const int h = client.bottom() - clientTop - 5;
      setGeometry(client.left() + 1, clientTop, width(), h > 100 ? h : height());
    }
  }
  QMainWindow::showEvent(e);
}

void OutputWindow::showBytes(const QString& path, std::string bytes) {
  // Drops a UTF-8 byte-order mark; on a string shorter than three bytes the compare simply reports
  // a mismatch.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  QString text = QString::fromUtf8(bytes);
  // Only CR LF pairs are folded to LF; a lone CR stays in the text.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  ui_->Editor1->setPlainText(text);
  fileName_ = path;
}

bool OutputWindow::loadFile(const QString& path) {
  std::string bytes;
  if (!ReadWhole(path.toStdString(), bytes)) return false;
  // The report of the window's run, as it was written, is still that run's.
  const bool runReport = run_ && !runReportPath_.isEmpty() &&
                         QFileInfo(path).absoluteFilePath() == runReportPath_ &&
                         bytes == runReportBytes_;
  // The comparison above must run before the bytes are moved into showBytes.
  showBytes(path, std::move(bytes));
  // run_ is left in place: reopening the run's own unchanged report re-enables the export, and any
  // other file blocks it through fileOpened_ alone.
  fileOpened_ = !runReport;
  return true;
}

bool OutputWindow::loadReport(const QString& path, std::shared_ptr<const KeptRun> run) {
  std::string bytes;
  if (!ReadWhole(path.toStdString(), bytes)) return false;
  // Stored as an absolute path so loadFile's comparison holds whichever relative path the user
  // later opens it by.
  runReportPath_ = QFileInfo(path).absoluteFilePath();
  // A copy is kept because showBytes takes the bytes by move.
  runReportBytes_ = bytes;
  showBytes(path, std::move(bytes));
  fileOpened_ = false;
  run_ = std::move(run);
  return true;
}

void OutputWindow::showNoRun() {
  // Clears the text, fileName_ and resets the caption first; the run and its report record are
  // dropped afterwards.
  showRunFailure({});
  run_.reset();
  runReportPath_.clear();
  runReportBytes_.clear();
  fileOpened_ = false;
}

void OutputWindow::showRunFailure(const QString& text) {
  ui_->Editor1->setPlainText(text);
  fileName_.clear();
  fileOpened_ = false;
  setCaptionFor(ReportName(context_.paths.ProjectFileName, ".OUT"));
}

void OutputWindow::showRunCancelled(const QString& line) {
  const std::string own =
      JoinPath(context_.paths.WorkDir, ReportName(context_.paths.ProjectFileName, ".OUT"));
  // The line goes above the text only when the file on show is this project's own report in the
  // work folder, compared as absolute paths; otherwise the text is replaced by the line.
  if (fileName_.isEmpty() ||
      QFileInfo(fileName_).absoluteFilePath() != QFileInfo(Q(own)).absoluteFilePath()) {
    showRunFailure(line);
    return;
  }
  QTextCursor top(ui_->Editor1->document());
  top.movePosition(QTextCursor::Start);
  // Inserting at the start with a trailing newline puts the line above the report; fileName_ stays
  // the report's.
  top.insertText(line + QLatin1Char('\n'));
}

void OutputWindow::insertAtCaret(const QString& text) { ui_->Editor1->insertPlainText(text); }

// topLine and scrollToLine read and set the same scroll-bar value, so a value read before the text
// is replaced can be restored afterwards.
int OutputWindow::topLine() const { return ui_->Editor1->verticalScrollBar()->value(); }

int OutputWindow::lineCount() const { return ui_->Editor1->document()->blockCount(); }

void OutputWindow::scrollToLine(int line) { ui_->Editor1->verticalScrollBar()->setValue(line); }

void OutputWindow::copyToClipboard() {
  QApplication::clipboard()->setText(ui_->Editor1->toPlainText());
}

void OutputWindow::setEditMode(bool editable) {
  // Both menu actions are checked explicitly so they always show opposite states, whichever one
  // was triggered.
  ui_->EditMode->setChecked(editable);
  ui_->Readonlymode->setChecked(!editable);
  ui_->Editor1->setReadOnly(!editable);
}

bool OutputWindow::exportSpreadsheet() {
  // The export is the report of the run the window shows, with the design, options and
  // environment it ran on, though a later run (F10) may have become the document's last;
  // after New or Open there is none, and a file opened is no run's.
  if (fileOpened_) {
    boxes_.inform(kOpenedFileNotExportedText);
    return false;
  }
  if (!run_) {
    boxes_.inform(kNothingToExportText);
    return false;
  }
  const KeptRun& run = *run_;
  const std::string folder = context_.paths.WorkDir;
  const std::string csvPath = JoinPath(folder, ReportName(run.paths.ProjectFileName, ".CSV"));
  if (!WriteCsvReport(ReportCaseOf(run, *context_.ui), folder))
    return false;  // the lock message shown

  // The wait cursor covers reading the CSV and writing the workbook, and is restored before any
  // message box comes up.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string xlsxPath = JoinPath(folder, ReportName(run.paths.ProjectFileName, ".XLSX"));
  std::string csv;
  const std::string& separator = run.paths.ListSeparator;  // as the CSV form was written
  // && short-circuits: a CSV that cannot be read back writes no workbook; an empty ListSeparator
  // falls back to ';'.
  const bool written =
      ReadWhole(csvPath, csv) &&
      WriteReportWorkbook(csv, separator.empty() ? ";" : separator, run.numbers.DecimalSeparator,
                          UpperFileName(run.paths.ProjectFileName), xlsxPath);
  QGuiApplication::restoreOverrideCursor();
  // A CSV that cannot be read back and a workbook that cannot be written show the same message.
  if (!written) {
    boxes_.messageBox(MsgKind::Plain, MsgButtons::Ok,
                      context_.text.Menu(MenuText::SpreadsheetNotAvailable));
    return false;
  }
  // Without a program for the workbook the message names both files written.
  return services_.opener.open(xlsxPath, {csvPath, xlsxPath});
}

std::string OutputWindow::writeTempText() {
  // A fixed name in the work folder, overwritten on each export or print; AtomicLinks::Replace
  // replaces a link under that name instead of writing through it.
  const std::string path = JoinPath(context_.paths.WorkDir, "Temp.txt");
  const std::string error =
      WriteFileAtomic(path, ui_->Editor1->toPlainText().toStdString(), AtomicLinks::Replace);
  if (error.empty()) return path;
  boxes_.inform(path + " could not be written (" + error + ").");
  return {};
}

bool OutputWindow::exportToTextEditor() {
  const std::string path = writeTempText();
  if (path.empty()) return false;
  return services_.opener.open(path);
}

bool OutputWindow::printText() {
  const std::string path = writeTempText();
  if (path.empty()) return false;
  PrintTextDialog dlg(services_.messages, services_.files, charts_.printer(), this);
  dlg.documentName = Q(path);
  // Returns true only when the print dialog was accepted.
  return dlg.exec() == QDialog::Accepted;
}

}  // namespace jyx
