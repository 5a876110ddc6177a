#pragma once
/// @file peerhandler.h
/// @brief What a peer request does to the design: a ground record's conductivity and
/// borehole resistance go into the dialogs' fields (in display units) with the
/// resistance switched to constant values, the required-length search runs, and the
/// reply is the fresh total borehole length (0.1 m units) or a code saying why there
/// is none. No Qt.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/rundriver.h"
#include "peerlink/peerrecord.h"

namespace jyx {

struct DocumentState;

class PeerRequestHandler {
 public:
  explicit PeerRequestHandler(DocumentState& s) : s_(s) {}

  /// One line for the log of the connect window.
  std::function<void(const std::string&)> log;
  /// The main window's "Solve required borehole length" command (reads the dialogs'
  /// fields into the design and runs the search in its progress window): the result of
  /// its run, or null when the command ran nothing.
  std::function<const RunResult*()> runRequiredLength;
  /// The time of day as the log shows it.
  std::function<std::string()> timeText;

  /// @brief Handles one request.
  /// @return 10 × total borehole length in m (half to even), or a PeerReply code
  std::int32_t handle(const PeerRequest& request);

  /// @brief Logs the record and writes it into the dialogs' fields; false (one log line,
  /// nothing applied) when its values cannot be used.
  bool ApplyPeerRecord(const TPeerGroundRecord& r);

 private:
  void writeLog(const std::string& line) const;

  DocumentState& s_;
};

/// @brief Round(10 × boreholes × depth), half to even; 0 or less is no length.
std::int32_t PeerLengthReply(std::int32_t numBoreholes, float depth);

}  // namespace jyx
