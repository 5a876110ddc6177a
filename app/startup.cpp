/*
 * Start-up helpers: the system's document roots, the update-question switch, folder-name
 * normalising, and FindDataFolder. FindDataFolder picks the data folder below the shared and
 * personal roots, makes it the current directory, and then records WorkDir, the status text and
 * the language folder from wherever the process actually ended up. The order of preference is: the
 * database under both roots (the user is asked), then under the personal root, then under the
 * shared root, then an existing personal folder, then an existing shared folder. Otherwise the
 * start folder stays current.
 */
#include "app/startup.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include "engine/filenames.h"
#include "engine/gfuncdb.h"
#include "platform/settingsstore.h"
#include "platform/systemfolders.h"

namespace jyx {

DataFolderRoots SystemDataFolderRoots() { return {SharedDocumentsRoot(), PersonalDocumentsRoot()}; }

bool UpdatePromptEnabled() {
  // Any non-empty value turns the question off, whatever it says.
  if (!qEnvironmentVariableIsEmpty(kNoUpdatePromptVariable)) return false;
  return RegistryIniFile(kUpdatePromptKey)
             .readInteger(kUpdatePromptSection, kUpdatePromptIdent, 1) != 0;
}

std::string WithTrailingSeparator(std::string dir) {
  // "/home/u" becomes "/home/u/", "/" stays "/", and an empty name becomes "/".
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

namespace {

bool holdsDatabase(const std::string& folder) {
  // The database name is looked up through FileExistsAnyCase in folder + "/", since the candidates
  // carry no trailing separator.
  return !folder.empty() && FileExistsAnyCase(folder + "/", kGfuncFileName);
}

bool isFolder(const std::string& folder) {
  return !folder.empty() && QFileInfo(QString::fromStdString(folder)).isDir();
}

std::string currentDir() { return QDir::currentPath().toStdString(); }

}  // namespace

void FindDataFolder(TProgramEnvironment& env, MessageUi& messages, const DataFolderRoots& roots) {
  TProjectPaths& p = env.paths;
  // StartDir keeps the folder the program was started in, before any change of directory.
  p.WorkDir = WithTrailingSeparator(currentDir());
  p.StartDir = p.WorkDir;

  // An unknown root gives no candidate (never a folder below the file-system root).
  const std::string C = roots.shared.empty() ? std::string() : roots.shared + kDataSubFolder;
  const std::string P = roots.personal.empty() ? std::string() : roots.personal + kDataSubFolder;

  p.UserDataDir.clear();
  if (holdsDatabase(C) && holdsDatabase(P)) {
    const std::string text =
        "Two different folders found that contains file gfunc4.jyx.\n\n"
        "Do you want to use the start folder for the local user account?\n\n"
        "Press \"Yes\" for the local user folder: " +
        P +
        "\n\n"
        "Press \"No\" to use the shared folder instead: " +
        C;
    const MsgAnswer a = messages.messageBox(MsgKind::Information, MsgButtons::YesNo, text);
    // Yes picks the personal folder; any other answer picks the shared one.
    p.UserDataDir = a == MsgAnswer::Yes ? P : C;
  } else if (holdsDatabase(P)) {
    p.UserDataDir = P;
  } else if (holdsDatabase(C)) {
    p.UserDataDir = C;
  } else if (isFolder(P)) {
    p.UserDataDir = P;
  } else if (isFolder(C)) {
    p.UserDataDir = C;
  }

  // A data folder that cannot be entered (no permission) leaves the start folder current;
  // the messages then name the folder and the system's reason, not only a missing database.
  std::string enterFault;
  // With no candidate, UserDataDir is empty, isFolder rejects it, and the start folder stays
  // current.
  if (isFolder(p.UserDataDir)) {
    std::error_code ec;
    std::filesystem::current_path(p.UserDataDir, ec);
    if (ec) enterFault = " (" + p.UserDataDir + ": " + ec.message() + ")";
  }
  // WorkDir is read back from the process, so after a failed change it still names the start
  // folder.
  p.WorkDir = WithTrailingSeparator(currentDir());

  // The database is checked in WorkDir, the folder actually in use, not in UserDataDir.
  if (FileExistsAnyCase(p.WorkDir, kGfuncFileName))
    p.DirStatusText = "Used directory for gfunc4.jyx and other needed files: " + p.WorkDir;
  else
    p.DirStatusText =
        "Error: gfunc4.jyx does not exist in current directory " + p.WorkDir + "!" + enterFault;
  if (!enterFault.empty())
    messages.messageBox(MsgKind::Plain, MsgButtons::Ok,
                        "Error! The data folder could not be opened" + enterFault + ".");

  const std::string lang = p.WorkDir + "Languages/";
  // The Languages sub-folder is used when it exists, else the work folder itself.
  env.text.LangDir = isFolder(lang) ? lang : p.WorkDir;

  // Write test with a name of its own, so that no file of the user is touched.
  {
    // A dot-prefixed unique name is created and removed when probe leaves the block, so only the
    // ability to create a file is tested.
    QTemporaryFile probe(QString::fromStdString(p.WorkDir + ".jyx_write_test_XXXXXX"));
    probe.setAutoRemove(true);
    if (!probe.open())
      messages.messageBox(MsgKind::Plain, MsgButtons::Ok,
                          "Error! No write permission in folder " + p.WorkDir);
  }
}

}  // namespace jyx
