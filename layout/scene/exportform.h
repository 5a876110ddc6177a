#pragma once
/// @file exportform.h
/// @brief The export window ("Export", stays on top, centred on the screen): the raw
/// borehole list of the last list update in a memo, and "&Copy to clipboard".

#include <QWidget>
#include <memory>

namespace jyx {
namespace Ui {
struct ExportForm;
}

namespace layout {

class ExportForm : public QWidget {
  Q_OBJECT
 public:
  explicit ExportForm(QWidget* parent = nullptr);
  ~ExportForm() override;

  /// @brief Replaces the memo's text.
  void setText(const QString& text);
  QString text() const;
  /// @brief Shows the window (without modality) centred on its screen.
  void showCentred();
  /// @brief Selects the whole memo and copies it to the clipboard.
  void copyToClipboard();

 private:
  std::unique_ptr<Ui::ExportForm> ui_;
};

}  // namespace layout
}  // namespace jyx
