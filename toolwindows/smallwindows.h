#pragma once
/// @file smallwindows.h
/// @brief The system information window, the about box and the themes window.

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jyx {
namespace Ui {
struct SysInfoForm;
struct AboutBoxRegForm;
struct StylesForm;
}  // namespace Ui
class DocumentOpener;
class SystemFactsProvider;

/// Facts of the computer as a plain text to copy for a support request; rebuilt on
/// every showing.
class SysInfoWindow : public QWidget {
  Q_OBJECT
 public:
  /// @param provider where the facts come from (kept by the caller)
  explicit SysInfoWindow(const SystemFactsProvider& provider, QWidget* parent = nullptr);
  ~SysInfoWindow() override;
  void showWindow();
  Ui::SysInfoForm& form() { return *ui_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  const SystemFactsProvider& provider_;
  std::unique_ptr<Ui::SysInfoForm> ui_;
  bool placed_ = false;
};

/// The version label of the about box.
inline constexpr const char* kAboutVersionText = "Ver 4.3      March 27, 2024";

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  /// @param opener opens the links of the credits
  explicit AboutBox(DocumentOpener& opener, QWidget* parent = nullptr);
  ~AboutBox() override;
  /// "Check for updates": the box closes, then this shows the update window and checks.
  std::function<void()> checkForUpdates;
  Ui::AboutBoxRegForm& form() { return *ui_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::unique_ptr<Ui::AboutBoxRegForm> ui_;
};

/// The list of visual styles; choosing one applies it to the whole program at once.
class StylesWindow : public QDialog {
  Q_OBJECT
 public:
  /// @param names the styles offered; apply applies one by name; active names the one
  ///        in force
  StylesWindow(std::vector<std::string> names, std::function<bool(const std::string&)> apply,
               std::function<std::string()> active, QWidget* parent = nullptr);
  ~StylesWindow() override;
  void showWindow();
  Ui::StylesForm& form() { return *ui_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void selectActive();
  std::function<bool(const std::string&)> apply_;
  std::function<std::string()> active_;
  std::unique_ptr<Ui::StylesForm> ui_;
  bool placed_ = false;
};

}  // namespace jyx
