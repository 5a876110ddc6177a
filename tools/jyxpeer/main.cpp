// jyxpeer: sends a ground data record to a running Jyx over the peer link and prints
// the reply (10 x total borehole length in m, or a negative code).

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "peerlink/peerrecord.h"
#include "tools/jyxpeer/peerclient.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: jyxpeer [--socket PATH] [--kind N] NAME LAMBDA RMP\n"
               "  LAMBDA  ground thermal conductivity, W/(m K)\n"
               "  RMP     borehole thermal resistance, (m K)/W\n"
               "Prints the reply: 10 x total borehole length in m, or -1 no depth found,\n"
               "-2 not run or cancelled, -3 busy, -4 bad request.\n");
}

// Succeeds only when from_chars reads the whole text, so "1.5x" or an empty argument is refused.
bool parseFloat(const char* text, float& v) {
  const char* end = text + std::strlen(text);
  const auto r = std::from_chars(text, end, v);
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

int main(int argc, char** argv) {
  std::string socket = jyx::DefaultPeerSocketPath();
  unsigned kind = jyx::kPeerKindGroundRecord;
  int i = 1;
  // Options are read in pairs ahead of the positional arguments. For "--kind 3 a 1.2 0.1", i moves
  // from 1 to 3 and leaves three arguments. An option with no value after it ends the loop and is
  // counted as positional.
  for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
    if (std::strcmp(argv[i], "--socket") == 0) {
      socket = argv[i + 1];
    } else if (std::strcmp(argv[i], "--kind") == 0) {
      const char* t = argv[i + 1];
      // A negative or overflowing number is refused, since kind is unsigned.
      if (std::from_chars(t, t + std::strlen(t), kind).ec != std::errc()) {
        usage();
        return 2;
      }
    } else {
      usage();
      return 2;
    }
  }
  if (argc - i != 3) {
    usage();
    return 2;
  }
  jyx::TPeerGroundRecord r;
  r.Name = argv[i];
  if (!parseFloat(argv[i + 1], r.lambda) || !parseFloat(argv[i + 2], r.rmp)) {
    usage();
    return 2;
  }
  // Exit 1 means the link failed. A negative reply code is still printed and exits 0.
  std::int32_t reply = 0;
  const std::string err =
      jyx::SendPeerBytes(socket, jyx::EncodePeerFrame(kind, jyx::EncodePeerRecord(r)), &reply);
  if (!err.empty()) {
    std::fprintf(stderr, "jyxpeer: %s\n", err.c_str());
    return 1;
  }
  std::printf("%d\n", reply);
  return 0;
}
