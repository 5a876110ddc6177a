#pragma once
/// @file mainwindow.h
/// @brief The main window: the menus of every command, the project commands (New,
/// Open, Save, Save As, recent files) with the save prompt, the first-show and
/// first-activation sequences, the close sequence and the status panel.

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/appui.h"
#include "app/shellhooks.h"
#include "engine/engineui.h"
#include "platform/services.h"

class QAction;
class QLabel;

namespace jyx {

struct DocumentState;
namespace Ui {
struct MainWindowForm;
}
class RecentFileList;
class TraceWindow;

/// The name of a project that was never saved.
inline constexpr const char* kUntitledProject = "UNTITLED.DAT";

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  /// @brief Creates the window: loads the g-function database, selects the current
  /// configuration, fills the text tables with their English defaults and installs the
  /// window's engine UI into s (the previous one comes back when the window goes).
  /// @param services the message boxes, file dialogs and desktop opener of the program's
  /// windows; they outlive the window
  MainWindow(DocumentState& s, const Services& services, ShellHooks hooks = DefaultShellHooks(),
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // Project commands ---------------------------------------------------------------
  /// @brief The save prompt. @return true when the current project may be left
  bool AskSaveBeforeClose();
  void New1Click();
  void Open1Click();
  /// @brief Save: a named project is written to its file; an untitled one asks for a
  /// file name like Save As. @return true when written
  bool Save1Click();
  /// @brief Save As: asks for a file name and writes the project there; the file
  /// becomes the current project. @return true when written
  bool SaveAs1Click();
  /// @brief Opens a project file (a recent entry or the file chosen with Open).
  void OpenRecentFile(const std::string& path);

  // Housekeeping for other windows --------------------------------------------------
  void SetTitle();
  void UpdateFileName(const std::string& fname);
  void CloseWindows();
  void SetTopWindows();

  /// @brief Replaces the stub of a menu command by its routine. An input command that
  /// clears the project-saved flag clears it before the routine runs.
  void setCommand(const QString& actionName, std::function<void()> fn);
  /// What a window does on a change of the whole project. Every part may be left empty.
  struct ProjectReactions {
    /// Closed when the project is left (New, Open): output, charts, studies.
    bool closes = false;
    /// Its own reset for a new or opened project, after the windows closed.
    std::function<void()> reset = {};
    /// Shows the project again from its form, with the captions (units, currency, texts)
    /// in force: after New, an Open that read the file, the unit switch, a change of
    /// language and the load calculator's "Use values".
    std::function<void()> show = {};
    /// Asked after the project's save prompt when the project or the program is left (an
    /// unsaved drawing); false keeps the project and the program open.
    std::function<bool()> confirmLeave = {};
    /// The project's file name changed (New, Open, Save As).
    std::function<void()> named = {};
  };
  /// @brief Registers window w once with what it does on a change of the whole project;
  /// the reactions run in the order of registration. w outlives the main window's use of it.
  void addProjectWindow(QWidget* w, ProjectReactions reactions);
  /// @brief Every window left open shows the project as its form now holds it, with the
  /// captions (units, currency, texts) in force, and the status bar its last text in the
  /// language in force. Run after each change that rewrites the forms: New, an Open that
  /// read the file, the unit switch, a change of language and the load calculator's "Use
  /// values".
  void showProjectInOpenWindows();
  /// @brief The random draw (0..99) of the update prompt; tests fix it.
  void setRandomDraw(std::function<int()> draw) { randomDraw_ = std::move(draw); }

  /// @brief Puts the unit and digit check marks back in line with the window fields.
  void syncMenuChecks();
  /// @brief The message line of the status panel.
  void setMessage(const QString& text);
  /// @brief The time line of the status panel (start, stop and duration of a run).
  void setTimeBar(const QString& text);

  QAction* action(const QString& name) const;
  RecentFileList* recentFiles() const { return recent_; }
  TraceWindow* traceWindow() const { return trace_.get(); }
  AppUi& appUi() { return appUi_; }
  const Services& services() const { return services_; }
  DocumentState& state() { return s_; }
  bool firstActivationDone() const { return activated_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  /// @brief The save prompt, then the leave checks. @return true when nothing was cancelled
  bool confirmLeavingProject();
  /// @brief Writes the message line from text and keeps text, so that a change of language
  /// writes the line again in the language then in force.
  void showMessage(std::function<QString()> text);
  void FormCreate();
  void FormShow();
  void FirstActivation();
  void FormClose();
  void connectCommands();
  void runCommand(const QString& name);
  void notAvailable(const QString& name);
  void TimerCheckUpdatesTimer();
  bool writeProjectTo(const std::string& path);
  std::string askSaveFileName();

  DocumentState& s_;
  Services services_;
  ShellHooks hooks_;
  EngineUi* previousUi_ = nullptr;
  AppUi appUi_;
  std::unique_ptr<Ui::MainWindowForm> ui_;
  std::unique_ptr<TraceWindow> trace_;
  RecentFileList* recent_ = nullptr;
  std::map<QString, std::function<void()>> commands_;
  struct ProjectWindow {
    QWidget* window;
    ProjectReactions reactions;
  };
  std::vector<ProjectWindow> projectWindows_;
  std::function<int()> randomDraw_;
  std::function<QString()> message_;  // the message line from the texts in force; unset: fixed
  bool activated_ = false;
};

}  // namespace jyx
