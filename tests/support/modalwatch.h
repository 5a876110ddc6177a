#pragma once
// The modal dialog that an action brings up, seen (or one of its buttons clicked) while the
// action waits for it.

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "tests/support/windowinput.h"

namespace jyx::test {

/// Runs act and closes the modal dialog it brings up as soon as that shows; the dialog's
/// class name, or an empty text where none came up.
inline QString ClassOfModalOpenedBy(const std::function<void()>& act) {
  QString shown;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dlg = QApplication::activeModalWidget();
    if (!dlg || !dlg->isVisible()) return;
    poll.stop();
    shown = dlg->metaObject()->className();
    dlg->close();
  });
  poll.start(10);
  act();
  return shown;
}

/// Runs act, and clicks (through its window) the button named button of the modal dialog
/// that act brings up; a dialog without that button is closed. False when no button was
/// clicked.
inline bool ClickInModal(const std::function<void()>& act, const char* button) {
  bool clicked = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dlg = QApplication::activeModalWidget();
    if (!dlg || !dlg->isVisible()) return;
    poll.stop();
    if (auto* b = dlg->findChild<QPushButton*>(QString::fromLatin1(button))) {
      ClickThroughWindow(b);
      clicked = true;
    } else {
      dlg->close();
    }
  });
  poll.start(10);
  act();
  return clicked;
}

}  // namespace jyx::test
