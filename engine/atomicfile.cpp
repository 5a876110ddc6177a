#include "engine/atomicfile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace jyx {

namespace fs = std::filesystem;

namespace {

// The temporary files of writes under way, for a signal handler that ends the process:
// a fixed table that the handler reads without locks or allocation. A slot is taken
// (Reserved) before its file is created, counts once the file exists (Created) and is
// given back after the rename or the removal.
constexpr int kPendingSlots = 32;
enum PendingState : int { kSlotFree = 0, kSlotReserved = 1, kSlotCreated = 2 };
struct PendingSlot {
  std::atomic<int> state{kSlotFree};
  char path[4096] = {};
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the states");
PendingSlot g_pending[kPendingSlots];

/// A slot for temp (its path copied in), or -1 when all are taken or the path is too
/// long: that write then goes on unlisted.
int ReservePending(const fs::path& temp) {
  const std::string& name = temp.native();
  if (name.size() >= sizeof(PendingSlot::path)) return -1;
  for (int i = 0; i < kPendingSlots; ++i) {
    int expected = kSlotFree;
    if (g_pending[i].state.compare_exchange_strong(expected, kSlotReserved)) {
      std::memcpy(g_pending[i].path, name.c_str(), name.size() + 1);
      return i;
    }
  }
  return -1;
}

void SetPending(int slot, int state) {
  if (slot >= 0) g_pending[slot].state.store(state);
}

/// Holds back the signals that end a command-line run (their handlers remove the listed
/// files) while a temporary file is being created and listed, or renamed and unlisted:
/// a file is then listed exactly while it exists under its temporary name.
class HoldStopSignals {
 public:
  HoldStopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~HoldStopSignals() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  HoldStopSignals(const HoldStopSignals&) = delete;
  HoldStopSignals& operator=(const HoldStopSignals&) = delete;

 private:
  sigset_t old_;
};

std::function<std::string()>& TempNameSource() {
  static std::function<std::string()> source;
  return source;
}

/// A random tag for a temporary name (hex digits).
std::string RandomTag() {
  static std::mt19937_64 rng = [] {
    std::uint64_t seed = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    try {
      std::random_device dev;
      seed ^= (std::uint64_t(dev()) << 32) ^ dev();
    } catch (...) {
      // No entropy source: the clock alone; exclusive creation still keeps it safe.
    }
    return std::mt19937_64(seed);
  }();
  char tag[24];
  std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(rng()));
  return tag;
}

std::function<bool(int, bool)>& SyncHook() {
  static std::function<bool(int, bool)> hook;
  return hook;
}

/// Brings what was written to fd (a file, or a folder's entries) to the disk.
bool Sync(int fd, bool folder) {
  if (const auto& hook = SyncHook()) return hook(fd, folder);
  while (::fsync(fd) != 0)
    if (errno != EINTR) return folder && (errno == EINVAL || errno == EROFS);
  return true;
}

/// Syncs a folder after names in it changed; a folder that cannot be opened or synced
/// (some file systems refuse) leaves the renames as they are: the data is on disk.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  Sync(fd, true);
  ::close(fd);
}

std::string NextTag() {
  const auto& source = TempNameSource();
  return source ? source() : RandomTag();
}

