/*
 * Turns the peer link's bytes into requests and back. CheckPeerFrame reads the 8-byte header to
 * tell how much of a frame has arrived, and DecodePeerFrame then reads the kind, the name and two
 * floats at fixed record offsets. The encoders build the same layout for replies and peer clients.
 * Every integer and float goes through readU32 or writeU32, so the wire order is little-endian on
 * any host. PeerNameForLog and PeerValuesProblem screen a decoded record before it is logged or
 * applied.
 */
#include "peerlink/peerrecord.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/ansitext.h"

namespace jyx {

namespace {

std::uint32_t readU32(const char* p) {
  std::uint32_t v = 0;
  // Works from p[3] down to p[0], so p[0] ends up least significant: the bytes 01 00 00 00 give 1.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

void writeU32(char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFFu);
}

float readF32(const char* p) { return std::bit_cast<float>(readU32(p)); }

}  // namespace

PeerFrameState CheckPeerFrame(std::string_view bytes, std::size_t* frameSize) {
  if (bytes.size() < kPeerHeaderSize) return PeerFrameState::Incomplete;
  const std::uint32_t length = readU32(bytes.data() + 4);
  // The length is judged from the header alone, so an oversized or undersized frame is refused
  // after its first 8 bytes, without waiting for the rest.
  if (length > kPeerMaxPayload) return PeerFrameState::TooLong;
  if (length < kPeerRecordSize) return PeerFrameState::TooShort;
  // Set before the completeness test, so a caller with an Incomplete frame still learns how many
  // bytes to wait for.
  if (frameSize) *frameSize = kPeerHeaderSize + length;
  return bytes.size() >= kPeerHeaderSize + length ? PeerFrameState::Complete
                                                  : PeerFrameState::Incomplete;
}

PeerRequest DecodePeerFrame(std::string_view frame) {
  PeerRequest q;
  q.kind = readU32(frame.data());
  const char* rec = frame.data() + kPeerHeaderSize;
  std::size_t n = static_cast<unsigned char>(rec[0]);
  // A length byte can be up to 255; cutting it to 50 keeps the name inside its 50 bytes, which sit
  // after the length byte at offsets 1 to 50.
  if (n > kPeerNameSize) n = kPeerNameSize;
  q.record.Name = AnsiToUtf8(std::string_view(rec + 1, n));
  // The floats sit at offsets 51 and 55, so the record ends at 59, kPeerRecordSize.
  q.record.lambda = readF32(rec + 51);
  q.record.rmp = readF32(rec + 55);
  return q;
}

std::string EncodePeerRecord(const TPeerGroundRecord& r, int nameLength) {
  std::string out(kPeerRecordSize, '\0');
  std::string name = Utf8ToAnsi(r.Name);
  if (name.size() > kPeerNameSize) name.resize(kPeerNameSize);
  // Only the low byte of an override is kept: 300 is sent as 44.
  out[0] = static_cast<char>(nameLength >= 0 ? nameLength & 0xFF : static_cast<int>(name.size()));
  std::memcpy(out.data() + 1, name.data(), name.size());
  writeU32(out.data() + 51, std::bit_cast<std::uint32_t>(r.lambda));
  writeU32(out.data() + 55, std::bit_cast<std::uint32_t>(r.rmp));
  return out;
}

std::string EncodePeerFrame(std::uint32_t kind, std::string_view payload) {
  std::string out(kPeerHeaderSize, '\0');
  writeU32(out.data(), kind);
  writeU32(out.data() + 4, static_cast<std::uint32_t>(payload.size()));
  out.append(payload);
  return out;
}

std::array<char, 4> EncodePeerReply(std::int32_t reply) {
  std::array<char, 4> b{};
  writeU32(b.data(), static_cast<std::uint32_t>(reply));
  return b;
}

std::int32_t DecodePeerReply(const char* bytes) {
  return static_cast<std::int32_t>(readU32(bytes));
}

std::string PeerNameForLog(const std::string& utf8Name) {
  std::string out;
  for (std::size_t i = 0; i < utf8Name.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8Name[i]);
    if (c < 0x20 || c == 0x7F) continue;
    // C1 controls (U+0080..U+009F) are 0xC2 0x80..0x9F in UTF-8.
    if (c == 0xC2 && i + 1 < utf8Name.size()) {
      const auto d = static_cast<unsigned char>(utf8Name[i + 1]);
      if (d >= 0x80 && d <= 0x9F) {
        ++i;
        continue;
      }
    }
    out.push_back(static_cast<char>(c));
  }
  return out;
}

std::string PeerValuesProblem(const TPeerGroundRecord& r) {
  // The negated comparison also rejects zero, so lambda must be strictly positive.
  if (!std::isfinite(r.lambda) || !(r.lambda > 0.0f) || r.lambda > 99.999f)
    return "ground conductivity out of range";
  if (!std::isfinite(r.rmp) || !(r.rmp > 0.0f) || r.rmp > 9.999f)
    return "borehole resistance out of range";
  return {};
}

}  // namespace jyx
