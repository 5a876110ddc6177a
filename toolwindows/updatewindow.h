#pragma once
/// @file updatewindow.h
/// @brief The update window: "Check for updates" fetches the version text and shows
/// whether a newer version exists, with the news of the text (as plain text).

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/services.h"

namespace jyx {
namespace Ui {
struct UpdateForm;
}
class UpdateFetcher;

class UpdateWindow : public QWidget {
  Q_OBJECT
 public:
  explicit UpdateWindow(const Services& services, QWidget* parent = nullptr);
  ~UpdateWindow() override;

  /// @brief Starts the check (the button stays disabled until the answer).
  void CheckForUpdate();
  /// @brief Shows the window and brings it to the front.
  void showWindow();
  /// The address fetched (UpdateUrl() unless a test sets another).
  void setUrl(const QUrl& url) { url_ = url; }
  /// The time the server has to answer, in ms (a test sets a short one).
  void setTimeout(int ms);
  bool checking() const;
  /// @brief Binds the check box of the start-up question to its setting.
  void setStartupQuestion(std::function<bool()> enabled, std::function<void(bool)> setEnabled);
  Ui::UpdateForm& form() { return *ui_; }

 signals:
  void checkFinished();

 private:
  Services services_;
  void answer(const QByteArray& body, const QString& error);
  void showEvent(QShowEvent* e) override;

  std::unique_ptr<Ui::UpdateForm> ui_;
  UpdateFetcher* fetcher_;
  QUrl url_;
  bool placed_ = false;
  bool cursorSet_ = false;
  std::function<bool()> promptEnabled_;
  std::function<void(bool)> setPromptEnabled_;
};

}  // namespace jyx
