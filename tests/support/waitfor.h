#pragma once
// Waiting in a test: for a condition the event loop brings about, never for a time. The
// limit only ends a test whose program hangs; on a crowded machine a run, a timer or a
// socket may take many times what it takes on a quiet one, so it is generous.

#include <QTest>

namespace jyx::test {

/// How long a test waits for something that is bound to come.
inline constexpr int kWaitLimitMs = 60000;

/// Runs the events until condition() holds; false when it still does not after the limit.
template <class Condition>
[[nodiscard]] bool WaitFor(Condition condition, int limitMs = kWaitLimitMs) {
  return QTest::qWaitFor(condition, limitMs);
}

}  // namespace jyx::test
