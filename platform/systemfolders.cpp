/*
 * Asks Qt and the environment for the user's documents folder, a shared data folder and the
 * processor count.
 */
#include "platform/systemfolders.h"

#include <QStandardPaths>
#include <QThread>

namespace jyx {

std::string PersonalDocumentsRoot() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

std::string SharedDocumentsRoot() {
  const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
  // The loop returns on its first non-empty entry, so ":/opt/share:/usr/share" yields
  // "/opt/share".
  for (const QString& d : dirs.split(':', Qt::SkipEmptyParts)) return d.toStdString();
  return "/usr/local/share";
}

int LogicalProcessorCount() {
  const int n = QThread::idealThreadCount();
  return n > 0 ? n : 1;
}

}  // namespace jyx
