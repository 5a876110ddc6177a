#pragma once
// Helpers of the window tests: temporary folders, files, and the scripted services.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/services.h"

namespace jyx::test {

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline bool exists(const std::string& path) {
  return QFileInfo::exists(QString::fromStdString(path));
}

inline void makeDir(const std::string& path) { QDir().mkpath(QString::fromStdString(path)); }

inline std::vector<std::string> boxTexts() {
  std::vector<std::string> t;
  for (const auto& b : messages().shown()) t.push_back(b.text);
  return t;
}

/// A temporary folder, the current directory put back afterwards, the services emptied.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    messages().reset();
    fileDialogs().reset();
  }
  void TearDown() override { QDir::setCurrent(startDir_); }

  /// A path inside the temporary folder (no trailing separator for "").
  std::string dir(const std::string& rel = {}) const {
    const std::string root = tmp_.path().toStdString();
    return rel.empty() ? root : root + "/" + rel;
  }

  QTemporaryDir tmp_;
  QString startDir_ = QDir::currentPath();
};

}  // namespace jyx::test
