#include "app/theme.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>

#include "engine/textutil.h"

namespace jyx {

namespace {
std::string g_active = "Windows";
}  // namespace

const std::vector<std::string>& AvailableStyleNames() {
  static const std::vector<std::string> names{"Aqua Light Slate",    "Auric",
                                              "Golden Graphite",     "Luna",
                                              "Metropolis UI Black", "Metropolis UI Blue",
                                              "Metropolis UI Dark",  "Metropolis UI Green",
                                              "Ruby Graphite",       "Sapphire Kamri",
                                              "Smokey Quartz Kamri", "TabletDark",
                                              "Tablet Light",        "Windows"};
  return names;
}

bool ApplyStyleByName(const std::string& name) {
  if (name.empty()) return false;
  const QString qname = QString::fromStdString(name);
  const QStringList keys = QStyleFactory::keys();
  QString key;
  for (const QString& k : keys)
    if (k.compare(qname, Qt::CaseInsensitive) == 0) key = k;
  if (key.isEmpty()) {
    const auto& names = AvailableStyleNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) return false;
    key = "Fusion";
  }
  QStyle* style = QStyleFactory::create(key);
  if (!style) style = QStyleFactory::create("Fusion");
  if (!style) return false;
  QApplication::setStyle(style);
  g_active = name;
  return true;
}

std::string ActiveStyleName() { return g_active; }

std::string ReadThemeFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray line = f.readLine();
  return Trim(line.toStdString());
}

void ApplySavedTheme(const std::string& folder) {
  ApplyStyleByName(ReadThemeFile(folder + kThemeFileName));
}

}  // namespace jyx
