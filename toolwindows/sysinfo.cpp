/*
 * Gathers facts about the computer on Linux and lays them out as the labelled lines of the system
 * information text. LocalSystemFacts::facts fills one SystemFacts from Qt's system queries, the
 * environment, the locale and small files under /proc and /sys. SystemInfoLines formats any
 * SystemFacts; its Windows checks apply only when platform is "Windows", which facts here never
 * sets. RoundedUnits and MemInfoFromText take their input as arguments, so they work on any byte
 * count or meminfo text.
 */
#include "toolwindows/sysinfo.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QSysInfo>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/systemfolders.h"

namespace jyx {

namespace {

std::string line(const std::string& label, const std::string& value) {
  char pad[40];
  // A left-justified field of 35 columns: "Memory" gets 29 spaces, so the colons of the short
  // labels line up; snprintf cuts text past 39 characters.
  std::snprintf(pad, sizeof pad, "%-35s", label.c_str());
  // A label longer than 35 characters is kept whole.
  return (label.size() >= 35 ? label : std::string(pad)) + ": " + value;
}

const char* yesNo(bool b) { return b ? "Yes" : "No"; }

// At most 64 KiB, trimmed (the trailing line break of /sys files goes); a file that cannot be
// opened gives an empty value, not an error.
std::string readSmallFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(64 * 1024).trimmed().toStdString();
}

// Used for the date and time separators: "dd/MM/yyyy" gives "/"; quotes, which enclose literal
// text in Qt formats, are passed over; empty when there is no such character.
std::string firstNonLetter(const QString& format) {
  for (const QChar c : format)
    if (!c.isLetter() && c != QLatin1Char('\'')) return QString(c).toStdString();
  return {};
}

/// The value after the colon of the first line that starts with key (/proc files).
std::string keyValue(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) {
    // A plain prefix test, so "model" would also match "model name"; callers pass "model\t" for
    // the model number.
    if (l.rfind(key, 0) != 0) continue;
    const auto colon = l.find(':');
    if (colon == std::string::npos) continue;
    const auto b = l.find_first_not_of(" \t", colon + 1);
    // A key with nothing after its colon gives an empty value.
    return b == std::string::npos ? std::string() : l.substr(b);
  }
  return {};
}

std::string macAddress() {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> names;
  // With the error code, a missing /sys/class/net ends the loop at once and the address is empty.
  for (const auto& e : fs::directory_iterator("/sys/class/net", ec))
    names.push_back(e.path().filename().string());
  // Sorted by name, so the same interface is picked on every run; loopback and all-zero addresses
  // are skipped.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    if (n == "lo") continue;
    const std::string a = readSmallFile("/sys/class/net/" + n + "/address");
    if (!a.empty() && a != "00:00:00:00:00:00") return a;
  }
  return {};
}

}  // namespace

// Rounds bytes to the nearest unit of 2^shift, halves to even: with shift 20, 1.5 MiB gives 2 and
// 2.5 MiB gives 2.
std::uint64_t RoundedUnits(std::uint64_t bytes, int shift) {
  const std::uint64_t unit = std::uint64_t{1} << shift;
  const std::uint64_t q = bytes >> shift;
  const std::uint64_t r = bytes & (unit - 1);
  const std::uint64_t half = unit >> 1;
  // r == half with q odd rounds up, with q even down.
  if (r > half || (r == half && (q & 1))) return q + 1;
  return q;
}

void MemInfoFromText(const std::string& meminfo, SystemFacts& f) {
  // /proc/meminfo gives values in kB; from_chars stops at the " kB" suffix, and the value is
  // returned in bytes.
  auto kib = [&](const char* key, bool* found) -> std::uint64_t {
    const std::string v = keyValue(meminfo, key);
    std::uint64_t n = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    *found = r.ec == std::errc() && !v.empty();
    return *found ? n * 1024 : 0;
  };
  bool okTotal = false, okAvail = false, okSwap = false, okSwapFree = false;
  f.totalPhys = kib("MemTotal:", &okTotal);
  f.availPhys = kib("MemAvailable:", &okAvail);
  const std::uint64_t swap = kib("SwapTotal:", &okSwap);
  const std::uint64_t swapFree = kib("SwapFree:", &okSwapFree);
  // As the paging file of other systems: the commit limit is memory plus swap.
  f.totalPageFile = f.totalPhys + swap;
  f.availPageFile = f.availPhys + swapFree;
  // The share of memory in use, rounded half up: total 16 and available 4 give (1200 + 8) / 16 =
  // 75 %. min keeps a larger available value from wrapping; 0 when either value is missing.
  f.memoryLoad = okTotal && okAvail && f.totalPhys > 0
                     ? static_cast<int>((100 * (f.totalPhys - std::min(f.availPhys, f.totalPhys)) +
                                         f.totalPhys / 2) /
                                        f.totalPhys)
                     : 0;
}

