#include "runwindows/solvewindow.h"

#include <QTime>
#include <QTimer>

#include "engine/format.h"
#include "engine/rundriver.h"
#include "forms/formhelpers.h"
#include "forms/runwindowforms.h"

namespace jyx {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString TimeOfDayText() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }
}  // namespace

SolveWindow::SolveWindow(EngineState& s, QWidget* parent)
    : QDialog(parent), s_(s), ui_(std::make_unique<Ui::SolveForm>()) {
  ui_->setupUi(this);
  // Closed as soon as the run has ended: the report and the charts of the run wait for
  // it, and a second of looking at "finished" is a second the results are not shown.
  ui_->Timer1->setInterval(0);
  connect(ui_->Button1, &QPushButton::clicked, this, &SolveWindow::stop);
  connect(ui_->Timer1, &QTimer::timeout, this, [this] {
    ui_->Timer1->stop();
    if (!running_) accept();
  });
}

SolveWindow::~SolveWindow() = default;

void SolveWindow::setPhase(const std::string& text) { ui_->Year->setText(Q(text)); }
void SolveWindow::setProgress(const std::string& text) { ui_->YearCount->setText(Q(text)); }
void SolveWindow::setRunCaption(const std::string& text) {
  setWindowTitle(Q(text));
  Ui::FitCaption(this);
}
void SolveWindow::setCloseDelay(int ms) { ui_->Timer1->setInterval(ms); }

void SolveWindow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The run starts once the window is on screen, from the modal loop.
  if (!pending_) {
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      if (isVisible()) run();
    });
  }
}

void SolveWindow::run() {
  TStopWatch watch;
  StopWatchStart(watch);
  QString timeBar = Q(s_.text.In(InText::AnalysisStarted)) + QLatin1Char(' ') + TimeOfDayText();
  emit timeBarChanged(timeBar);

  ui_->Timer1->stop();
  ui_->Button1->setText(Q(s_.text.Menu(MenuText::Cancel)));
  running_ = true;
  stopPressed_ = false;
  s_.run.Solving = true;
  outcome_ = job_ ? job_() : RunOutcome{};
  running_ = false;
  s_.run.Solving = false;
  if (isVisible()) ui_->Timer1->start();

  const double elapsed = StopWatchElapsed(watch);
  timeBar += QStringLiteral(", ") + Q(s_.text.In(InText::Stopped)) + QLatin1Char(' ') +
             TimeOfDayText() + QStringLiteral("  ") + Q(s_.text.In(InText::TimeLabel)) +
             QLatin1Char(' ') + Q(DurationToText(elapsed));
  emit timeBarChanged(timeBar);
}

void SolveWindow::pressStop() {
  stopPressed_ = true;
  s_.run.Solving = false;
}

void SolveWindow::stop() {
  // After the run only the window closes: the finished run is not reported as cancelled.
  if (running_) pressStop();
  QDialog::reject();
}

void SolveWindow::reject() {
  // Escape or the window's close button during a run count as Stop.
  if (running_) pressStop();
  QDialog::reject();
}

}  // namespace jyx
