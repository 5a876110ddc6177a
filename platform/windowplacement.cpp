#include "platform/windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace jyx {

namespace {

bool Framed(const QWidget* w) { return w->frameGeometry() != w->geometry(); }

QMargins MarginsOf(const QWidget* w) {
  const QRect outer = w->frameGeometry(), inner = w->geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

/// A window that places itself: menus, tool tips and the like.
bool PlacesItself(const QWidget* w) {
  const Qt::WindowType type = w->windowType();
  return type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop ||
         type == Qt::SplashScreen;
}

}  // namespace

QRect FitFrameInside(QRect frame, const QRect& avail) {
  if (avail.isEmpty() || avail.contains(frame)) return frame;
  frame.setSize(frame.size().boundedTo(avail.size()));
  frame.moveLeft(std::clamp(frame.left(), avail.left(), avail.right() + 1 - frame.width()));
  frame.moveTop(std::clamp(frame.top(), avail.top(), avail.bottom() + 1 - frame.height()));
  return frame;
}

QMargins FrameMarginsOf(const QWidget* w) {
  if (Framed(w)) return MarginsOf(w);
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != w && other->isVisible() && !PlacesItself(other) && !other->isFullScreen() &&
        Framed(other))
      return MarginsOf(other);
  return {};
}

void PlaceInsideAvailableArea(QWidget* w) {
  if (!w || !w->isWindow() || w->isMaximized() || w->isFullScreen()) return;
  const QScreen* screen = w->screen();
  if (!screen) return;
  const QRect avail = screen->availableGeometry();
  const QMargins m = FrameMarginsOf(w);
  QRect frame = w->frameGeometry();
  if (!Framed(w)) {
    // Not framed yet, the window's position is that of its frame where it was moved, or
    // that of its client area where its geometry was set: where either lies inside, it
    // waits for its frame.
    const QRect client = w->geometry();
    frame = QRect(client.topLeft(), client.size().grownBy(m));
    if (avail.contains(frame) || avail.contains(client.marginsAdded(m))) return;
  }
  const QRect place = FitFrameInside(frame, avail);
  if (place == frame) return;
  if (place.size() != frame.size()) w->resize(place.size().shrunkBy(m));
  w->move(place.topLeft());  // a window's position is its frame's
}

WindowPlacer::WindowPlacer() { qApp->installEventFilter(this); }

WindowPlacer::~WindowPlacer() { qApp->removeEventFilter(this); }

bool WindowPlacer::eventFilter(QObject* watched, QEvent* e) {
  const QEvent::Type type = e->type();
  if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize) return false;
  if (!watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  if (!w->isWindow() || PlacesItself(w)) return false;
  std::erase_if(unframed_, [](const QPointer<QWidget>& p) { return p.isNull(); });
  const auto pending = std::find(unframed_.begin(), unframed_.end(), w);
  if (type == QEvent::Show) {
    PlaceInsideAvailableArea(w);
    // A window may still place itself as it is shown, and the window manager frames it
    // later: placed again then, and once the events of the showing are through.
    if (pending == unframed_.end()) unframed_.emplace_back(w);
    QTimer::singleShot(0, w, [this, w] { placeShown(w); });
  } else if (pending != unframed_.end() && w->isVisible()) {
    placeShown(w);
  }
  return false;
}

void WindowPlacer::placeShown(QWidget* w) {
  const auto pending = std::find(unframed_.begin(), unframed_.end(), w);
  if (pending == unframed_.end() || !w->isVisible()) return;
  // Framed: placed with its real frame for the last time; after that it stays where the
  // user puts it.
  if (Framed(w)) unframed_.erase(pending);
  PlaceInsideAvailableArea(w);
}

}  // namespace jyx
