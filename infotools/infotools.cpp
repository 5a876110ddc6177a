/// @file infotools.cpp
/// @brief Creating the windows and wiring their commands.

#include "infotools/infotools.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "app/mainwindow.h"
#include "infotools/cpumeter.h"
#include "infotools/languagewindows.h"
#include "infotools/numericaloptions.h"
#include "infotools/relabel.h"

namespace jyx {

InfoTools::InfoTools(EngineState& s, MainWindow& main) : s_(s), main_(main) {
  MessageUi& boxes = main.appUi();
  numerical_ =
      std::make_unique<NumericalOptionsWindow>(boxes, NumericalOptionsWindow::Sources{}, &main);
  languages_ = std::make_unique<LanguageWindows>(s, boxes, &main);
  languages_->setTopWindows = [&main] { main.SetTopWindows(); };
  languages_->afterRelabel = [&main] { main.syncMenuChecks(); };

  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  cpu_ = std::make_unique<CpuMeter>(nullptr,
                                    program.isEmpty() ? std::string("jyx") : program.toStdString());
  cpu_->attach(&main);

  main.setCommand("Language1", [this] { languages_->showLanguageChoice(); });
  main.setCommand("Numericaloptions1", [this] {
    numerical_->show();
    numerical_->raise();
  });
}

InfoTools::~InfoTools() = default;

void InfoTools::relabelAll() {
  SetDefaultLangMenu(s_.text);
  SetDefaultLangIn(s_.text);
  main_.syncMenuChecks();
}

void InfoTools::ForwardShellHooks(ShellHooks& h, InfoTools* const& slot) {
  h.loadLanguageFile = [&slot](EngineState&, int kind, const std::string& path) {
    if (slot) slot->languages().loadFromDesktop(kind, path);
  };
  h.applyChartLanguage = [&slot](EngineState&) {
    if (slot) slot->languages().applyChartLanguage(true);
  };
  h.showLanguageChoice = [&slot] {
    if (slot) slot->languages().showLanguageChoice();
  };
}

}  // namespace jyx
