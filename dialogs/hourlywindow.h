#pragma once
/// @file hourlywindow.h
/// @brief "Hourly calculation (load profile)": the settings of the hourly mode (solve
/// for hours, load files of options A, B and C in the hourly folder, hourly loads from
/// the monthly base and peak loads), the check of the load files before a run, and the
/// help windows of the load file types and the date formats.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "document/dialogcontext.h"
#include "document/forms/hourlyformstate.h"
#include "engine/designdata.h"
#include "engine/engineui.h"
#include "platform/services.h"

namespace jyx {

namespace Ui {
struct HourlyForm;
struct HourlyHelpForm;
}  // namespace Ui

class HourlyLoadChartWindow;

/// One help window (load file type 1, 2, 3, or the date formats).
class HourlyHelpWindow : public QWidget {
  Q_OBJECT
 public:
  /// @param kind 1, 2, 3: load file type; 0: date formats
  HourlyHelpWindow(int kind, QWidget* parent);
  ~HourlyHelpWindow() override;
  Ui::HourlyHelpForm& form() { return *ui_; }
  /// @brief Shows the window; the first time 10 pixels to the right of `beside`.
  void showBeside(const QWidget* beside);

 private:
  std::unique_ptr<Ui::HourlyHelpForm> ui_;
  bool placed_ = false;
};

class HourlyWindow : public QWidget {
  Q_OBJECT
 public:
  /// The document's check of the hourly settings and load files (CheckHourlyInput).
  using CheckFiles = std::function<bool()>;

  /// @param fields the window's fields (the design takes them through the input transfer)
  /// @param context the document's saved mark, which an edit clears
  /// @param project the project whose data folder is the default hourly-file folder
  /// @param checkFiles the document's check before a run or the chart
  /// @param boxes the message boxes of the window
  /// @param chart the hourly load chart that "Show chart with resulted load profile" opens
  HourlyWindow(THourlyFormState& fields, const DialogContext& context, const TProjectPaths& project,
               CheckFiles checkFiles, MessageUi& boxes, HourlyLoadChartWindow* chart,
               const Services& services, QWidget* parent);
  ~HourlyWindow() override;

  /// @brief Loads the widgets from the design (after a project was read or reset).
  void load();
  /// @brief The check before a run (the load files of the option exist and read, and
  /// the hourly series is built).
  bool checkHourlyFiles();
  /// @brief The enabling rules of the controls.
  void UpdateHourlyControls();
  /// @brief Shows the date-format help beside the window.
  void showDateHelp();
  /// @brief "Show chart with resulted load profile": the file check, then the chart
  /// drawn from its first hour.
  void BtnChartClick();

  Ui::HourlyForm& form() { return *ui_; }
  HourlyHelpWindow* help(int kind) const { return help_[static_cast<std::size_t>(kind)].get(); }

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  /// Escape closes the window, as it closes the program's dialogs.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  Services services_;
  void editChanged(int k);
  void dirChanged();
  /// The hourly-file folder the folder edit gives (the input transfer's rule).
  std::string folder() const;
  void pickFolder();
  void pickFile(int k);
  void openFile(int k);
  void applyBoxes();
  /// The folder rule of the choice dialogs: the work folder empties the folder edit.
  void takeFolder(const std::string& folder);

  THourlyFormState& fields_;
  DialogContext context_;
  const TProjectPaths& project_;
  CheckFiles checkFiles_;
  MessageUi& boxes_;
  HourlyLoadChartWindow* chart_;
  std::unique_ptr<Ui::HourlyForm> ui_;
  std::array<std::unique_ptr<HourlyHelpWindow>, 4> help_;
  bool loading_ = false;
};

}  // namespace jyx
