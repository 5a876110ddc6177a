#pragma once
/// @file updatecheck.h
/// @brief The update check: the version text of the update server, its reading, and
/// the fetch over Qt Network (HTTPS with certificate checks, asynchronous, bounded in
/// size and time).

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace jyx {

/// The program's own version, as the update check compares it.
inline constexpr float kOwnVersion = 4.3f;
/// A version above this is newer (the tolerance above the own version).
inline constexpr float kNewerThan = 4.3001f;
/// The version text's path on the update server.
inline constexpr const char* kUpdatePath = "/UpdateInfo/JYX/4/jyx.txt";
/// The update server when the settings name none.
inline constexpr const char* kDefaultUpdateUrl =
    "https://jyx.halvek.example/UpdateInfo/JYX/4/jyx.txt";
/// The web page with the version information.
inline constexpr const char* kVersionInfoPage = "https://jyx.halvek.example/versions";
/// The largest version text accepted, and the time allowed for the answer.
inline constexpr qint64 kUpdateMaxBytes = 256 * 1024;
inline constexpr int kUpdateTimeoutMs = 15000;

/// @brief The version text as text: UTF-8 or UTF-16 after their byte-order mark,
/// otherwise Windows-1252.
QString DecodeVersionText(const QByteArray& bytes);

/// @brief Reads a version number strictly: digits, optionally a period and digits,
/// blanks around allowed; no sign, no group separators, "." whatever the locale.
/// @return false when the text is not such a number
bool ParseVersionNumber(const QString& text, float* version);

/// What the memo shows after a check.
struct UpdateAnswer {
  QStringList memo;         // the lines of the memo
  bool newer = false;       // a newer version exists
  bool understood = false;  // false: the text is shown as loaded
};

/// @brief The memo of a fetched version text (lines 1 and 3 unused, line 2 the version,
/// then the news).
UpdateAnswer InterpretVersionText(const QString& text);

/// @brief The address of the version text: the settings' "Update"/"URL" value or the
/// default.
QUrl UpdateUrl();

/// @brief Whether the address may be fetched: HTTPS, or plain HTTP to this computer's
/// loopback address only.
bool UpdateUrlAllowed(const QUrl& url);

/// @brief Whether a redirect from one address to another is followed: to HTTPS always;
/// to plain HTTP only from the loopback address to the loopback address.
bool UpdateRedirectAllowed(const QUrl& from, const QUrl& to);

/// One fetch of the version text at a time.
class UpdateFetcher : public QObject {
  Q_OBJECT
 public:
  explicit UpdateFetcher(QObject* parent = nullptr);
  ~UpdateFetcher() override;

  /// @brief Starts the fetch; finished() follows (also for an address that is refused).
  void start(const QUrl& url);
  /// @brief The time the server has to answer (kUpdateTimeoutMs unless a test sets a
  /// shorter one); a silence this long ends the fetch with a message that says so.
  void setTimeout(int ms) { timeoutMs_ = ms; }
  bool running() const { return reply_ != nullptr || refusing_; }

 signals:
  /// @param error empty on success, else the text to show
  void finished(const QByteArray& body, const QString& error);

 private:
  void done();
  QNetworkAccessManager* net_;
  QNetworkReply* reply_ = nullptr;
  QByteArray body_;
  QString tooLarge_;
  QString redirectRefused_;
  bool refusing_ = false;  // a refused address is being answered
  int timeoutMs_ = kUpdateTimeoutMs;
};

/// @brief The message of a fetch that ended because the server did not answer within
/// ms milliseconds ("... within 15 s").
QString UpdateTimeoutText(int ms);

}  // namespace jyx
