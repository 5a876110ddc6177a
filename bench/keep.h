#pragma once
/// @file keep.h
/// @brief Keep(v): keeps a value a benchmark's loop computed from being optimised away,
/// without writing to it. benchmark::DoNotOptimize on a non-const lvalue hands the value to
/// the compiler as read and written ("+m,r"); GCC may then write a float back wrongly, and
/// several loops read their value again (the next search starts from the depth found).

#include <benchmark/benchmark.h>

namespace jyx::bench {

template <class T>
inline void Keep(const T& value) {
  benchmark::DoNotOptimize(value);
}

}  // namespace jyx::bench
