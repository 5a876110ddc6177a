#pragma once
// The printer and chart language shared by the chart windows a test builds.

#include "charts/chartwindow.h"

namespace jyx::test {

inline ChartContext& charts() {
  static ChartContext context;
  return context;
}

}  // namespace jyx::test
