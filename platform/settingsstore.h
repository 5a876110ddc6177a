#pragma once
/// @file settingsstore.h
/// @brief The per-user store of small settings (the registry-as-ini-file of the
/// original platform): a key path, sections and string values. Integers are stored as
/// decimal text. Backed by an INI file in the user's configuration folder.

#include <memory>
#include <string>

class QSettings;

namespace jyx {

class RegistryIniFile {
 public:
  /// @brief Opens the store under the key path (for example "RecFileJYX").
  explicit RegistryIniFile(const std::string& keyPath);
  ~RegistryIniFile();
  RegistryIniFile(const RegistryIniFile&) = delete;
  RegistryIniFile& operator=(const RegistryIniFile&) = delete;

  std::string readString(const std::string& section, const std::string& ident,
                         const std::string& def = {}) const;
  /// @return the stored decimal value, def when absent or not a number
  long readInteger(const std::string& section, const std::string& ident, long def) const;
  void writeString(const std::string& section, const std::string& ident, const std::string& value);
  void writeInteger(const std::string& section, const std::string& ident, long value);
  /// @brief Removes the section with all its values.
  void eraseSection(const std::string& section);
  /// @brief Writes pending changes to the disk.
  void sync();

  /// @brief The file that holds the store (for tests and the system information).
  static std::string storeFile();

 private:
  std::string key_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace jyx
