#pragma once
/// @file peerrecord.h
/// @brief The peer link's wire format. A request is a frame: the kind (uint32,
/// little-endian; its lowest byte is the kind code, 2 = ground data record), the length
/// of what follows (uint32, little-endian, at most kPeerMaxPayload), then the 59-byte
/// ground record (and anything after it, which is not looked at). The reply is one
/// int32, little-endian. No Qt: the peer client shares this file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace jyx {

inline constexpr std::size_t kPeerHeaderSize = 8;     // kind + length
inline constexpr std::size_t kPeerRecordSize = 59;    // TPeerGroundRecord on the wire
inline constexpr std::size_t kPeerMaxPayload = 4096;  // a longer frame is refused
inline constexpr std::size_t kPeerNameSize = 50;      // name bytes in the record
inline constexpr std::uint8_t kPeerKindGroundRecord = 2;

/// The replies besides a length (a positive length is 10 × total borehole length in m).
enum PeerReply : std::int32_t {
  kPeerNoDepth = -1,     // the search found no depth
  kPeerNotRun = -2,      // the run did not take place or was cancelled
  kPeerBusy = -3,        // the program could not take the request in time
  kPeerBadRequest = -4,  // malformed frame or values: nothing was applied
};

/// The ground data record the peer sends.
struct TPeerGroundRecord {
  std::string Name;  // UTF-8, at most 50 characters of the sender's code page
  float lambda = 0;  // ground thermal conductivity, W/(m·K)
  float rmp = 0;     // borehole thermal resistance, (m·K)/W
};

/// A decoded request.
struct PeerRequest {
  std::uint32_t kind = 0;  // the whole kind word; the code is its lowest byte
  TPeerGroundRecord record;
  bool isGroundRecord() const { return (kind & 0xFFu) == kPeerKindGroundRecord; }
};

/// How far a frame has come in.
enum class PeerFrameState { Incomplete, Complete, TooLong, TooShort };

/// @brief Looks at the bytes received so far.
/// @param frameSize receives the size of the whole frame when it is known
PeerFrameState CheckPeerFrame(std::string_view bytes, std::size_t* frameSize = nullptr);

/// @brief Decodes a complete frame (CheckPeerFrame said Complete). The name length byte
/// is cut to 50; the name is read as Windows-1252.
PeerRequest DecodePeerFrame(std::string_view frame);

/// @brief The 59 record bytes of a record: the name converted to Windows-1252 and cut
/// to 50 bytes; nameLength overrides the length byte when >= 0 (for tests and peers
/// that send more than they mean).
std::string EncodePeerRecord(const TPeerGroundRecord& r, int nameLength = -1);

/// @brief A whole request frame around a payload.
std::string EncodePeerFrame(std::uint32_t kind, std::string_view payload);

/// @brief The 4 reply bytes; DecodePeerReply reads them back.
std::array<char, 4> EncodePeerReply(std::int32_t reply);
std::int32_t DecodePeerReply(const char* bytes);

/// @brief The name as it may go into a log: control characters removed.
std::string PeerNameForLog(const std::string& utf8Name);

/// @brief Why the values of a ground record cannot be applied; empty when they can.
/// Lambda must lie in (0, 99.999] W/(m·K) and rmp in (0, 9.999] (m·K)/W, the ranges of
/// the dialog fields that receive them, and both must be finite.
std::string PeerValuesProblem(const TPeerGroundRecord& r);

}  // namespace jyx
