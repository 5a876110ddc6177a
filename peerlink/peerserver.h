#pragma once
/// @file peerserver.h
/// @brief The peer link's local socket: it accepts the frames of peer programs of the
/// same user, queues the requests and hands them one at a time to a handler when the
/// program is idle, and writes the handler's reply back. Nothing here blocks: frames
/// come in piece by piece, a slow or silent peer runs into the frame timeout, and a
/// request that cannot be taken in time is answered "busy".

#include <sys/types.h>

#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "peerlink/peerrecord.h"

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace jyx {

/// @brief The user id of the process at the other end of a connected local socket.
/// @return false when the system does not tell (the peer is then refused)
bool PeerUidOf(int socketFd, uid_t* uid);

/// @brief The folder for the socket: $XDG_RUNTIME_DIR when it is an existing folder of
/// this user that nobody else may enter, else a private folder of this user in the
/// temporary folder (created with mode 0700). Empty (with the reason) when neither is safe.
QString PeerSocketFolder(QString* problem = nullptr);

/// The socket's file name in that folder.
inline constexpr const char* kPeerSocketName = "jyx-peer.sock";

class PeerLinkServer : public QObject {
  Q_OBJECT
 public:
  explicit PeerLinkServer(QObject* parent = nullptr);
  ~PeerLinkServer() override;

  /// @brief Listens at folder + "/" + kPeerSocketName. A live socket of another instance
  /// there is left alone; a stale one is replaced.
  /// @return false (with a log line saying why) when the link is unavailable
  bool listen(const QString& folder);
  QString socketPath() const { return path_; }
  bool isListening() const;

  /// Handles one request and returns the reply; called on the GUI thread, never nested.
  std::function<std::int32_t(const PeerRequest&)> handler;
  /// Whether a request may be taken now (no run, no optimisation, no modal dialog).
  std::function<bool()> canRun;
  /// One line for the log.
  std::function<void(const std::string&)> log;

  /// Tests: shorter timeouts, another user id to accept.
  void setFrameTimeout(int ms) { frameTimeoutMs_ = ms; }
  void setBusyTimeout(int ms) { busyTimeoutMs_ = ms; }
  void setAllowedUid(uid_t uid) { allowedUid_ = uid; }
  std::size_t queuedRequests() const { return queue_.size(); }

 private:
  struct Connection;
  void onNewConnection();
  void onReadyRead(QLocalSocket* sock);
  void finish(QLocalSocket* sock, std::int32_t reply);
  void drop(QLocalSocket* sock);
  /// Lets go of a connection without a reply.
  void forget(QLocalSocket* sock);
  void takeNext();
  void writeLog(const std::string& line);

  QLocalServer* server_ = nullptr;
  QTimer* poll_ = nullptr;
  QString path_;
  std::map<QLocalSocket*, std::unique_ptr<Connection>> conns_;
  std::deque<QLocalSocket*> queue_;
  bool handling_ = false;
  std::uint64_t serial_ = 0;
  int frameTimeoutMs_ = 5000;
  int busyTimeoutMs_ = 60000;
  uid_t allowedUid_;
};

}  // namespace jyx
