/*
 * Answers a peer's request with a total length in tenths. A ground record is checked first, then
 * its conductivity and resistance are written into the dialogs' fields. Those values are converted
 * into display units and the given resistances are chosen. Then the required length run supplies a
 * depth, which becomes the reply. Every outcome is written to the optional log. A refused record
 * stops before the run, while other request kinds leave the design alone but still run.
 */
#include "peerlink/peerhandler.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "document/documentstate.h"
#include "engine/format.h"
#include "engine/units.h"

namespace jyx {

namespace {

// Writes the value in fixed point with digits after the point, whatever the user's locale, as the
// log line for lambda needs.
std::string formatFixed(float v, int digits) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, digits);
  return std::string(buf, r.ptr);
}

// As printf's "%.<digits>g" in the C locale, whatever the user's locale.
std::string formatGeneral(float v, int digits) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v),
                               std::chars_format::general, digits);
  return std::string(buf, r.ptr);
}

}  // namespace

// Total length in tenths: 3 boreholes of 120.25 give 3607.5, which rounds to the even 3608. Zero,
// negative, non-finite or too large totals reply kPeerNoDepth.
std::int32_t PeerLengthReply(std::int32_t numBoreholes, float depth) {
  const double tenths = 10.0 * static_cast<double>(numBoreholes) * static_cast<double>(depth);
  if (!std::isfinite(tenths) || tenths >= std::numeric_limits<std::int32_t>::max())
    return kPeerNoDepth;
  const double r = std::nearbyint(tenths);  // the default rounding: half to even
  return r > 0 ? static_cast<std::int32_t>(r) : kPeerNoDepth;
}

void PeerRequestHandler::writeLog(const std::string& line) const {
  if (log) log(line);
}

bool PeerRequestHandler::ApplyPeerRecord(const TPeerGroundRecord& r) {
  const std::string problem = PeerValuesProblem(r);
  // A refused record returns before any field or the saved mark is touched.
  if (!problem.empty()) {
    writeLog("Refused record \"" + PeerNameForLog(r.Name) + "\" (" + problem +
             "): the design is unchanged.");
    return false;
  }
  writeLog("Received record at " + (timeText ? timeText() : std::string()));
  writeLog(PeerNameForLog(r.Name));
  writeLog("lambda = " + formatFixed(r.lambda, 4));
  writeLog("rmp = " + formatGeneral(r.rmp, 5));
  // The dialogs' fields hold display units.
  const units::System system = InputUnits(s_.win.MainForm);
  s_.win.GroundPropForm.TC =
      static_cast<double>(units::ToDisplay(units::Quantity::Conductivity, r.lambda, system));
  s_.win.BTRForm.RGGroup = 1;  // the given resistances
  s_.win.BTRForm.FG =
      static_cast<double>(units::ToDisplay(units::Quantity::Resistance, r.rmp, system));
  s_.flags.ProjectSaved = false;
  return true;
}

std::int32_t PeerRequestHandler::handle(const PeerRequest& request) {
  if (request.isGroundRecord()) {
    if (!ApplyPeerRecord(request.record)) return kPeerBadRequest;
  } else {
    writeLog("Received a request of kind " + std::to_string(request.kind & 0xFFu) +
             ": the design is unchanged.");
  }
  // An unset runner or a null result replies kPeerNotRun rather than a depth, as a cancelled run
  // does.
  const RunResult* run = runRequiredLength ? runRequiredLength() : nullptr;
  if (run == nullptr) {
    writeLog("The required length was not run.");
    return kPeerNotRun;
  }
  if (run->run.SolveCancelled) {
    writeLog("The required length run was cancelled.");
    return kPeerNotRun;
  }
  if (!run->run.SearchSolutionFound) {
    // With the run's message: why there is none (the depth needed may be deeper than a
    // run takes).
    const std::string& why = run->run.FirstSolverMessage;
    writeLog(why.empty() ? std::string("No depth found.") : "No depth found: " + why);
    return kPeerNoDepth;
  }
  const std::int32_t reply = PeerLengthReply(s_.design.bh.NumBoreholes, run->depth);
  writeLog("Reply: " + std::to_string(reply));
  return reply;
}

}  // namespace jyx
