#pragma once
// The modal dialog that an action brings up, seen while the action waits for it.

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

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

}  // namespace jyx::test
