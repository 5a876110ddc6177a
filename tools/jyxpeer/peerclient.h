#pragma once
/// @file peerclient.h
/// @brief The peer side of the peer link: sends one request frame to the program's
/// socket and waits for the reply. POSIX sockets only; used by the jyxpeer tool and by
/// the tests.

#include <cstdint>
#include <string>
#include <string_view>

namespace jyx {

/// @brief The socket the program listens at for this user: $XDG_RUNTIME_DIR (or the
/// user's private folder in the temporary folder) + "/jyx-peer.sock".
std::string DefaultPeerSocketPath();

/// @brief Connects, sends the bytes, waits up to timeoutMs for the 4-byte reply.
/// @param pauseAfter when > 0, the bytes are sent in two halves with this many ms
///        between them (to try a slow peer)
/// @return empty on success (reply set), else what failed
std::string SendPeerBytes(const std::string& socketPath, std::string_view bytes,
                          std::int32_t* reply, int timeoutMs = 120000, int pauseAfter = 0);

}  // namespace jyx
