/// @file computeinfo.cpp
/// @brief /proc/cpuinfo and the OpenCL loader.

#include "infotools/computeinfo.h"

#include <dlfcn.h>

#include <cstdint>
#include <fstream>

#include "engine/textutil.h"

namespace jyx {

namespace {

// The few OpenCL entry points used here, with the types of the OpenCL 1.0 API.
using cl_int = std::int32_t;
using cl_uint = std::uint32_t;
using cl_platform_id = void*;
using cl_device_id = void*;
using GetPlatformIDs = cl_int (*)(cl_uint, cl_platform_id*, cl_uint*);
using GetPlatformInfo = cl_int (*)(cl_platform_id, cl_uint, std::size_t, void*, std::size_t*);
using GetDeviceIDs = cl_int (*)(cl_platform_id, std::uint64_t, cl_uint, cl_device_id*, cl_uint*);
using GetDeviceInfo = cl_int (*)(cl_device_id, cl_uint, std::size_t, void*, std::size_t*);
// Codes passed to the info and device-list calls; kDeviceTypeAll asks for devices of every type.
constexpr cl_uint kPlatformName = 0x0902;
constexpr cl_uint kDeviceName = 0x102B;
constexpr std::uint64_t kDeviceTypeAll = 0xFFFFFFFF;
// Caps each ID array, so if the loader reports 100 platforms, only the first 64 are fetched.
constexpr cl_uint kMaxEntries = 64;

// Uses the two-call pattern: the first call asks only for the size and gives up on failure, zero
// or more than 4096 bytes. The second call fills a buffer of that size, the text is cut at its
// first NUL and trimmed. For a reported size of 12 holding an 11-character name and its
// terminator, the result has 11 characters. Any failure gives an empty string.
template <typename Fn, typename Id>
std::string InfoString(Fn fn, Id id, cl_uint what) {
  std::size_t size = 0;
  if (fn(id, what, 0, nullptr, &size) != 0 || size == 0 || size > 4096) return {};
  std::string s(size, '\0');
  if (fn(id, what, size, s.data(), nullptr) != 0) return {};
  s.resize(s.find('\0') == std::string::npos ? s.size() : s.find('\0'));
  return Trim(s);
}

}  // namespace

// Splits each line at its first colon and trims both sides; lines without a colon are skipped.
// Each "processor" key counts one logical processor, and only the first "model name" and the first
// fallback value are kept. An unreadable file gives an empty name and a count of 0.
CpuInfo ReadCpuInfo(const std::string& path) {
  CpuInfo info;
  std::ifstream in(path);
  std::string line, fallback;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, colon));
    const std::string value = Trim(line.substr(colon + 1));
    if (key == "processor") ++info.logical;
    if (key == "model name" && info.name.empty()) info.name = value;
    if ((key == "Hardware" || key == "cpu model") && fallback.empty()) fallback = value;
  }
  if (info.name.empty()) info.name = fallback;
  return info;
}

std::vector<OpenClPlatform> OpenClPlatforms() {
  std::vector<OpenClPlatform> out;
  // RTLD_LOCAL keeps the loader's symbols out of the global namespace; they are reached only
  // through dlsym below.
  void* lib = dlopen("libOpenCL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return out;
  auto sym = [lib](const char* n) { return dlsym(lib, n); };
  const auto getPlatforms = reinterpret_cast<GetPlatformIDs>(sym("clGetPlatformIDs"));
  const auto platformInfo = reinterpret_cast<GetPlatformInfo>(sym("clGetPlatformInfo"));
  const auto getDevices = reinterpret_cast<GetDeviceIDs>(sym("clGetDeviceIDs"));
  const auto deviceInfo = reinterpret_cast<GetDeviceInfo>(sym("clGetDeviceInfo"));
  cl_uint n = 0;
  // If any of the four entry points is missing, or the count query fails or finds none, the list
  // stays empty.
  if (getPlatforms && platformInfo && getDevices && deviceInfo &&
      getPlatforms(0, nullptr, &n) == 0 && n > 0) {
    std::vector<cl_platform_id> ids(std::min(n, kMaxEntries));
    // The count passed equals the buffer size, so the loader writes at most that many IDs.
    if (getPlatforms(static_cast<cl_uint>(ids.size()), ids.data(), nullptr) == 0) {
      for (cl_platform_id p : ids) {
        OpenClPlatform pl;
        // A platform whose name query fails is still listed, with an empty name.
        pl.name = InfoString(platformInfo, p, kPlatformName);
        cl_uint nd = 0;
        // A platform with no devices, or whose device query fails, appears with an empty device
        // list.
        if (getDevices(p, kDeviceTypeAll, 0, nullptr, &nd) == 0 && nd > 0) {
          std::vector<cl_device_id> devs(std::min(nd, kMaxEntries));
          if (getDevices(p, kDeviceTypeAll, static_cast<cl_uint>(devs.size()), devs.data(),
                         nullptr) == 0)
            for (cl_device_id d : devs)
              pl.devices.push_back(InfoString(deviceInfo, d, kDeviceName));
        }
        out.push_back(std::move(pl));
      }
    }
  }
  // The loader stays loaded: drivers it loaded may have registered exit handlers.
  return out;
}

}  // namespace jyx
