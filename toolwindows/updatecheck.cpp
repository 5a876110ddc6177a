#include "toolwindows/updatecheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <charconv>

#include "engine/ansitext.h"
#include "engine/format.h"
#include "platform/settingsstore.h"

namespace jyx {

QString DecodeVersionText(const QByteArray& bytes) {
  // Each byte-order mark is cut off before decoding, so it never shows up as a leading character.
  // Bytes without a mark go through AnsiToUtf8.
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  if (bytes.startsWith("\xFF\xFE")) {
    QStringDecoder d(QStringConverter::Utf16LE);
    return d(bytes.mid(2));
  }
  if (bytes.startsWith("\xFE\xFF")) {
    QStringDecoder d(QStringConverter::Utf16BE);
    return d(bytes.mid(2));
  }
  return QString::fromStdString(AnsiToUtf8(std::string_view(bytes.constData(), bytes.size())));
}

bool ParseVersionNumber(const QString& text, float* version) {
  // The pattern is anchored at both ends: " 4.5 " captures "4.5", while "4,5", "+4" and "4." do
  // not match.
  static const QRegularExpression re(QStringLiteral("^\\s*([0-9]+(\\.[0-9]+)?)\\s*$"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return false;
  const std::string digits = m.captured(1).toStdString();
  float v = 0;
  // The whole capture must be consumed. A value outside the float range sets an error code, so the
  // function returns false.
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return false;
  *version = v;
  return true;
}

UpdateAnswer InterpretVersionText(const QString& text) {
  UpdateAnswer a;
  // At a "\r", CRLF is tried first, so a Windows line end counts as one break and not two.
  QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  // "a\nb\n" splits into "a", "b", "", so the empty piece left by the last line end is dropped.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the final line end
  // The memo starts as the raw lines, so a text that is not understood is shown as it was loaded.
  a.memo = lines;
  float v = 0;
  // The text needs at least three lines, and the version is index 1. For "JYX", "4.5", "", "news",
  // v is 4.5 and the news starts at index 3.
  if (lines.size() < 3 || !ParseVersionNumber(lines[1], &v)) return a;
  a.understood = true;
  QStringList news = lines.mid(3);
  const QString own = QString::fromStdString(FormatNumber(kOwnVersion, true));
  // 4.3 stays current and 4.31 is newer. In the current branch, news lines before the first one
  // containing '#' are dropped, and all of them are dropped if none has '#'.
  if (v <= kNewerThan) {
    while (!news.isEmpty() && !news.first().contains(QLatin1Char('#'))) news.removeFirst();
    a.memo = QStringList{QString(), QStringLiteral(" - Current version: ") + own,
                         QStringLiteral(" - You have the most recent version"), QString()} +
             news;
  } else {
    a.newer = true;
    a.memo = QStringList{QString(), QStringLiteral(" - Newer version exists"),
                         QStringLiteral(" - Your version: ") + own,
                         QStringLiteral(" - Available version: ") +
                             QString::fromStdString(FormatNumber(v, true)),
                         QStringLiteral(" - See instructions below how to install")} +
             news;
  }
  return a;
}

QUrl UpdateUrl() {
  // The "Update"/"URL" value is read from the "UpdateJYX" settings, with kDefaultUpdateUrl as the
  // fallback.
  const RegistryIniFile settings("UpdateJYX");
  const std::string url = settings.readString("Update", "URL", kDefaultUpdateUrl);
  return QUrl(QString::fromStdString(url));
}

bool UpdateUrlAllowed(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() == QLatin1String("https")) return true;
  const QString host = url.host();
  return url.scheme() == QLatin1String("http") &&
         (host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ||
          host == QLatin1String("localhost"));
}

bool UpdateRedirectAllowed(const QUrl& from, const QUrl& to) {
  if (!UpdateUrlAllowed(to)) return false;
  if (to.scheme() == QLatin1String("https")) return true;
  // Plain HTTP stays on this computer: only a loopback address may lead to another.
  return from.scheme() == QLatin1String("http") && UpdateUrlAllowed(from);
}

UpdateFetcher::UpdateFetcher(QObject* parent)
    : QObject(parent), net_(new QNetworkAccessManager(this)) {}

UpdateFetcher::~UpdateFetcher() {
  // The reply is disconnected first, so the abort's finished signal never reaches done() on an
  // object that is being destroyed.
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
  }
}

QString UpdateTimeoutText(int ms) {
  // 15000 gives "15", 1500 gives "1.500" and then "1.5" after the trailing zeros are removed, and
  // 2050 gives "2.05".
  const QString time =
      ms % 1000 == 0
          ? QString::number(ms / 1000)
          : QString::number(ms / 1000.0, 'f', 3).remove(QRegularExpression(QStringLiteral("0+$")));
  return QStringLiteral("The update server did not answer within ") + time +
         QStringLiteral(" s. Check the connection to the internet and try again later");
}

void UpdateFetcher::start(const QUrl& url) {
  // A second start while a fetch or a refusal is pending is ignored and produces no extra
  // finished.
  if (running()) return;
  if (!UpdateUrlAllowed(url)) {
    // Answered from the event loop like every fetch.
    const QString error = QStringLiteral("The update address ") + url.toDisplayString() +
                          QStringLiteral(" is not a secure (https) address");
    // running() stays true until the queued lambda emits, so finished always arrives after start
    // has returned.
    refusing_ = true;
    QTimer::singleShot(0, this, [this, error] {
      refusing_ = false;
      emit finished({}, error);
    });
    return;
  }
  QNetworkRequest req(url);
  // Every redirect is looked at: plain HTTP to another computer is never followed.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   QNetworkRequest::UserVerifiedRedirectPolicy);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // A silence this long makes Qt abort the reply, which done() sees as OperationCanceledError.
  req.setTransferTimeout(timeoutMs_);
  // The per-fetch state is reset, so errors from an earlier fetch cannot leak into this one.
  body_.clear();
  tooLarge_.clear();
  redirectRefused_.clear();
  reply_ = net_->get(req);
  connect(reply_, &QNetworkReply::redirected, this, [this](const QUrl& to) {
    // reply_->url() is still the address being redirected from. Emitting redirectAllowed is what
    // lets the user-verified policy follow the redirect.
    if (UpdateRedirectAllowed(reply_->url(), to)) {
      emit reply_->redirectAllowed();
      return;
    }
    redirectRefused_ = QStringLiteral("The update server redirects to ") + to.toDisplayString() +
                       QStringLiteral(", which is not a secure (https) address");
    // The abort ends in done(), where redirectRefused_ takes precedence over the cancellation
    // error.
    reply_->abort();
  });
  connect(reply_, &QNetworkReply::readyRead, this, [this] {
    body_ += reply_->readAll();
    // The size is checked as data arrives, so an oversized answer is stopped early instead of
    // being fully downloaded.
    if (body_.size() > kUpdateMaxBytes) {
      tooLarge_ = QStringLiteral("The answer of the update server is too large");
      reply_->abort();
    }
  });
  connect(reply_, &QNetworkReply::finished, this, &UpdateFetcher::done);
}

void UpdateFetcher::done() {
  // reply_ is cleared before the emit, so running() is false in the receiving slot and that slot
  // may start a new fetch. The reply is deleted later because this runs inside its own signal.
  QNetworkReply* r = reply_;
  reply_ = nullptr;
  r->deleteLater();
  QString error = !redirectRefused_.isEmpty() ? redirectRefused_ : tooLarge_;
  if (error.isEmpty() && r->error() == QNetworkReply::OperationCanceledError) {
    // Nothing here aborts a fetch but the two refusals above: the transfer timeout did.
    error = UpdateTimeoutText(timeoutMs_);
  } else if (error.isEmpty() && r->error() != QNetworkReply::NoError) {
    // Trailing blanks and periods are cut, so "Host not found." becomes "Host not found".
    error = r->errorString();
    while (!error.isEmpty() &&
           (error.endsWith(QLatin1Char(' ')) || error.endsWith(QLatin1Char('.'))))
      error.chop(1);
  }
  // This picks up any data still unread after the last readyRead.
  if (error.isEmpty()) body_ += r->readAll();
  if (error.isEmpty() && body_.size() > kUpdateMaxBytes)
    error = QStringLiteral("The answer of the update server is too large");
  // On failure, an empty body is emitted.
  emit finished(error.isEmpty() ? body_ : QByteArray(), error);
}

}  // namespace jyx
