#pragma once
/// @file computeinfo.h
/// @brief What the numerical options window shows about the computer: the processor's
/// name and logical processor count from /proc/cpuinfo, and the OpenCL platforms and
/// devices that the OpenCL loader finds.

#include <string>
#include <vector>

namespace jyx {

struct CpuInfo {
  std::string name;  // "model name" of the first processor; empty when unknown
  int logical = 0;   // number of logical processors listed
};

/// @brief Reads a cpuinfo file (the system's is "/proc/cpuinfo"). Falls back to the
/// "Hardware" or "cpu model" line where there is no "model name" line.
CpuInfo ReadCpuInfo(const std::string& path = "/proc/cpuinfo");

struct OpenClPlatform {
  std::string name;
  std::vector<std::string> devices;
};

/// @brief The OpenCL platforms and their devices. The OpenCL ICD loader is loaded by its
/// soname ("libOpenCL.so.1") through the system's library search, never from a path
/// the user can set; without the loader or without a driver the list is empty.
std::vector<OpenClPlatform> OpenClPlatforms();

}  // namespace jyx
