#pragma once
// The outputs a test compares with files kept in tests/data are made again by
// `scripts/golden.py update BUILD_DIR`: it runs the tests with JYX_RECORD_KEPT=1 set, and a
// test that compares with a kept file then writes what it made into that file instead.

#include <cstdlib>

namespace jyx::test {

/// @brief True when the tests write their kept files anew instead of comparing with them.
inline bool RecordingKept() { return std::getenv("JYX_RECORD_KEPT") != nullptr; }

}  // namespace jyx::test
