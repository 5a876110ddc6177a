#include "platform/numericfield.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/format.h"
#include "platform/messageservice.h"
#include "platform/services.h"

namespace jyx {

namespace {

enum class Reading { Number, NotANumber, Ambiguous };

/// A whole text as a finite number, period as the decimal point.
bool FromChars(const std::string& s, double& out) {
  if (s.empty()) return false;
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

/// Reads text; Ambiguous when the separator that is not the user's stands where a
/// thousands separator would (1,000 in English settings): value then holds the decimal
/// reading and thousands the other one.
Reading ReadText(const QString& text, double& value, double& thousands) {
  QString t = text.trimmed();
  if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
  const QChar own = NumericField::decimalSeparator();
  const QChar other = own == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
  const qsizetype nOwn = t.count(own), nOther = t.count(other);
  if (nOther > 0 && nOwn > 0) return Reading::NotANumber;  // thousands and decimals
  if (nOther > 1 || nOwn > 1) return Reading::NotANumber;
  const QChar sep = nOther == 1 ? other : own;
  if (nOther == 1) {
    static const QRegularExpression grouped(QStringLiteral("^-?[1-9]\\d{0,2}[.,]\\d{3}$"));
    if (grouped.match(t).hasMatch()) {
      QString whole = t;
      whole.remove(sep);
      QString decimal = t;
      decimal.replace(sep, QLatin1Char('.'));
      if (FromChars(decimal.toStdString(), value) && FromChars(whole.toStdString(), thousands))
        return Reading::Ambiguous;
      return Reading::NotANumber;
    }
  }
  t.replace(sep, QLatin1Char('.'));
  return FromChars(t.toStdString(), value) ? Reading::Number : Reading::NotANumber;
}

/// A number in a range message (a limit, or the value refused): plain decimal notation,
/// the user's separator.
QString Limit(double v) {
  return QString::fromStdString(
      WithDecimalSeparator(PlainNumber(v), NumericField::decimalSeparator().toLatin1()));
}

}  // namespace

NumericField::NumericField(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  showValue();
  connect(this, &QLineEdit::textEdited, this, &NumericField::onTextEdited);
  connect(this, &QLineEdit::editingFinished, this, [this] { commit(); });
}

void NumericField::setMask(int before, int after) {
  before_ = before < 1 ? 1 : before;
  after_ = after < 0 ? 0 : after;
  showValue();
}

void NumericField::setRanges(double siMin, double siMax, double engMin, double engMax) {
  siMin_ = siMin;
  siMax_ = siMax;
  engMin_ = engMin;
  engMax_ = engMax;
  updateMark();
}

void NumericField::setEnglish(bool english) {
  english_ = english;
  updateMark();
}

double NumericField::minimum() const { return english_ ? engMin_ : siMin_; }
double NumericField::maximum() const { return english_ ? engMax_ : siMax_; }

void NumericField::setSoftValidation(bool soft) {
  soft_ = soft;
  updateMark();
}

namespace {

/// A label that names something: not empty and not the "-" of a range or the "x" of a
/// width x height pair standing between two fields of one row.
bool HasText(const QLabel* l) {
  if (!l) return false;
  QString t = l->text();
  t.remove(QLatin1Char('&'));
  t = t.trimmed();
  if (t.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0) return false;
  for (const QChar c : t)
    if (c.isLetterOrNumber()) return true;
  return false;
}

/// The label left of w in the layout that holds it: in the same row of a grid, or the
/// nearest label before it in a row of widgets. Null when there is none.
QLabel* LabelBefore(const QWidget* w, QLayout* layout, bool& found) {
  const int i = layout->indexOf(w);
  if (i >= 0) {
    found = true;
    if (auto* g = qobject_cast<QGridLayout*>(layout)) {
      int row = 0, column = 0, rows = 0, columns = 0;
      g->getItemPosition(i, &row, &column, &rows, &columns);
      for (int c = column - 1; c >= 0; --c)
        if (QLayoutItem* item = g->itemAtPosition(row, c))
          if (auto* l = qobject_cast<QLabel*>(item->widget()); HasText(l)) return l;
      return nullptr;
    }
    for (int k = i - 1; k >= 0; --k)
      if (auto* l = qobject_cast<QLabel*>(layout->itemAt(k)->widget()); HasText(l)) return l;
    return nullptr;
  }
  for (int k = 0; k < layout->count() && !found; ++k)
    if (QLayout* inner = layout->itemAt(k)->layout())
      if (QLabel* l = LabelBefore(w, inner, found)) return l;
  return nullptr;
}

QString Caption(QString t) {
  t.remove(QLatin1Char('&'));
  t = t.trimmed();
  while (t.endsWith(QLatin1Char(':'))) t = t.chopped(1).trimmed();
  return t;
}

}  // namespace

QString NumericField::fieldName() const {
  if (!fieldName_.isEmpty()) return fieldName_;
  // The label whose buddy the field is, else the label before it in its row.
  const QList<QLabel*> labels = window()->findChildren<QLabel*>();
  QLabel* caption = nullptr;
  for (QLabel* l : labels)
    if (l->buddy() == this) caption = l;
  if (!caption && parentWidget() && parentWidget()->layout()) {
    bool found = false;
    caption = LabelBefore(this, parentWidget()->layout(), found);
  }
  if (!caption) return objectName();
  const QString name = Caption(caption->text());
  // Where the window has another label of that text, the group tells them apart.
  int same = 0;
  for (QLabel* o : labels) same += Caption(o->text()) == name ? 1 : 0;
  if (same > 1)
    for (QWidget* p = parentWidget(); p && p != window(); p = p->parentWidget())
      if (auto* box = qobject_cast<QGroupBox*>(p); box && !Caption(box->title()).isEmpty())
        return name + QStringLiteral(" (") + Caption(box->title()) + QStringLiteral(")");
  return name;
}

int NumericField::intValue() const {
  const double r = std::nearbyint(value_);
  if (!(r > -2147483648.0)) return -2147483647 - 1;
  if (!(r < 2147483647.0)) return 2147483647;
  return static_cast<int>(r);
}

bool NumericField::inRange(double v) const { return v >= minimum() && v <= maximum(); }

bool NumericField::setValue(double v) {
  if (!std::isfinite(v)) return false;
  if (!soft_ && !inRange(v)) return false;
  const bool changed = v != value_;
  value_ = v;
  showValue();
  updateMark();
  if (changed) emit valueChanged(value_);
  return true;
}

QChar NumericField::decimalSeparator() {
  const QString point = QLocale().decimalPoint();
  // A separator that could be taken for a digit or a sign falls back to the period.
  if (point.size() != 1 || point[0].isDigit() || point[0] == QLatin1Char('-') ||
      point[0] == QLatin1Char('+'))
    return QLatin1Char('.');
  return point[0];
}

std::string NumericField::general(double x, bool trim) {
  return WithDecimalSeparator(FormatNumber(x, trim), decimalSeparator().toLatin1());
}

QString NumericField::format(double v, int decimals) {
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) r = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, r.ptr);
  if (s == "-0" || (s.rfind("-0.", 0) == 0 && s.find_first_not_of("0.", 1) == std::string::npos))
    s.erase(0, 1);  // no minus sign in front of a zero
  QString text = QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
  text.replace(QLatin1Char('.'), decimalSeparator());
  return text;
}

