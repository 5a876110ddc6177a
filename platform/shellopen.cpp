#include "platform/shellopen.h"

#include <QDesktopServices>
#include <QUrl>

namespace jyx {

DocumentOpener& DocumentOpener::instance() {
  static DocumentOpener opener;
  return opener;
}

bool DocumentOpener::open(const std::string& target) {
  if (scripted_) {
    opened_.push_back(target);
    return true;
  }
  const QString t = QString::fromStdString(target);
  const QUrl url =
      t.startsWith("http://") || t.startsWith("https://") ? QUrl(t) : QUrl::fromLocalFile(t);
  return QDesktopServices::openUrl(url);
}

}  // namespace jyx
