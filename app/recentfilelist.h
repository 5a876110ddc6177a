#pragma once
/// @file recentfilelist.h
/// @brief Recently used files shown as numbered items at the end of a menu and kept in
/// the per-user settings store (key path, section "RecentFiles", "Num", "File1".."FileN").

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace jyx {

class RecentFileList : public QObject {
  Q_OBJECT
 public:
  explicit RecentFileList(QObject* parent = nullptr);

  /// @brief The menu to whose end the entries are appended.
  void setFileMenu(QMenu* menu) { menu_ = menu; }
  /// @brief The key path in the settings store; empty: nothing is stored.
  void setIniFileName(const QString& key) { key_ = key; }
  void setMaxRecFiles(int n) { max_ = n; }
  int maxRecFiles() const { return max_; }

  /// @brief Reads the stored entries and builds their menu items.
  void createFileList();
  /// @brief Puts a path at the top (an entry equal but for letter case moves up and
  /// keeps its spelling), drops the oldest beyond the maximum and stores the list.
  void addFile(const QString& fileName);
  /// @brief Enables or disables every entry item.
  void setEnabled(bool on);

  /// @brief The paths, most recent first.
  const QStringList& items() const { return items_; }
  /// @brief The entry items in list order.
  const QList<QAction*>& actions() const { return actions_; }

 signals:
  /// @brief An entry was clicked; path is the entry's file.
  void fileClicked(const QString& path);

 private:
  void addMenuItems();
  void removeMenuItems();
  void store();

  QMenu* menu_ = nullptr;
  QString key_;
  QString section_ = "RecentFiles";
  int max_ = 5;
  bool enabled_ = true;
  QStringList items_;
  QList<QAction*> actions_;
  QAction* separator_ = nullptr;
};

}  // namespace jyx
