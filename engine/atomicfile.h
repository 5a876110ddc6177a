#pragma once
/// @file atomicfile.h
/// @brief The one way the program writes a whole file: to a fresh temporary file in the
/// target's folder, then renamed over the target, so that a reader sees the old file or
/// the new one and never half of one.
///
/// Every temporary name is unique and created exclusively, so a link planted under it
/// is never followed and never changed. Writing over an existing file keeps its
/// permission bits; a new file gets the permissions the process's umask leaves. A path
/// that is a symbolic link writes the file the link points to, and the link stays. A
/// target that exists but is not a regular file, or that is write-protected, is refused.
///
/// A temporary file's data is synced to the disk before it is renamed, and the folder
/// after the rename, so that a power loss leaves the old file or the new one, never an
/// empty one.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jyx {

/// What a write does with a path that is a symbolic link.
enum class AtomicLinks {
  Follow,  ///< writes the file the link points to; the link stays
  Replace  ///< replaces the link itself by the new file (for the program's scratch files,
           ///< whose name anyone may have planted a link under); the link's target stays
};

/// @brief Writes bytes to path atomically.
/// @param path  the file to write
/// @param bytes its new content
/// @param links what a link at path leads to
/// @return empty on success, else a short text saying what failed (nothing changed then)
std::string WriteFileAtomic(const std::string& path, std::string_view bytes,
                            AtomicLinks links = AtomicLinks::Follow);

/// One file of a set written together.
struct AtomicFileContent {
  std::string path;
  std::string_view bytes;
};

/// @brief Writes several files together: all are written to temporary files first and
/// renamed over their targets only when every one was written; when any of them cannot
/// be written none of the targets changes.
/// @param failed receives the index of the file that failed (when not null)
/// @param systemError receives the system's error number of the failure (errno: EACCES,
///        EROFS, ENOSPC, ...), 0 when there was none or the system named no reason
/// @return empty on success, else what failed first (with the system's reason in brackets)
std::string WriteFilesAtomic(const std::vector<AtomicFileContent>& files,
                             std::size_t* failed = nullptr, int* systemError = nullptr);

/// @brief Removes the temporary files of the writes under way, for a handler of a signal
/// that ends the process (Ctrl-C): async-signal-safe, it only unlinks the names of a
/// fixed list. A temporary file is listed exactly while it exists under its name (the
/// stop signals SIGINT, SIGTERM and SIGHUP are held back while it is created or renamed).
void RemovePendingTempFiles() noexcept;

/// @brief A new folder only this process may use, created exclusively next to path (in
/// its folder), for a library that writes to a path of its own: what it writes there
/// cannot be redirected by a link planted by someone else.
/// @param error receives what failed
/// @return the folder, or empty when none could be created
std::string CreatePrivateTempFolder(const std::string& path, std::string& error);

/// @brief Removes a folder made by CreatePrivateTempFolder with everything in it.
void RemovePrivateTempFolder(const std::string& folder);

/// What syncs a file (folder false) or a folder (true) to the disk; tests replace it to
/// see the order of syncs and renames, or to make a sync fail. Empty restores fsync.
void SetSyncForTests(std::function<bool(int fd, bool folder)> sync);

/// The source of the unique part of temporary names (tests replace it to plant links
/// at the names the writer will try); empty restores the random source.
void SetTempNameSourceForTests(std::function<std::string()> source);

}  // namespace jyx
