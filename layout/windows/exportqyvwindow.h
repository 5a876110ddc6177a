#pragma once
/// @file exportqyvwindow.h
/// @brief The window "Export to qyv": builds the current design as the input text of
/// the external borehole-field program, to copy or to save.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "layout/model/qyvtext.h"
#include "platform/services.h"

namespace jyx {

struct DocumentState;

namespace Ui {
struct ExportqyvForm;
}

/// What "Export to qyv" reads of the project.
struct ExportQyvContext {
  /// The design that the input transfer makes of the dialogs' fields (the document's design
  /// is left as it is), as the external program takes it; problem says why there is none
  /// (empty when it was made).
  std::function<layout::TQyvDesign(std::string& problem)> design;
};

/// @brief The context of document s (refers to s).
ExportQyvContext ExportQyvContextOf(const DocumentState& s);

class ExportQyvWindow : public QDialog {
  Q_OBJECT
 public:
  /// @param context the design "&Create" describes
  ExportQyvWindow(ExportQyvContext context, const Services& services, QWidget* parent = nullptr);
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

  ExportQyvContext context_;
  std::unique_ptr<Ui::ExportqyvForm> ui_;
  std::optional<std::uint32_t> fixedSeed_;
  bool placed_ = false;
};

}  // namespace jyx
