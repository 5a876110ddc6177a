/*
 * Keeps a most-recent-first list of file paths, shows it as numbered actions after a separator at
 * the end of a menu, and keeps it in the settings store under key_ and section_. createFileList
 * loads the list from the store, and addFile reorders and trims it and writes it back. Every
 * rebuild first removes the old actions and then makes new ones from items_, so actions_ stays in
 * the same order as items_. The menu and the key must be set before createFileList, which
 * otherwise leaves the list empty.
 */
#include "app/recentfilelist.h"

#include <QAction>
#include <QMenu>

#include "platform/settingsstore.h"

namespace jyx {

RecentFileList::RecentFileList(QObject* parent) : QObject(parent) {}

void RecentFileList::createFileList() {
  removeMenuItems();
  items_.clear();
  // Without a key or a menu, nothing is read and no items are built.
  if (key_.isEmpty() || !menu_) return;
  RegistryIniFile ini(key_.toStdString());
  const long n = ini.readInteger(section_.toStdString(), "Num", 0);
  if (n <= 0) return;
  for (long i = 1; i <= n; ++i) {
    const std::string v = ini.readString(section_.toStdString(), "File" + std::to_string(i));
    // Empty stored entries are skipped, so gaps among File1..FileN shrink the list.
    if (!v.empty()) items_.append(QString::fromStdString(v));
  }
  // The separator is made once and kept across rebuilds.
  if (!separator_) separator_ = menu_->addSeparator();
  addMenuItems();
}

void RecentFileList::addFile(const QString& fileName) {
  if (!menu_) return;
  removeMenuItems();
  if (!separator_) separator_ = menu_->addSeparator();
  int at = -1;
  for (int i = 0; i < items_.size(); ++i)
    if (items_[i].compare(fileName, Qt::CaseInsensitive) == 0) {
      at = i;
      break;
    }
  // A case-insensitive match is moved to the front with its old spelling. For example, with max_ 5
  // and five entries, a new path makes six and the oldest is dropped.
  if (at < 0)
    items_.prepend(fileName);
  else
    items_.move(at, 0);
  if (items_.size() > max_) items_.removeLast();
  addMenuItems();
  store();
}

void RecentFileList::setEnabled(bool on) {
  enabled_ = on;
  for (QAction* a : actions_) a->setEnabled(on);
}

void RecentFileList::addMenuItems() {
  for (int i = 0; i < items_.size(); ++i) {
    QString shown = items_[i];
    shown.replace("&", "&&");  // a path's own ampersands are not access keys
    // Label "&1 path": the number becomes the item's access key.
    QAction* a = menu_->addAction(QString("&%1 %2").arg(i + 1).arg(shown));
    a->setObjectName(QString("RecentFile%1").arg(i + 1));
    a->setData(items_[i]);
    a->setEnabled(enabled_);
    // The path comes from the action's data, not its label, so the doubled ampersands never reach
    // the signal.
    connect(a, &QAction::triggered, this, [this, a] { emit fileClicked(a->data().toString()); });
    actions_.append(a);
  }
}

void RecentFileList::removeMenuItems() {
  for (QAction* a : actions_) {
    if (menu_) menu_->removeAction(a);
    // deleteLater rather than delete, since a click's own handler can reach addFile while that
    // action is still emitting.
    a->deleteLater();
  }
  actions_.clear();
}

void RecentFileList::store() {
  if (key_.isEmpty()) return;
  RegistryIniFile ini(key_.toStdString());
  // The section is erased first, so entries beyond the new Num from a longer list do not stay
  // behind.
  ini.eraseSection(section_.toStdString());
  ini.writeInteger(section_.toStdString(), "Num", items_.size());
  for (int i = 0; i < items_.size(); ++i)
    ini.writeString(section_.toStdString(), "File" + std::to_string(i + 1),
                    items_[i].toStdString());
  ini.sync();
}

}  // namespace jyx