/// The file a write to path lands in: the end of a chain of links, else path itself.
/// Empty when the chain does not end (a loop or too many links).
fs::path ResolveTarget(const fs::path& path) {
  std::error_code ec;
  fs::path p = path;
  for (int hops = 0; hops < 40; ++hops) {
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    fs::path next = fs::read_symlink(p, ec);
    if (ec) return {};
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return {};
}

/// The temporary name's base: the target's name, cut so that the whole name stays
/// well within the length a folder entry may have.
std::string TempBase(const fs::path& target) {
  std::string name = target.filename().string();
  if (name.size() > 160) name.resize(160);
  return "." + name + ".";
}

/// One file written to its temporary name, not yet renamed.
struct Staged {
  fs::path target;
  fs::path temp;
  int slot = -1;  // its entry in the list of pending temporary files
};

/// Removes a temporary file and its entry in the list.
void Unstage(const fs::path& temp, int slot) {
  HoldStopSignals hold;
  std::error_code ec;
  fs::remove(temp, ec);
  SetPending(slot, kSlotFree);
}

void Discard(const std::vector<Staged>& staged) {
  for (const Staged& s : staged) Unstage(s.temp, s.slot);
}

/// The system's words for an error number, in brackets; empty for none.
std::string Reason(int error) {
  return error == 0 ? std::string() : " (" + std::generic_category().message(error) + ")";
}

/// Writes bytes to a new temporary file next to the file path leads to; error receives
/// the system's error number of a failure (0 when the system reported none).
std::string Stage(const std::string& path, std::string_view bytes, AtomicLinks links, Staged& out,
                  int& error) {
  error = 0;
  if (path.empty()) return "no file name was given";
  const fs::path target =
      links == AtomicLinks::Follow ? ResolveTarget(fs::path(path)) : fs::path(path);
  if (target.empty()) return "the link cannot be followed to a file: " + path;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

  std::error_code ec;
  // A link that is replaced is no file written over: nothing of its target is looked at.
  const fs::file_status old =
      links == AtomicLinks::Follow || !fs::is_symlink(fs::symlink_status(target, ec))
          ? fs::status(target, ec)
          : fs::file_status(fs::file_type::not_found);
  const bool exists = !ec && fs::exists(old);
  if (exists) {
    if (!fs::is_regular_file(old)) return "not a file: " + target.string();
    // Replacing would succeed whatever the file's own permissions say; a file that may
    // not be written (write-protected, held read-only) is left as it is.
    errno = 0;
    std::FILE* probe = std::fopen(target.c_str(), "ab");  // opens for writing, changes nothing
    if (!probe) {
      error = errno;
      return "the file is write-protected: " + target.string() + Reason(error);
    }
    std::fclose(probe);
  }

  const std::string base = TempBase(target);
  std::FILE* file = nullptr;
  fs::path temp;
  int slot = -1;
  for (int attempt = 0; attempt < 100 && !file; ++attempt) {
    temp = folder / (base + NextTag() + "~");
    HoldStopSignals hold;  // listed exactly while it exists
    slot = ReservePending(temp);
    errno = 0;
    file = std::fopen(temp.c_str(), "wbx");  // exclusive: fails on anything already there
    error = file ? 0 : errno;
    SetPending(slot, file ? kSlotCreated : kSlotFree);
    if (!file && error != EEXIST) break;
  }
  if (!file) return "a temporary file cannot be created in " + folder.string() + Reason(error);

  // The first failing step's error number is the reason given.
  auto step = [&error](bool done) {
    if (!done && error == 0) error = errno != 0 ? errno : EIO;
    return done;
  };
  errno = 0;
  bool ok = step(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  ok = step(std::fflush(file) == 0) && ok;
  // The data reaches the disk before the name is switched: after a power loss the target
  // holds the old content or the new one, never an empty file.
  ok = ok && step(Sync(fileno(file), false));
  ok = step(std::fclose(file) == 0) && ok;
  if (!ok) {
    Unstage(temp, slot);
    return "the file cannot be written: " + target.string() + Reason(error);
  }
  // A new file keeps the mode its creation gave it (what the umask allows); a file
  // written over keeps the permission bits it had.
  if (exists) {
    fs::permissions(temp, old.permissions(), fs::perm_options::replace, ec);
    if (ec) {
      error = ec.value();
      Unstage(temp, slot);
      return "the permissions cannot be kept: " + target.string() + Reason(error);
    }
  }
  out = {target, temp, slot};
  return {};
}

}  // namespace

namespace {

std::string WriteAll(const std::vector<AtomicFileContent>& files, AtomicLinks links,
                     std::size_t* failed, int* systemError) {
  std::vector<Staged> staged;
  staged.reserve(files.size());
  for (const AtomicFileContent& f : files) {
    Staged s;
    int errorNumber = 0;
    const std::string error = Stage(f.path, f.bytes, links, s, errorNumber);
    if (!error.empty()) {
      Discard(staged);
      if (failed) *failed = staged.size();
      if (systemError) *systemError = errorNumber;
      return error;
    }
    staged.push_back(s);
  }
  for (std::size_t i = 0; i < staged.size(); ++i) {
    std::error_code ec;
    {
      HoldStopSignals hold;  // unlisted as soon as the name is gone
      fs::rename(staged[i].temp, staged[i].target, ec);
      if (!ec) SetPending(staged[i].slot, kSlotFree);
    }
    if (ec) {
      Discard({staged.begin() + static_cast<std::ptrdiff_t>(i), staged.end()});
      if (failed) *failed = i;
      if (systemError) *systemError = ec.value();
      return "the file cannot be replaced: " + staged[i].target.string() + " (" + ec.message() +
             ")";
    }
  }
  std::vector<fs::path> folders;
  for (const Staged& s : staged) {
    const fs::path folder = s.target.has_parent_path() ? s.target.parent_path() : fs::path(".");
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  for (const fs::path& folder : folders) SyncFolder(folder);
  return {};
}

}  // namespace

std::string WriteFilesAtomic(const std::vector<AtomicFileContent>& files, std::size_t* failed,
                             int* systemError) {
  if (systemError) *systemError = 0;
  return WriteAll(files, AtomicLinks::Follow, failed, systemError);
}

std::string WriteFileAtomic(const std::string& path, std::string_view bytes, AtomicLinks links) {
  return WriteAll({{path, bytes}}, links, nullptr, nullptr);
}

void RemovePendingTempFiles() noexcept {
  for (PendingSlot& slot : g_pending)
    if (slot.state.load() == kSlotCreated) ::unlink(slot.path);
}

std::string CreatePrivateTempFolder(const std::string& path, std::string& error) {
  const fs::path target = ResolveTarget(fs::path(path));
  if (target.empty()) {
    error = "the link cannot be followed to a file: " + path;
    return {};
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string base = TempBase(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path dir = folder / (base + NextTag() + ".d~");
    std::error_code ec;
    if (!fs::create_directory(dir, ec)) {  // false on anything already there, links too
      if (ec && ec != std::errc::file_exists) break;
      continue;
    }
    // Owner only; whatever appeared before the permissions took effect is refused.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec || !fs::is_empty(dir, ec) || ec) {
      std::error_code ignore;
      fs::remove(dir, ignore);  // removes only an empty folder
      break;
    }
    return dir.string();
  }
  error = "a temporary folder cannot be created in " + folder.string();
  return {};
}

void RemovePrivateTempFolder(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  fs::remove_all(folder, ec);
}

void SetSyncForTests(std::function<bool(int, bool)> sync) { SyncHook() = std::move(sync); }

void SetTempNameSourceForTests(std::function<std::string()> source) {
  TempNameSource() = std::move(source);
}

}  // namespace jyx