SystemFacts LocalSystemFacts::facts() const {
  SystemFacts f;
  f.computerName = QSysInfo::machineHostName().toStdString();
  // USER first, then the password entry of the effective user; empty when both fail.
  const QByteArray user = qgetenv("USER");
  f.userName = user.toStdString();
  if (f.userName.empty()) {
    if (const passwd* pw = getpwuid(geteuid())) f.userName = pw->pw_name;
  }
  f.osDescription = QSysInfo::prettyProductName().toStdString();
  const QString kernel = QSysInfo::kernelVersion();
  // For "6.5.0-14-generic": major 6, minor 5, build 0 (the part before '-'); a missing part gives
  // 0.
  const QStringList parts = kernel.split(QLatin1Char('.'));
  f.osMajor = parts.value(0).toInt();
  f.osMinor = parts.value(1).toInt();
  f.osBuild = parts.value(2).section(QLatin1Char('-'), 0, 0).toInt();
  f.macAddress = macAddress();
  f.osVersionText = (QSysInfo::kernelType() + QLatin1Char(' ') + kernel + QStringLiteral(" (") +
                     QSysInfo::prettyProductName() + QLatin1Char(')'))
                        .toStdString();
  f.platform = "Linux";
  f.logicalProcessors = LogicalProcessorCount();
  const QString arch = QSysInfo::currentCpuArchitecture();
  // Qt's architecture names mapped to pa-prefixed names; any other architecture gives "paUnknown".
  f.architecture = arch == QLatin1String("x86_64") ? "paX64"
                   : arch == QLatin1String("i386") ? "paX86"
                   : arch == QLatin1String("ia64") ? "paIA64"
                                                   : "paUnknown";
  const std::string cpuinfo = readSmallFile("/proc/cpuinfo");
  const std::string vendor = keyValue(cpuinfo, "vendor_id");
  // The identifier is built only when cpuinfo has a vendor_id line; otherwise it keeps its
  // default.
  if (!vendor.empty())
    f.processorIdentifier = arch.toStdString() + " Family " + keyValue(cpuinfo, "cpu family") +
                            " Model " + keyValue(cpuinfo, "model\t") + " Stepping " +
                            keyValue(cpuinfo, "stepping") + ", " + vendor;
  f.processorName = keyValue(cpuinfo, "model name");
  // Administrator means the effective user id is 0.
  f.isAdministrator = geteuid() == 0;
  // A remote session means SSH_CONNECTION is set and not empty.
  f.isRemoteSession = !qgetenv("SSH_CONNECTION").isEmpty();
  f.biosVendor = readSmallFile("/sys/class/dmi/id/bios_vendor");
  f.systemManufacturer = readSmallFile("/sys/class/dmi/id/sys_vendor");

  const QLocale loc = QLocale::system();
  f.country = QLocale::territoryToString(loc.territory()).toStdString();
  f.language = QLocale::languageToString(loc.language()).toStdString();
  f.decimalPoint = loc.decimalPoint().toStdString();
  f.thousandsSeparator = loc.groupSeparator().toStdString();
  f.currencySymbol = loc.currencySymbol().toStdString();
  f.shortDateFormat = loc.dateFormat(QLocale::ShortFormat).toStdString();
  f.dateSeparator = firstNonLetter(loc.dateFormat(QLocale::ShortFormat));
  f.timeSeparator = firstNonLetter(loc.timeFormat(QLocale::ShortFormat));
  f.firstDayOfWeek = loc.dayName(1, QLocale::LongFormat).toStdString();
  // ";" where the decimal point is a comma, so lists do not clash with numbers; "," otherwise.
  f.listSeparator = loc.decimalPoint() == QLatin1String(",") ? ";" : ",";

  f.documents = PersonalDocumentsRoot();
  f.commonAppData = SharedDocumentsRoot();
  f.localAppData =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
  f.programFiles = "/usr";
  f.commonDocuments = SharedDocumentsRoot();
  // style, startDir and workDir are optional callbacks; unset ones leave their facts empty.
  if (style) f.style = style();
  f.exeDir = (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString();
  if (startDir) f.startDir = startDir();
  if (workDir) f.workDir = workDir();
  // A missing /proc/meminfo leaves every memory value and the load at 0.
  MemInfoFromText(readSmallFile("/proc/meminfo"), f);
  return f;
}

std::vector<std::string> SystemInfoLines(const SystemFacts& f) {
  const bool windows = f.platform == "Windows";
  // Only Windows facts with version 10.0 and build 22000 or later get " [Win 11]"; all others end
  // with ".".
  const bool win11 = windows && f.osMajor == 10 && f.osMinor == 0 && f.osBuild >= 22000;
  std::string manufacturer = f.systemManufacturer;
  if (windows) manufacturer += f.osMajor >= 10 ? " OE604" : " U604";
  const bool is64 = f.architecture == "paX64" || f.architecture == "paIA64";
  // MB by shift 20, GB by shift 30: 16318504 kB is 16710148096 bytes, 15936 MB and, with 15.56
  // rounded, 16 GB.
  auto mb = [](std::uint64_t b) { return std::to_string(RoundedUnits(b, 20)); };
  // The empty strings are blank lines between the groups of the text.
  return {
      line("Computer Name", f.computerName),
      line("User Name", f.userName),
      line("Version ", "4.3. March 27, 2024"),
      line("Description", f.osDescription),
      line("Win32MajorVersionEx", std::to_string(f.osMajor)),
      line("Win32MinorVersionEx", std::to_string(f.osMinor)),
      line("MAC Address", f.macAddress),
      line("TOSVersion.ToString ", f.osVersionText + (win11 ? " [Win 11]" : ".")),
      line("TOSVersion.Platform ", f.platform),
      line("Processor Count (logical)", std::to_string(f.logicalProcessors)),
      line("Processor Architecture", f.architecture),
      line("Processor Identifier", f.processorIdentifier),
      line("Processor Name", f.processorName),
      line("Is 64 Bit?", yesNo(is64)),
      line("Is Administrator?", yesNo(f.isAdministrator)),
      line("Is WindowsServer", yesNo(f.isWindowsServer)),
      line("Is Server", yesNo(f.isServer)),
      line("Is IsRemoteSession", yesNo(f.isRemoteSession)),
      line("BIOS Vender", f.biosVendor),
      line("System Manufacturer", manufacturer),
      "",
      line("Country", f.country),
      line("Language", f.language),
      line("Decimal point", f.decimalPoint),
      line("Thousands Separator", f.thousandsSeparator),
      line("Currency Symbol", f.currencySymbol),
      line("Short date format string", f.shortDateFormat),
      line("Date field separator", f.dateSeparator),
      line("Time field separator", f.timeSeparator),
      line("First day of week", f.firstDayOfWeek),
      line("List separator", f.listSeparator),
      "",
      line("[Current User]\\My Documents", f.documents),
      line("All Users\\Application Data", f.commonAppData),
      line("[User Specific]\\Application Data", f.localAppData),
      line("Program Files", f.programFiles),
      line("All Users\\Documents", f.commonDocuments),
      line("Style", f.style),
      "",
      line("EXE directory: ", f.exeDir),
      line("Start up directory: ", f.startDir),
      line("Current directory: ", f.workDir),
      "",
      line("Memory", std::to_string(RoundedUnits(f.totalPhys, 30)) + " GB"),
      line("Memory in use", std::to_string(f.memoryLoad) + " %"),
      " - " + mb(f.totalPhys) + " MB of physical memory",
      " - " + mb(f.availPhys) + " MB of available physical memory",
      " - " + mb(f.totalPageFile) + " MB that can be stored in the paging file",
      " - " + mb(f.availPageFile) + " MB available in the paging file",
  };
}

}  // namespace jyx
