/*
 * Each trace call appends exactly one line to the recording UI's trace list, with numbers written
 * as text: 5e-7 reads "0" and 123456 reads "1.23E005". DClear empties the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/trace.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

TEST(Trace, AppendsOneLinePerCallAndClears) {
  test::RecordingUi ui;
  Ds(ui, "run_tfstep H:");
  Di(ui, -2147483647 - 1);
  Di(ui, 42);
  Dsr(ui, "B", 0.0005f);
  Dr(ui, 5e-7f);
  Dr(ui, 123456.0f);
  EXPECT_EQ(ui.trace, (std::vector<std::string>{"run_tfstep H:", "-2147483648", "42", "B 0.0005",
                                                "0", "1.23E005"}));
  DClear(ui);
  EXPECT_TRUE(ui.trace.empty());
}

}  // namespace
}  // namespace jyx
