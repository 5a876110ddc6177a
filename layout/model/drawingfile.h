#pragma once
/// @file drawingfile.h
/// @brief The drawing file ("*.CAD"): a 16-byte header, the creator map, the objects and
/// the application block with its version gates; the version questions asked while
/// reading, and the checks that refuse a damaged or foreign file before anything of the
/// current drawing changes (the file is parsed whole, then swapped in).
///
/// Little-endian throughout. Header: the container format version negated (−17985), the
/// application ID (−1), the application version (0x01000000) and a build-environment code
/// (0x18000000).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engineui.h"
#include "layout/model/drawing.h"

namespace jyx::layout {

inline constexpr std::int32_t FileFormatVersion = -17985;  // −0x4641
inline constexpr std::int32_t FileApplicationId = -1;
inline constexpr std::uint32_t CurrentAppVersion = 0x01000000;
inline constexpr std::int32_t FileBuildCode = 0x18000000;
inline constexpr std::int32_t AppBlockVersion = 2000;
inline constexpr std::int32_t AppBuildNumber = 403;
inline constexpr int AppBlockSize = 109;
inline constexpr int ProjNameMax = 20;

/// @brief The application block. A reader takes each group only when Version reaches its
/// gate (1000, 1005, 1006, 2000); the fields of a group not read keep their defaults.
struct TLayoutAppBlock {
  std::int32_t Version = AppBlockVersion;
  std::string ProgramTag = "JYX";  // short string of 10 characters
  std::int32_t Build = AppBuildNumber;
  std::int32_t RefLogX = 0;  // gate 1000
  std::int32_t RefLogY = 0;
  float ScaleFactor = 1000;
  std::int32_t EndMarkRadius = 0;    // gate 1005; px, applied when above 0
  std::int32_t DrillPenWidth = 0;    // px, applied when above 0
  std::int32_t TextFontSize = 0;     // pt, applied when above 0
  std::int32_t DefaultLength = 100;  // gate 1006; m, "Set length:"
  std::int32_t DefaultD = 5;         // "Set D:"
  std::string ProjName;              // gate 2000; UTF-8, at most 20 characters on disk
  double P1Lat = 0, P1Long = 0;      // degrees
  double P2Lat = 0, P2Long = 0;      // degrees
  std::int32_t BHStartNum = 1;       // first borehole number
  bool Transform = false;            // "Transform"
};

/// @brief The 109 bytes of a block (always written with version 2000).
std::string WriteAppBlock(const TLayoutAppBlock& b);

/// @brief "a.b.c.d" of an application version: the four bytes of |v|, most significant first.
std::string VersionText(std::int64_t v);

/// @brief The whole file: header, creator map, the living objects in order and the block.
std::string WriteDrawingFile(const TDrawing& d, const TLayoutAppBlock& b);

enum class ReadStatus { Ok, Cancelled, Damaged };
struct TDrawingFileRead {
  ReadStatus Status = ReadStatus::Damaged;
  std::string Error;  // Damaged: what is wrong
  TDrawing Drawing;
  TLayoutAppBlock Block;
};

/// @brief Parses a drawing file. Writes the file information to the trace window and asks
/// (Yes / Cancel) about a file of an old beta, an older or a newer application version.
/// @param bytes the file's content
/// @param ui trace lines and the version questions
TDrawingFileRead ReadDrawingFile(std::string_view bytes, const EngineUi& ui);

/// @brief The name a drawing is saved under: the chosen path, with ".CAD" appended when its
/// extension is not ".CAD" (compared without regard to case).
std::string DrawingSavePath(const std::string& path);
/// @brief Whether a path's extension is ".CAD", without regard to case.
bool HasCadExtension(const std::string& path);
/// @brief Writes a drawing file atomically.
/// @return empty on success, else what failed (an earlier file stays as it was)
std::string SaveDrawingFile(const std::string& path, const TDrawing& d, const TLayoutAppBlock& b);

/// @brief The file of a recent-file entry: the caption after its first blank.
std::string RecentEntryFile(const std::string& caption);

}  // namespace jyx::layout
