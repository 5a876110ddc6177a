#pragma once
/// @file numericfield.h
/// @brief A numeric entry field with an entry mask and a range, for the input dialogs,
/// and the one reading of typed numbers that the fields and the month grids share.

#include <QLineEdit>
#include <string>

namespace jyx {

/// @brief What a typed text gives: the number, or why it is not taken.
struct TypedNumber {
  bool ok = false;
  double value = 0;
  /// Why the text is refused, a sentence that follows the field's name ("must lie
  /// between 0 and 169: 170 is not taken."); empty when ok.
  QString problem;
};

/// @brief A line edit that holds a number.
///
/// The field keeps the full value it was given; the text shows it with the mask's
/// number of decimals. Anything may be typed: the text is read when the field is left
/// or Enter is pressed, with the decimal separator of the user's regional settings or,
/// where it cannot be taken for a thousands separator, the other one of period and
/// comma. A text that is no number, a number outside the range or one with more
/// decimals than the mask shows is refused with a message that names the field, and
/// the field goes back to the value it held before the typing began: it never keeps a
/// number other than the one typed. A field that validates softly takes a value outside
/// its range from code (a file, a calculation) and marks itself; typed, such a value is
/// refused there too.
///
/// While the user types, every intermediate text that would be taken is taken over (and
/// announced), as the dialogs follow their fields live.
class NumericField : public QLineEdit {
  Q_OBJECT
 public:
  explicit NumericField(QWidget* parent = nullptr);

  /// @brief The entry mask: the value is shown with before digits before and after
  /// digits after the decimal point; after 0 makes an integer field. Longer numbers are
  /// shown in full; more decimals than after are refused when typed.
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

  /// @brief Soft validation: out-of-range values set from code are taken and marked, not
  /// refused (typed ones are refused all the same).
  void setSoftValidation(bool soft);
  /// @brief True while the value lies outside the range (only a soft field).
  bool outOfRange() const { return outOfRange_; }

  /// @brief The name a message gives the field. Without one, the field is named by the
  /// label whose buddy it is (with the title of its group where the window has another
  /// label of the same text), else by its object name.
  void setFieldName(const QString& name) { fieldName_ = name; }
  QString fieldName() const;

  /// @brief The value the field holds (full precision, not the rounded text).
  double value() const { return value_; }
  /// @brief Rounded to the nearest integer (half to even), for integer fields.
  int intValue() const;

  /// @brief Sets the value and shows it through the mask.
  /// @return false when the value is not finite or outside the range of a field that
  /// does not validate softly; the field then keeps its value.
  bool setValue(double v);

  /// @brief While the field holds v it shows text instead of the number (a value that
  /// stands for something else, like an SPF of 99999 for "direct"); an empty text shows
  /// every value as a number.
  void setSpecialValueText(double v, const QString& text);

  /// @brief Reads the text typed so far, as leaving the field does (refusing it with a
  /// message when it cannot be taken).
  /// @return false when the text was refused
  bool commit();

  /// @brief The value as the mask shows it, with the user's decimal separator.
  QString formatted(double v) const { return format(v, after_); }
  /// @brief v with the given number of decimals and the user's decimal separator.
  static QString format(double v, int decimals);
  /// @brief x in the general format of the tables and the trace (engine/format.h's
  /// FormatNumber; trim: without padding) with the decimal separator of the windows.
  static std::string general(double x, bool trim);
  /// @brief The shortest text that reads back as v (with the user's separator).
  static QString shortest(double v);
  /// @brief The shortest text that reads back as the 32-bit float v, as the month grids
  /// show their stored values.
  static QString shortest(float v);
  /// @brief Reads a whole text as a finite number: the user's decimal separator, or the
  /// other one of period and comma where it cannot be a thousands separator; no
  /// thousands separators; an exponent allowed. False when the text is no such number.
  static bool parse(const QString& text, double& out);
  /// @brief Reads a typed text for a value in [min, max] with at most decimals
  /// decimals (-1: any).
  static TypedNumber read(const QString& text, double min, double max, int decimals);
  /// @brief Tells the user, through the message service provided to w's window, that the
  /// text typed into the field called name was refused, and which value the field keeps.
  static void refuse(const QWidget* w, const QString& name, const QString& problem,
                     const QString& kept);
  /// @brief The decimal separator of the user's regional settings as the program read
  /// them at start (the default locale): numbers in the windows use it; files do not.
  static QChar decimalSeparator();

 signals:
  /// @brief Emitted whenever the held value changes, by typing or from code.
  void valueChanged(double value);

 protected:
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool inRange(double v) const;
  void showValue();
  void onTextEdited(const QString& text);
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
  QString fieldName_;
  bool hasSpecial_ = false;
  double specialValue_ = 0;
  QString specialText_;
};

}  // namespace jyx
