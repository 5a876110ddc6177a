/*
 * Keeps per-user settings in a user-scope INI file through QSettings, addressing each value by key
 * path, section and ident joined with slashes. Each store and storeFile open the same location, so
 * the file name that storeFile reports is the one the stores write to. Integers go through the
 * string methods as decimal text.
 */
#include "platform/settingsstore.h"

#include <QSettings>
#include <charconv>

namespace jyx {

namespace {

std::unique_ptr<QSettings> openStore() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Halvek", "JYX");
}

// For key "RecFileJYX", section "Window" and ident "Left", the QSettings key is
// "RecFileJYX/Window/Left".
QString path(const std::string& key, const std::string& section, const std::string& ident) {
  return QString::fromStdString(key + "/" + section + "/" + ident);
}

}  // namespace

RegistryIniFile::RegistryIniFile(const std::string& keyPath)
    : key_(keyPath), settings_(openStore()) {}

RegistryIniFile::~RegistryIniFile() = default;

std::string RegistryIniFile::readString(const std::string& section, const std::string& ident,
                                        const std::string& def) const {
  const QVariant v = settings_->value(path(key_, section, ident));
  // Only an absent key yields def; a stored empty string is valid and comes back empty.
  return v.isValid() ? v.toString().toStdString() : def;
}

long RegistryIniFile::readInteger(const std::string& section, const std::string& ident,
                                  long def) const {
  const std::string t = readString(section, ident);
  long v = 0;
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must parse, so "42" gives 42, while "42x", an empty text or a value beyond
  // long's range gives def.
  return ec == std::errc() && p == t.data() + t.size() && !t.empty() ? v : def;
}

void RegistryIniFile::writeString(const std::string& section, const std::string& ident,
                                  const std::string& value) {
  settings_->setValue(path(key_, section, ident), QString::fromStdString(value));
}

void RegistryIniFile::writeInteger(const std::string& section, const std::string& ident,
                                   long value) {
  writeString(section, ident, std::to_string(value));
}

void RegistryIniFile::eraseSection(const std::string& section) {
  settings_->remove(QString::fromStdString(key_ + "/" + section));
}

void RegistryIniFile::sync() { settings_->sync(); }

std::string RegistryIniFile::storeFile() { return openStore()->fileName().toStdString(); }

}  // namespace jyx
