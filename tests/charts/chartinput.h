#pragma once
// What the chart tests share: the menu of a chart window clicked through the window
// system, and a probe of the ticks an axis lays out.

#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QTest>
#include <QValueAxis>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace jyx::test {

/// The window's visible menu bar (a chart set into a dialog hides its own).
inline QMenuBar* VisibleMenuBar(QWidget* top) {
  for (QMenuBar* b : top->findChildren<QMenuBar*>())
    if (b->isVisible()) return b;
  return nullptr;
}

/// The item of that menu bar with the object name, and its menu.
inline QAction* MenuItem(QMenuBar* bar, const char* name, QMenu** menu = nullptr) {
  for (QAction* title : bar->actions())
    if (QMenu* m = title->menu())
      for (QAction* a : m->actions())
        if (a->objectName() == QLatin1String(name)) {
          if (menu) *menu = m;
          return a;
        }
  return nullptr;
}

/// Clicks the menu's title in the bar, then the item in the menu that opens; false when
/// either is not there or the menu does not open.
[[nodiscard]] inline bool ClickMenuItem(QMenuBar* bar, const char* name) {
  QMenu* menu = nullptr;
  QAction* item = MenuItem(bar, name, &menu);
  if (!item) return false;
  QWidget* top = bar->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                    bar->mapTo(top, bar->actionGeometry(menu->menuAction()).center()));
  if (!menu->isVisible() || !QTest::qWaitForWindowExposed(menu)) return false;
  QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(item).center());
  return true;
}

/// The most ticks an axis had at any moment since the probe was set: an axis lays out
/// its ticks after every change of range, step or kind.
class TickProbe {
 public:
  explicit TickProbe(QValueAxis* axis) : axis_(axis) {
    for (auto c : {QObject::connect(axis, &QValueAxis::rangeChanged, [this] { look(); }),
                   QObject::connect(axis, &QValueAxis::tickIntervalChanged, [this] { look(); }),
                   QObject::connect(axis, &QValueAxis::tickTypeChanged, [this] { look(); }),
                   QObject::connect(axis, &QValueAxis::tickAnchorChanged, [this] { look(); })})
      connections_.push_back(c);
  }
  ~TickProbe() {
    for (const auto& c : connections_) QObject::disconnect(c);
  }
  double most() const { return most_; }

 private:
  void look() {
    const bool dynamic = axis_->tickType() == QValueAxis::TicksDynamic;
    const double n = dynamic && axis_->tickInterval() > 0
                         ? (axis_->max() - axis_->min()) / axis_->tickInterval()
                         : axis_->tickCount();
    most_ = std::max(most_, n);
  }
  QValueAxis* axis_;
  double most_ = 0;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace jyx::test
