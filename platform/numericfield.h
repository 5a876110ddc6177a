#pragma once
/// @file numericfield.h
/// @brief A numeric entry field with an entry mask and a range, for the input dialogs.

#include <QLineEdit>

namespace jyx {

/// @brief A line edit that holds a number.
///
/// The field keeps the full value it was given; the text shows it with the mask's
/// number of decimals. Typing is limited to the mask (digits before and after the
/// decimal point, a sign where the range allows one); a typed value is taken over as
/// soon as it is a number within the range, and when the field loses focus a text
/// that is not such a number is replaced by the value held before the typing began. A value outside
/// the range is refused, also when it is set from code, unless the field validates softly: then it
/// takes the value and marks itself as out of range.
///
/// Numbers are read and written with the decimal separator of the user's regional
/// settings (a comma in a German locale); files keep their own period. While the user types, every
/// intermediate text that is a number in range is taken over (and announced), as the dialogs follow
/// their fields live.
class NumericField : public QLineEdit {
  Q_OBJECT
 public:
  explicit NumericField(QWidget* parent = nullptr);

  /// @brief The entry mask: at most before digits before and after digits after the
  /// decimal point; after 0 makes an integer field.
  void setMask(int before, int after);
  int digitsBefore() const { return before_; }
  int decimals() const { return after_; }

  /// @brief The range in both unit systems (display units); the one in force is chosen
  /// by setEnglish.
  void setRanges(double siMin, double siMax, double engMin, double engMax);
  /// @brief The same range in both unit systems.
  void setRange(double min, double max) { setRanges(min, max, min, max); }
  /// @brief Chooses the range of the English (true) or the SI unit system.
  void setEnglish(bool english);
  double minimum() const;
  double maximum() const;

  /// @brief Soft validation: out-of-range values are taken and marked, not refused.
  void setSoftValidation(bool soft);
  /// @brief True while the value lies outside the range (only a soft field).
  bool outOfRange() const { return outOfRange_; }

  /// @brief The value the field holds (full precision, not the rounded text).
  double value() const { return value_; }
  /// @brief Rounded to the nearest integer (half to even), for integer fields.
  int intValue() const;

  /// @brief Sets the value and shows it through the mask.
  /// @return false when the value is not finite or outside the range of a field that
  /// does not validate softly; the field then keeps its value.
  bool setValue(double v);

  /// @brief The value as the mask shows it, with the user's decimal separator.
  QString formatted(double v) const { return format(v, after_); }
  /// @brief v with the given number of decimals and the user's decimal separator.
  static QString format(double v, int decimals);
  /// @brief Reads a number written with the user's decimal separator (no thousands
  /// separators, an exponent allowed); false on failure.
  static bool parse(const QString& text, double& out);
  /// @brief The decimal separator of the user's regional settings as the program read
  /// them at start (the default locale): numbers in the windows use it; files do not.
  static QChar decimalSeparator();

 signals:
  /// @brief Emitted whenever the held value changes, by typing or from code.
  void valueChanged(double value);

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  bool inRange(double v) const;
  void updateValidator();
  void showValue();
  void onTextEdited(const QString& text);
  void onEditingFinished();
  void updateMark();

  int before_ = 6;
  int after_ = 2;
  double siMin_ = 0, siMax_ = 3.4e38, engMin_ = 0, engMax_ = 3.4e38;
  bool english_ = false;
  bool soft_ = false;
  bool outOfRange_ = false;
  double value_ = 0;
  bool edited_ = false;  // the text was typed since the value was last shown
  double valueBeforeEdit_ = 0;
};

}  // namespace jyx
