/*
 * Runs the update check in a separate top-level window and shows the result in Memo1.
 * CheckForUpdate disables the button, sets a busy override cursor and starts the UpdateFetcher.
 * answer(), connected to the fetcher's finished signal, undoes both, shows either an error box or
 * the interpreted text, and emits checkFinished. The start-up check box stays hidden until
 * setStartupQuestion binds it, and showEvent refreshes it from the getter.
 */
#include "toolwindows/updatewindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "forms/toolwindowforms.h"
#include "platform/messageservice.h"
#include "platform/shellopen.h"
#include "toolwindows/placement.h"
#include "toolwindows/updatecheck.h"

namespace jyx {

UpdateWindow::UpdateWindow(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window),
      services_(services),
      ui_(std::make_unique<Ui::UpdateForm>()),
      fetcher_(new UpdateFetcher(this)),
      url_(UpdateUrl()) {
  ui_->setupUi(this);
  ui_->LinkLabel->setText(QStringLiteral("<a href=\"%1\">Version update info</a>")
                              .arg(QString::fromLatin1(kVersionInfoPage)));
  connect(ui_->LinkLabel, &QLabel::linkActivated, this,
          [this](const QString& u) { services_.opener.open(u.toStdString()); });
  connect(ui_->BtnCheck, &QPushButton::clicked, this, &UpdateWindow::CheckForUpdate);
  connect(fetcher_, &UpdateFetcher::finished, this, &UpdateWindow::answer);
  ui_->AskAtStart->setVisible(false);  // until bound to its setting
  connect(ui_->AskAtStart, &QCheckBox::toggled, this, [this](bool on) {
    // The setter may be unset, so each call is guarded.
    if (setPromptEnabled_) setPromptEnabled_(on);
  });
}

void UpdateWindow::setStartupQuestion(std::function<bool()> enabled,
                                      std::function<void(bool)> setEnabled) {
  promptEnabled_ = std::move(enabled);
  setPromptEnabled_ = std::move(setEnabled);
  ui_->AskAtStart->setVisible(static_cast<bool>(promptEnabled_));
}

void UpdateWindow::showEvent(QShowEvent* e) {
  if (promptEnabled_) {
    // Blocking toggled keeps this refresh from writing the same value back through the setter.
    QSignalBlocker block(ui_->AskAtStart);
    ui_->AskAtStart->setChecked(promptEnabled_());
  }
  QWidget::showEvent(e);
}

UpdateWindow::~UpdateWindow() {
  // Override cursors stack, so one left from an unfinished check is removed when the window is
  // destroyed.
  if (cursorSet_) QApplication::restoreOverrideCursor();
}

bool UpdateWindow::checking() const { return fetcher_->running(); }

void UpdateWindow::showWindow() { ShowCentredOnce(this, placed_); }

void UpdateWindow::setTimeout(int ms) { fetcher_->setTimeout(ms); }

void UpdateWindow::CheckForUpdate() {
  if (fetcher_->running()) return;
  ui_->BtnCheck->setEnabled(false);
  // cursorSet_ pairs each setOverrideCursor with exactly one restore.
  if (!cursorSet_) {
    QApplication::setOverrideCursor(Qt::BusyCursor);  // the program stays usable meanwhile
    cursorSet_ = true;
  }
  ui_->Memo1->clear();
  ui_->Memo1->appendPlainText(QString());
  ui_->Memo1->appendPlainText(QStringLiteral(" - Connecting to ") + url_.host() +
                              QStringLiteral("..."));
  fetcher_->start(url_);
}

void UpdateWindow::answer(const QByteArray& body, const QString& error) {
  if (cursorSet_) {
    QApplication::restoreOverrideCursor();
    cursorSet_ = false;
  }
  ui_->BtnCheck->setEnabled(true);
  if (!error.isEmpty()) {
    ui_->Memo1->clear();
    // The "Connecting" lines are cleared so they are not left behind the error box.
    services_.messages.messageBox(MsgKind::Plain, MsgButtons::Ok, error.toStdString());
  } else {
    const UpdateAnswer a = InterpretVersionText(DecodeVersionText(body));
    ui_->Memo1->setPlainText(a.memo.join(QLatin1Char('\n')));
    // A newer version brings up the window even when the check ran while it was hidden.
    if (a.newer && !isVisible()) showWindow();
  }
  emit checkFinished();
}

}  // namespace jyx
