/*
 * Connects to a Unix stream socket, writes one request and reads back a 4-byte reply that
 * DecodePeerReply turns into the result. Each failure comes back as text, and an empty string
 * means the reply was set. The Fd guard closes the socket on every return path. The default socket
 * path uses the runtime folder only when that folder is private to the user.
 */
#include "tools/jyxpeer/peerclient.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "peerlink/peerrecord.h"

namespace jyx {

namespace {

// Closing in the destructor means each early return in SendPeerBytes releases the socket.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

std::string sendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a peer that has closed show up as an EPIPE error instead of a SIGPIPE
    // that would end the process. Partial sends go round the loop again.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::string("send: ") + std::strerror(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace

std::string DefaultPeerSocketPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder;
  struct stat st {};
  // lstat does not follow a symlink. The folder must be a real directory owned by the effective
  // user with no group or other permission bits, else the fallback is used, e.g.
  // /tmp/jyx-runtime-1000 for uid 1000.
  if (runtime && *runtime && lstat(runtime, &st) == 0 && S_ISDIR(st.st_mode) &&
      st.st_uid == geteuid() && (st.st_mode & 077) == 0) {
    folder = runtime;
  } else {
    const char* tmp = std::getenv("TMPDIR");
    folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/jyx-runtime-" + std::to_string(geteuid());
  }
  return folder + "/jyx-peer.sock";
}

std::string SendPeerBytes(const std::string& socketPath, std::string_view bytes,
                          std::int32_t* reply, int timeoutMs, int pauseAfter) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // sun_path must hold the path and its NUL, so a path of exactly sizeof sun_path is refused; the
  // memcpy copies the terminator.
  if (socketPath.size() >= sizeof addr.sun_path) return "socket path too long";
  std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);
  Fd s;
  s.fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s.fd < 0) return std::string("socket: ") + std::strerror(errno);
  if (::connect(s.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    return "cannot connect to " + socketPath + ": " + std::strerror(errno);
  if (pauseAfter > 0) {
    // With 9 bytes the first send carries 4 and the second carries 5.
    const std::size_t half = bytes.size() / 2;
    if (std::string e = sendAll(s.fd, bytes.substr(0, half)); !e.empty()) return e;
    ::usleep(static_cast<useconds_t>(pauseAfter) * 1000);
    bytes.remove_prefix(half);
  }
  if (std::string e = sendAll(s.fd, bytes); !e.empty()) return e;
  char buf[4];
  std::size_t got = 0;
  // The reply may arrive in pieces. Each poll waits up to timeoutMs afresh, so the total wait can
  // be longer.
  while (got < sizeof buf) {
    pollfd p{s.fd, POLLIN, 0};
    const int r = ::poll(&p, 1, timeoutMs);
    if (r == 0) return "no reply in time";
    if (r < 0) {
      if (errno == EINTR) continue;
      return std::string("poll: ") + std::strerror(errno);
    }
    const ssize_t n = ::recv(s.fd, buf + got, sizeof buf - got, 0);
    if (n == 0) return "connection closed without a reply";
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::string("recv: ") + std::strerror(errno);
    }
    got += static_cast<std::size_t>(n);
  }
  *reply = DecodePeerReply(buf);
  return {};
}

}  // namespace jyx