namespace {

template <class T>
QString Shortest(T v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  QString text = QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf));
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  text.replace(QLatin1Char('.'), NumericField::decimalSeparator());
  return text;
}

}  // namespace

QString NumericField::shortest(double v) { return Shortest(v); }
QString NumericField::shortest(float v) { return Shortest(v); }

bool NumericField::parse(const QString& text, double& out) {
  double v = 0, alt = 0;
  if (ReadText(text, v, alt) != Reading::Number) return false;
  out = v;
  return true;
}

TypedNumber NumericField::read(const QString& text, double min, double max, int decimals) {
  TypedNumber r;
  const QString shown = text.trimmed();
  double v = 0, alt = 0;
  switch (ReadText(text, v, alt)) {
    case Reading::NotANumber:
      r.problem =
          shown.isEmpty()
              ? QStringLiteral("needs a number.")
              : QStringLiteral("cannot take \"%1\": it is not a number (no thousands separators).")
                    .arg(shown);
      return r;
    case Reading::Ambiguous:
      r.problem = QStringLiteral(
                      "cannot take \"%1\": it can be read as %2 or as %3; write it without a "
                      "thousands separator.")
                      .arg(shown, shortest(v), shortest(alt));
      return r;
    case Reading::Number:
      break;
  }
  if (!(v >= min && v <= max)) {
    constexpr double kOpen = 3.4e38;
    QString range;
    if (max >= kOpen)
      range = QStringLiteral("must be at least %1").arg(Limit(min));
    else if (min <= -kOpen)
      range = QStringLiteral("must be at most %1").arg(Limit(max));
    else
      range = QStringLiteral("must lie between %1 and %2").arg(Limit(min), Limit(max));
    r.problem = range + QStringLiteral(": %1 is not taken.").arg(Limit(v));
    return r;
  }
  if (decimals >= 0) {
    double shownValue = 0;
    if (!parse(format(v, decimals), shownValue) || shownValue != v) {
      r.problem = decimals == 0
                      ? QStringLiteral("takes whole numbers only: %1 is not taken.").arg(shown)
                      : QStringLiteral("takes at most %1 decimals: %2 is not taken.")
                            .arg(decimals)
                            .arg(shown);
      return r;
    }
  }
  r.ok = true;
  r.value = v;
  return r;
}

