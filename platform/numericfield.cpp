#include "platform/numericfield.h"

#include <QLocale>
#include <QRegularExpressionValidator>
#include <charconv>
#include <cmath>
#include <string>

namespace jyx {

NumericField::NumericField(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  updateValidator();
  showValue();
  connect(this, &QLineEdit::textEdited, this, &NumericField::onTextEdited);
  connect(this, &QLineEdit::editingFinished, this, &NumericField::onEditingFinished);
}

void NumericField::setMask(int before, int after) {
  before_ = before < 1 ? 1 : before;
  after_ = after < 0 ? 0 : after;
  updateValidator();
  showValue();
}

void NumericField::setRanges(double siMin, double siMax, double engMin, double engMax) {
  siMin_ = siMin;
  siMax_ = siMax;
  engMin_ = engMin;
  engMax_ = engMax;
  updateValidator();
  updateMark();
}

void NumericField::setEnglish(bool english) {
  english_ = english;
  updateValidator();
  updateMark();
}

double NumericField::minimum() const { return english_ ? engMin_ : siMin_; }
double NumericField::maximum() const { return english_ ? engMax_ : siMax_; }

void NumericField::setSoftValidation(bool soft) {
  soft_ = soft;
  updateMark();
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

bool NumericField::parse(const QString& text, double& out) {
  QString t = text.trimmed();
  const QChar sep = decimalSeparator();
  if (sep != QLatin1Char('.')) {
    if (t.contains(QLatin1Char('.'))) return false;  // only the user's separator
    t.replace(sep, QLatin1Char('.'));
  }
  std::string s = t.toStdString();
  if (!s.empty() && s.front() == '+') s.erase(0, 1);
  if (s.empty()) return false;
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

void NumericField::updateValidator() {
  const QString sign = minimum() < 0 ? QStringLiteral("[-+]?") : QStringLiteral("\\+?");
  QString pattern = sign + QStringLiteral("\\d{0,%1}").arg(before_);
  if (after_ > 0)
    pattern += QStringLiteral("(%1\\d{0,%2})?")
                   .arg(QRegularExpression::escape(QString(decimalSeparator())))
                   .arg(after_);
  setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

void NumericField::showValue() {
  edited_ = false;
  const QSignalBlocker block(this);
  setText(formatted(value_));
}

void NumericField::onTextEdited(const QString& text) {
  if (!edited_) valueBeforeEdit_ = value_;
  edited_ = true;
  double v = 0;
  if (!parse(text, v)) return;
  if (!soft_ && !inRange(v)) return;
  if (v == value_) return;
  value_ = v;
  updateMark();
  emit valueChanged(value_);
}

void NumericField::onEditingFinished() {
  if (!edited_) return;
  // A text that is no number, or a number the range refuses, gives way to the value
  // the field held before the typing began.
  double v = 0;
  if (!(parse(text(), v) && (soft_ || inRange(v)))) v = valueBeforeEdit_;
  if (v != value_) {
    value_ = v;
    emit valueChanged(value_);
  }
  showValue();
  updateMark();
}

void NumericField::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  onEditingFinished();
}

void NumericField::updateMark() {
  const bool out = soft_ && !inRange(value_);
  if (out == outOfRange_) return;
  outOfRange_ = out;
  // Both colours fixed: the theme's text may be light.
  setStyleSheet(out ? QStringLiteral("background-color: #ffc8c8; color: black;") : QString());
}

}  // namespace jyx
