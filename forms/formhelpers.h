#pragma once
/// @file formhelpers.h
/// @brief Small builders shared by the dialog forms.

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QToolButton>

#include "document/inputranges.h"
#include "platform/numericfield.h"

namespace jyx::Ui {

/// Largest value of a 32-bit float field.
inline constexpr double kFloatFieldMax = 3.4e38;

/// @brief A numeric field with an object name and a mask; floating-point fields
/// accept 0 .. 3.4e38 unless told otherwise, integer fields any 32-bit value.
inline NumericField* MakeField(QWidget* parent, const char* name, int before, int after) {
  auto* f = new NumericField(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setMask(before, after);
  if (after == 0)
    f->setRange(-2147483648.0, 2147483647.0);
  else
    f->setRange(0, kFloatFieldMax);
  return f;
}

/// @brief Gives a field the range of a real installation from the one table of ranges,
/// in both unit systems. The field validates softly: a value from a project file
/// outside the range is kept and marked; a typed one is refused, naming the range.
inline void SetInputRange(NumericField* f, InputField which) {
  const InputRange& r = RangeOf(which);
  f->setRanges(r.siMin, r.siMax, r.engMin, r.engMax);
  f->setSoftValidation(true);
}

/// @brief The caption of a field: a label that names it (also in its messages).
inline QLabel* MakeCaption(QWidget* parent, const QString& text, QWidget* field) {
  auto* l = new QLabel(text, parent);
  l->setBuddy(field);
  return l;
}

inline QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

/// @brief The small button beside a field that opens a property list; its tooltip says
/// which list it opens.
inline QToolButton* MakePickButton(QWidget* parent, const char* name, const QString& opens) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(QStringLiteral("?"));
  b->setToolTip(opens);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

/// @brief Makes w a tool window of its parent: the window manager keeps it in front of
/// the parent's window (transient for it) without covering other programs, modal
/// dialogs or message boxes, as a global stay-on-top flag would.
inline void KeepInFrontOfParent(QWidget* w) {
  w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
}

/// @brief Widens a window so that its caption is not cut in the title bar (the
/// caption in the title font, which is about the bold application font, plus room for
/// the window buttons and the icon).
inline void FitCaption(QWidget* window) {
  QFont font = QApplication::font();
  font.setBold(true);
  const int need = QFontMetrics(font).horizontalAdvance(window->windowTitle()) + 140;
  if (window->minimumWidth() < need) window->setMinimumWidth(need);
  if (window->width() < need) window->resize(need, window->height());
}

/// @brief Gives w a text colour and a background of its own, both fixed, so that its
/// text stays legible under every theme (a fixed text colour on the theme's background
/// is not).
inline void SetFixedColours(QWidget* w, const QColor& text, const QColor& background) {
  QPalette p = w->palette();
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(role, text);
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
    p.setColor(role, background);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

/// @brief Gives w the colours of the theme again (after SetFixedColours).
inline void UseThemeColours(QWidget* w) {
  w->setPalette(QPalette());
  w->setAutoFillBackground(false);
}

/// The text colour of errors and warnings, on white.
inline QColor WarningTextColour() { return QColor(0xb0, 0x00, 0x00); }

}  // namespace jyx::Ui
