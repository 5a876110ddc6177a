#include "runwindows/solvewindow.h"

#include <QTime>
#include <QTimer>
#include <algorithm>

#include "engine/format.h"
#include "engine/rundriver.h"
#include "forms/formhelpers.h"
#include "forms/runwindowforms.h"

namespace jyx {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString TimeOfDayText() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }
double SecondsOfDay() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

/// The run's message boxes, passed on, with the time they stood open summed: the time the
/// user takes over a question is not computing time.
class TimedMessages final : public MessageUi {
 public:
  TimedMessages(MessageUi& inner, const std::function<double()>& clock)
      : inner_(inner), clock_(clock) {}
  MsgAnswer messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                       const std::string& caption) override {
    const Open open(*this);
    return inner_.messageBox(kind, buttons, text, caption);
  }
  double waited() const { return waited_; }

 private:
  struct Open {
    explicit Open(TimedMessages& m) : m_(m) { StopWatchStartAt(watch_, m_.clock_()); }
    ~Open() { m_.waited_ += StopWatchElapsedAt(watch_, m_.clock_()); }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;
    TimedMessages& m_;
    TStopWatch watch_;
  };
  MessageUi& inner_;
  const std::function<double()>& clock_;
  double waited_ = 0;
};
}  // namespace

SolveWindow::SolveWindow(SolveWindowLinks links, QWidget* parent)
    : QDialog(parent), links_(links), ui_(std::make_unique<Ui::SolveForm>()), clock_(SecondsOfDay) {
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
  StopWatchStartAt(watch, clock_());
  QString timeBar = Q(links_.text.In(InText::AnalysisStarted)) + QLatin1Char(' ') + TimeOfDayText();
  emit timeBarChanged(timeBar);

  ui_->Timer1->stop();
  ui_->Button1->setText(Q(links_.text.Menu(MenuText::Cancel)));
  running_ = true;
  stopPressed_ = false;
  links_.solving = true;
  // The job's questions go through the timed boxes; the caller's set is back afterwards.
  EngineUi* const callerUi = links_.ui;
  TimedMessages messages(callerUi->messages(), clock_);
  EngineUi timedUi = callerUi->withMessages(messages);
  struct UiBack {
    EngineUi*& slot;
    EngineUi* was;
    ~UiBack() { slot = was; }
  } back{links_.ui, callerUi};
  links_.ui = &timedUi;
  outcome_ = job_ ? job_() : RunOutcome{};
  running_ = false;
  links_.solving = false;
  if (isVisible()) ui_->Timer1->start();

  // The computing time: what the questions of the run waited for the user is left out.
  const double elapsed = std::max(StopWatchElapsedAt(watch, clock_()) - messages.waited(), 0.0001);
  timeBar += QStringLiteral(", ") + Q(links_.text.In(InText::Stopped)) + QLatin1Char(' ') +
             TimeOfDayText() + QStringLiteral("  ") + Q(links_.text.In(InText::TimeLabel)) +
             QLatin1Char(' ') +
             Q(WithDecimalSeparator(DurationToText(elapsed), links_.numbers.DecimalSeparator));
  emit timeBarChanged(timeBar);
}

void SolveWindow::pressStop() {
  stopPressed_ = true;
  links_.solving = false;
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
