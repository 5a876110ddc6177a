#pragma once
/// @file exportqyvwindow.h
/// @brief The window "Export to qyv": builds the current design as the input text of
/// the external borehole-field program, to copy or to save.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include "layout/model/qyvtext.h"
#include "platform/services.h"

namespace jyx {

struct DocumentState;

namespace Ui {
struct ExportqyvForm;
}

class ExportQyvWindow : public QDialog {
  Q_OBJECT
 public:
  /// @param s the document; "&Create" describes what the input transfer makes of its
  ///        dialogs' fields (the document's design is left as it is)
  ExportQyvWindow(const DocumentState& s, const Services& services, QWidget* parent = nullptr);
  ~ExportQyvWindow() override;

  /// @brief The options as the controls stand.
  layout::TQyvOptions options() const;

  /// @brief "&Create": the text of the chosen variant in the memo.
  void BitBtn2Click();
  /// @brief "&Copy to clipboard".
  void BitBtn3Click();
  /// @brief "&Save": the memo to a chosen text file.
  void BitBtn1Click();

  /// @brief A new or opened project: the text of the project left, and the name of the
  /// file it was saved to, go.
  void resetForNewProject();

  /// @brief The random generator of the tilt directions; reseeded at every Create unless
  /// a test fixed the seed.
  void setSeed(std::uint32_t seed) { fixedSeed_ = seed; }

  Ui::ExportqyvForm& form() { return *ui_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  Services services_;
  void setDiEnabled();

  const DocumentState& s_;
  std::unique_ptr<Ui::ExportqyvForm> ui_;
  std::optional<std::uint32_t> fixedSeed_;
  bool placed_ = false;
};

}  // namespace jyx
