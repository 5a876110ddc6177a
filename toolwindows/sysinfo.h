#pragma once
/// @file sysinfo.h
/// @brief The facts of the system information window and its 49 lines. The facts come
/// from a provider, so that tests feed fixed ones; the program's provider reads
/// /proc, /sys, QSysInfo and QLocale. A fact that cannot be read is empty.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace jyx {

struct SystemFacts {
  std::string computerName;
  std::string userName;
  std::string osDescription;  // the operating system's full description
  int osMajor = 0;
  int osMinor = 0;
  int osBuild = 0;
  std::string macAddress;
  std::string osVersionText;  // name, version and build as one text
  std::string platform;       // "Windows", "MacOS", "iOS", "Android", "WinRT" or "Linux"
  int logicalProcessors = 0;
  std::string architecture;  // "paUnknown", "paX64", "paIA64" or "paX86"
  std::string processorIdentifier;
  std::string processorName;
  bool isAdministrator = false;
  bool isWindowsServer = false;
  bool isServer = false;
  bool isRemoteSession = false;
  std::string biosVendor;
  std::string systemManufacturer;
  // Regional settings of the system's default locale
  std::string country, language, decimalPoint, thousandsSeparator, currencySymbol;
  std::string shortDateFormat, dateSeparator, timeSeparator, firstDayOfWeek, listSeparator;
  // Folders
  std::string documents, commonAppData, localAppData, programFiles, commonDocuments;
  std::string style;  // the active visual style
  std::string exeDir, startDir, workDir;
  // Memory, bytes
  std::uint64_t totalPhys = 0, availPhys = 0, totalPageFile = 0, availPageFile = 0;
  int memoryLoad = 0;  // percent in use
};

/// Where the facts come from.
class SystemFactsProvider {
 public:
  virtual ~SystemFactsProvider() = default;
  virtual SystemFacts facts() const = 0;
};

/// The facts of this computer. The program's own facts (style, folders) come from
/// the functions given.
class LocalSystemFacts : public SystemFactsProvider {
 public:
  std::function<std::string()> style;
  std::function<std::string()> startDir;
  std::function<std::string()> workDir;
  SystemFacts facts() const override;
};

/// @brief The window's 49 lines.
std::vector<std::string> SystemInfoLines(const SystemFacts& f);

/// @brief Bytes in whole units of 2^shift (20: MiB, 30: GiB), rounded half to even.
std::uint64_t RoundedUnits(std::uint64_t bytes, int shift);

/// Readers of the memory figures, for tests: the text of /proc/meminfo.
void MemInfoFromText(const std::string& meminfo, SystemFacts& f);

}  // namespace jyx
