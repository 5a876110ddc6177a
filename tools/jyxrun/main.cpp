// jyxrun: runs a design through the engine from the command line (see jyxrun.h).
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "engine/atomicfile.h"
#include "tools/jyxrun/jyxrun.h"

namespace {

/// The stop signal that arrived (0: none); set once, by the handler.
volatile std::sig_atomic_t g_stopSignal = 0;

/// Ctrl-C (SIGINT), SIGTERM or SIGHUP: the run stops at once; the temporary files of the
/// report being written are removed (each report file stays the old one or becomes the
/// new one, never half of one). Only async-signal-safe calls here.
extern "C" void StopRun(int signo) {
  g_stopSignal = signo;
  jyx::RemovePendingTempFiles();
  static const char kText[] = "jyxrun: stopped by a signal\n";
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, kText, sizeof kText - 1);
  ::_exit(jyx::kJyxrunSignalBase + signo);
}

void HandleStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = StopRun;
  sigemptyset(&sa.sa_mask);
  // One handler at a time: a second signal waits until the first has ended the process.
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&sa.sa_mask, s);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    // A signal ignored when jyxrun started (a background job of a shell) stays ignored.
    if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(s, &sa, nullptr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  HandleStopSignals();
  std::vector<std::string> args(argv + 1, argv + argc);
  return jyx::RunJyxrun(args, std::cout, std::cerr, JYX_DATA_DIR);
}
