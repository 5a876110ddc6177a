#pragma once
// Input sent through the window system, as a user's mouse and keys arrive: the QTest
// functions that take a QWindow apply modality, so a window that a modal dialog blocks
// gets nothing.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace jyx::test {

/// Clicks w (at pos, its centre by default) through its top-level window.
inline void ClickThroughWindow(QWidget* w, QPoint pos = QPoint(-1, -1)) {
  if (pos == QPoint(-1, -1)) pos = w->rect().center();
  QWidget* top = w->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, pos));
}

/// Double-clicks w at pos through its top-level window.
inline void DoubleClickThroughWindow(QWidget* w, QPoint pos) {
  QWidget* top = w->window();
  QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, pos));
}

/// Types text into the field f through its window, as a user does: a click into the field,
/// all its text selected, the keys, then Tab to the next field.
inline void TypeThroughWindow(QLineEdit* f, const QString& text) {
  ASSERT_NE(f, nullptr);
  ClickThroughWindow(f);
  QWindow* w = f->window()->windowHandle();
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  for (const QChar c : text) QTest::keyClick(w, c.toLatin1());
  QTest::keyClick(w, Qt::Key_Tab);
}

/// Presses a key in the window of w; it reaches that window's focus widget.
inline void KeyThroughWindow(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
  QTest::keyClick(w->window()->windowHandle(), key, mods);
}

}  // namespace jyx::test
