/*
 * Centres tool windows and places them the first time only: ShowCentredOnce centres while placed
 * is false, so a window the user has moved keeps its place on later showings.
 */
#include "toolwindows/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace jyx {

void CentreOnScreen(QWidget* w) {
  QScreen* screen =
      w->parentWidget() ? w->parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The larger of the size hint and the current size, so a window not yet laid out is still
  // centred by its full size.
  const QSize size = w->sizeHint().expandedTo(w->size());
  const QRect r = screen->availableGeometry();
  w->move(r.center() - QPoint(size.width() / 2, size.height() / 2));
}

void ShowCentredOnce(QWidget* w, bool& placed) {
  if (!placed) {
    CentreOnScreen(w);
    placed = true;
  }
  w->show();
  w->raise();
  w->activateWindow();
}

}  // namespace jyx