void NumericField::refuse(const QWidget* w, const QString& name, const QString& problem,
                          const QString& kept) {
  MessageUi* messages = ProvidedMessages(w);
  if (!messages) return;
  messages->messageBox(
      MsgKind::Information, MsgButtons::Ok,
      (name + QLatin1Char(' ') + problem + QStringLiteral("\nIt keeps %1.").arg(kept))
          .toStdString());
}

void NumericField::showValue() {
  edited_ = false;
  const QSignalBlocker block(this);
  setText(hasSpecial_ && value_ == specialValue_ ? specialText_ : formatted(value_));
}

void NumericField::setSpecialValueText(double v, const QString& text) {
  hasSpecial_ = !text.isEmpty();
  specialValue_ = v;
  specialText_ = text;
  if (!edited_) showValue();
}

void NumericField::onTextEdited(const QString& text) {
  if (!edited_) valueBeforeEdit_ = value_;
  edited_ = true;
  const TypedNumber r = read(text, minimum(), maximum(), after_);
  if (!r.ok || r.value == value_) return;
  value_ = r.value;
  updateMark();
  emit valueChanged(value_);
}

bool NumericField::commit() {
  if (!edited_) return true;
  const TypedNumber r = read(text(), minimum(), maximum(), after_);
  // A refused text gives way to the value the field held before the typing began.
  const double v = r.ok ? r.value : valueBeforeEdit_;
  const bool changed = v != value_;
  value_ = v;
  showValue();  // before the message: its box takes the focus and ends the edit again
  updateMark();
  if (changed) emit valueChanged(value_);
  if (!r.ok) refuse(this, fieldName(), r.problem, text());
  return r.ok;
}

void NumericField::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  commit();
}

void NumericField::keyPressEvent(QKeyEvent* e) {
  // Enter with a text that is refused: the dialog's default button does not act on it.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !commit()) {
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void NumericField::updateMark() {
  const bool out = soft_ && !inRange(value_);
  if (out == outOfRange_) return;
  outOfRange_ = out;
  // Both colours fixed: the theme's text may be light.
  setStyleSheet(out ? QStringLiteral("background-color: #ffc8c8; color: black;") : QString());
}

}  // namespace jyx
