#pragma once
/// @file solvewindow.h
/// @brief The solve window: shown modally by the solve commands, it runs the calculation
/// as soon as it is shown, offers Stop while the run yields, and closes itself shortly
/// after the run.

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "engine/engineui.h"
#include "engine/format.h"
#include "engine/rundriver.h"
#include "engine/texttables.h"

namespace jyx {

namespace Ui {
struct SolveForm;
}

/// @brief What the solve window reads and writes of the program: the texts and number
/// settings of its labels, the slot of the windows a run talks to (a run's questions go
/// through the window's timed boxes while it runs) and the program's "a run is going on".
struct SolveWindowLinks {
  const TTextTables& text;
  const TNumberSettings& numbers;
  EngineUi*& ui;
  bool& solving;
};

class SolveWindow : public QDialog {
  Q_OBJECT
 public:
  explicit SolveWindow(SolveWindowLinks links, QWidget* parent = nullptr);
  ~SolveWindow() override;

  Ui::SolveForm& form() { return *ui_; }

  /// @brief The phase label ("Solving year:", "Solving BH length:", ...).
  void setPhase(const std::string& text);
  /// @brief The progress label.
  void setProgress(const std::string& text);
  /// @brief The window caption (the run's title).
  void setRunCaption(const std::string& text);
  /// @brief How long the window stays after the run, in ms (1 s unless told).
  void setCloseDelay(int ms);

  /// @brief The clock of the run's stopwatch, in seconds of the day (the time of day
  /// unless told).
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  /// @brief What the window runs once it is shown (the solve commands' call of Go).
  void setJob(std::function<RunOutcome()> job) { job_ = std::move(job); }
  /// @brief The run itself: stopwatch, the job and the start/stop line of the status bar.
  void run();
  /// @brief How the last run ended.
  const RunOutcome& outcome() const { return outcome_; }
  /// @brief The Stop button: the run ends at its next cancel test and the window closes.
  void stop();
  /// @brief Whether Stop was pressed during the run in progress.
  bool stopPressed() const { return stopPressed_; }

 signals:
  /// The main window's time line: start time, then stop time and duration.
  void timeBarChanged(const QString& text);

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void pressStop();

  SolveWindowLinks links_;
  std::unique_ptr<Ui::SolveForm> ui_;
  bool pending_ = false;  // a run is due after the showing
  bool running_ = false;  // inside the run
  bool stopPressed_ = false;
  std::function<RunOutcome()> job_;
  std::function<double()> clock_;
  RunOutcome outcome_;
};

}  // namespace jyx
