#include "peerlink/peerserver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cstdio>

namespace jyx {

namespace {

/// Pending requests are looked at this often while the program is busy.
constexpr int kPollMs = 100;
/// More waiting requests than this are answered "busy" at once.
constexpr std::size_t kMaxQueued = 32;

/// Whether the client at the other end of a socket has closed it altogether (not only
/// its sending side: it would still read a reply then).
bool peerGone(int fd) {
  pollfd p{fd, POLLOUT, 0};
  return ::poll(&p, 1, 0) < 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool privateFolderOfUser(const QByteArray& path) {
  struct stat st {};
  if (lstat(path.constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

bool PeerUidOf(int socketFd, uid_t* uid) {
  struct ucred cred {};
  socklen_t len = sizeof cred;
  if (getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
    return false;
  *uid = cred.uid;
  return true;
}

QString PeerSocketFolder(QString* problem) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && privateFolderOfUser(runtime)) return QString::fromLocal8Bit(runtime);
  const QByteArray own =
      QFile::encodeName(QDir::tempPath() + QStringLiteral("/jyx-runtime-%1").arg(geteuid()));
  if (mkdir(own.constData(), 0700) != 0 && errno != EEXIST) {
    if (problem) *problem = QStringLiteral("cannot create ") + QFile::decodeName(own);
    return {};
  }
  if (!privateFolderOfUser(own)) {
    if (problem) *problem = QFile::decodeName(own) + QStringLiteral(" is not a private folder");
    return {};
  }
  return QFile::decodeName(own);
}

struct PeerLinkServer::Connection {
  ~Connection() {
    if (replyFd >= 0) ::close(replyFd);
  }
  QByteArray bytes;
  /// A second descriptor of the socket: a client that closes its sending side makes the
  /// socket close its own; the answer goes out through this.
  int replyFd = -1;
  /// The client sent its whole request and then closed its sending side: it waits for
  /// the reply, which goes out through replyFd.
  bool sendingClosed = false;
  QTimer* frameTimer = nullptr;
  QElapsedTimer waiting;  // since the request was queued
  PeerRequest request;
  bool queued = false;
  std::uint64_t serial = 0;  // tells a new connection from an old one at the same address
};

PeerLinkServer::PeerLinkServer(QObject* parent) : QObject(parent), allowedUid_(geteuid()) {
  poll_ = new QTimer(this);
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, &PeerLinkServer::takeNext);
}

PeerLinkServer::~PeerLinkServer() {
  for (auto& [sock, c] : conns_) {
    sock->disconnect(this);
    sock->abort();
  }
  if (server_) server_->close();
}

bool PeerLinkServer::isListening() const { return server_ && server_->isListening(); }

void PeerLinkServer::writeLog(const std::string& line) {
  if (log) log(line);
}

bool PeerLinkServer::listen(const QString& folder) {
  path_ = folder + QLatin1Char('/') + QLatin1String(kPeerSocketName);
  {
    QLocalSocket probe;
    probe.connectToServer(path_);
    if (probe.waitForConnected(500)) {
      probe.abort();
      writeLog("Peer link unavailable: another instance listens at " + path_.toStdString());
      return false;
    }
  }
  QLocalServer::removeServer(path_);  // a stale socket of a program that ended
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path_)) {
    writeLog("Peer link unavailable: " + server_->errorString().toStdString());
    return false;
  }
  connect(server_, &QLocalServer::newConnection, this, &PeerLinkServer::onNewConnection);
  return true;
}

void PeerLinkServer::onNewConnection() {
  while (QLocalSocket* sock = server_->nextPendingConnection()) {
    uid_t uid = 0;
    if (!PeerUidOf(static_cast<int>(sock->socketDescriptor()), &uid) || uid != allowedUid_) {
      writeLog("Refused a peer of another user.");
      sock->abort();
      sock->deleteLater();
      continue;
    }
    auto c = std::make_unique<Connection>();
    c->serial = ++serial_;
    c->replyFd = ::fcntl(static_cast<int>(sock->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    c->frameTimer = new QTimer(sock);
    c->frameTimer->setSingleShot(true);
    connect(c->frameTimer, &QTimer::timeout, this, [this, sock] {
      writeLog("Peer request not completed in time: dropped.");
      finish(sock, kPeerBadRequest);
    });
    c->frameTimer->start(frameTimeoutMs_);
    connect(sock, &QLocalSocket::readyRead, this, [this, sock] { onReadyRead(sock); });
    connect(sock, &QLocalSocket::disconnected, this, [this, sock] { drop(sock); });
    conns_[sock] = std::move(c);
    if (sock->bytesAvailable() > 0) onReadyRead(sock);
  }
}

void PeerLinkServer::onReadyRead(QLocalSocket* sock) {
  const auto it = conns_.find(sock);
  if (it == conns_.end()) return;
  Connection& c = *it->second;
  if (c.queued) {
    sock->readAll();  // one request per connection: what follows is not looked at
    return;
  }
  c.bytes += sock->read(static_cast<qint64>(kPeerHeaderSize + kPeerMaxPayload) - c.bytes.size());
  std::size_t size = 0;
  switch (CheckPeerFrame(std::string_view(c.bytes.constData(), c.bytes.size()), &size)) {
    case PeerFrameState::Incomplete:
      return;
    case PeerFrameState::TooLong:
      writeLog("Peer request longer than 4 KiB: dropped.");
      finish(sock, kPeerBadRequest);
      return;
    case PeerFrameState::TooShort:
      writeLog("Peer request shorter than a record: dropped.");
      finish(sock, kPeerBadRequest);
      return;
    case PeerFrameState::Complete:
      break;
  }
  c.frameTimer->stop();
  c.request = DecodePeerFrame(std::string_view(c.bytes.constData(), size));
  c.bytes.clear();
  if (queue_.size() >= kMaxQueued) {
    finish(sock, kPeerBusy);
    return;
  }
  c.queued = true;
  c.waiting.start();
  queue_.push_back(sock);
  poll_->start();
  QTimer::singleShot(0, this, &PeerLinkServer::takeNext);
}

void PeerLinkServer::takeNext() {
  if (handling_) return;
  // Requests that waited too long for the program to become idle are answered busy.
  for (auto it = queue_.begin(); it != queue_.end();) {
    const auto c = conns_.find(*it);
    if (c == conns_.end()) {
      it = queue_.erase(it);
    } else if (c->second->waiting.elapsed() > busyTimeoutMs_) {
      QLocalSocket* sock = *it;
      it = queue_.erase(it);
      finish(sock, kPeerBusy);
    } else {
      ++it;
    }
  }
  if (queue_.empty()) {
    poll_->stop();
    return;
  }
  if (canRun && !canRun()) return;
  QLocalSocket* sock = queue_.front();
  queue_.pop_front();
  const Connection& c = *conns_.at(sock);
  if (c.sendingClosed && peerGone(c.replyFd)) {
    // The client left without waiting for its reply: its request is not run.
    forget(sock);
    if (!queue_.empty()) QTimer::singleShot(0, this, &PeerLinkServer::takeNext);
    return;
  }
  const PeerRequest request = c.request;
  const std::uint64_t serial = c.serial;
  handling_ = true;
  std::int32_t reply = kPeerNotRun;
  if (handler) reply = handler(request);
  handling_ = false;
  // The peer may have gone while its request ran.
  const auto again = conns_.find(sock);
  if (again != conns_.end() && again->second->serial == serial) finish(sock, reply);
  if (!queue_.empty()) QTimer::singleShot(0, this, &PeerLinkServer::takeNext);
}

void PeerLinkServer::finish(QLocalSocket* sock, std::int32_t reply) {
  const auto it = conns_.find(sock);
  if (it == conns_.end()) return;
  it->second->frameTimer->stop();
  const auto bytes = EncodePeerReply(reply);
  if (sock->state() == QLocalSocket::ConnectedState) {
    sock->write(bytes.data(), bytes.size());
    sock->flush();
  } else if (it->second->replyFd >= 0) {
    // The client closed its sending side; the socket has let go of it, the copy has not.
    (void)::send(it->second->replyFd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    forget(sock);
    return;
  }
  conns_.erase(it);
  std::erase(queue_, sock);
  sock->disconnect(this);
  // The socket goes once what is left has been sent.
  connect(sock, &QLocalSocket::disconnected, sock, &QObject::deleteLater);
  sock->disconnectFromServer();
  if (sock->state() == QLocalSocket::UnconnectedState) sock->deleteLater();
}

void PeerLinkServer::drop(QLocalSocket* sock) {
  if (!conns_.count(sock)) return;
  // What came before the end of the client's sending is its request, read or not yet.
  if (sock->bytesAvailable() > 0) onReadyRead(sock);
  const auto it = conns_.find(sock);
  if (it == conns_.end()) return;  // answered already (a malformed frame)
  Connection& c = *it->second;
  if (c.queued && c.replyFd >= 0 && !peerGone(c.replyFd)) {
    // A whole request, and the client only closed its sending side: it waits for the
    // reply as any other client does.
    c.sendingClosed = true;
    return;
  }
  if (!c.queued && c.replyFd >= 0) {
    // The client stopped sending before its frame was complete; it may still listen.
    writeLog("Peer request ended before its frame was complete: dropped.");
    const auto bytes = EncodePeerReply(kPeerBadRequest);
    (void)::send(c.replyFd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  forget(sock);
}

void PeerLinkServer::forget(QLocalSocket* sock) {
  conns_.erase(sock);
  std::erase(queue_, sock);
  sock->disconnect(this);
  sock->deleteLater();
}

}  // namespace jyx
