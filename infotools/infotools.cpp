/// @file infotools.cpp
/// @brief Creating the windows and wiring their commands.

#include "infotools/infotools.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include "charts/chartwindow.h"
#include "document/documentstate.h"
#include "infotools/cpumeter.h"
#include "infotools/languagewindows.h"
#include "infotools/numericaloptions.h"
#include "infotools/relabel.h"
#include "platform/dialoglanguage.h"

namespace jyx {

// Without message boxes from the host, every window here reports through nullUi() instead.
InfoTools::InfoTools(DocumentState& s, const Services& services, const Host& host)
    : text_(s.env.text), host_(host) {
  MessageUi& boxes = host.boxes ? *host.boxes : nullUi();
  QWidget* main = host.mainWindow;
  numerical_ =
      std::make_unique<NumericalOptionsWindow>(boxes, NumericalOptionsWindow::Sources{}, main);
  dialogLanguage_ = host.dialogLanguage;
  // A DialogLanguage and a ChartContext are created here only when the host gives none, so
  // dialogLanguage_ and charts always point at a live object. ownDialogLanguage_ and ownCharts_
  // are declared before languages_, so languages_, which holds references to them, is destroyed
  // first.
  if (!dialogLanguage_) {
    ownDialogLanguage_ = std::make_unique<DialogLanguage>();
    dialogLanguage_ = ownDialogLanguage_.get();
  }
  ChartContext* charts = host.charts;
  if (!charts) {
    ownCharts_ = std::make_unique<ChartContext>();
    charts = ownCharts_.get();
  }
  languages_ = std::make_unique<LanguageWindows>(LanguageContextOf(s), boxes, *dialogLanguage_,
                                                 services, *charts, main);
  // The lambdas read host_, the member copy, because the host parameter is a reference that need
  // not outlive this constructor.
  languages_->setTopWindows = [this] {
    if (host_.setTopWindows) host_.setTopWindows();
  };
  languages_->afterRelabel = [this] {
    if (host_.syncMenuChecks) host_.syncMenuChecks();
    if (host_.showProject) host_.showProject();
  };

  // The meter gets the running executable's file name, or "jyx" when Qt reports none.
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  cpu_ = std::make_unique<CpuMeter>(nullptr,
                                    program.isEmpty() ? std::string("jyx") : program.toStdString());
  if (main) cpu_->attach(main);

  // The commands capture this, so they depend on this object staying alive while the menu can
  // still call them.
  if (host.setCommand) {
    host.setCommand("Language1", [this] { languages_->showLanguageChoice(); });
    host.setCommand("Numericaloptions1", [this] {
      numerical_->show();
      numerical_->raise();
    });
  }
}

InfoTools::~InfoTools() = default;

void InfoTools::relabelAll() {
  // Menu texts first, then input texts, and only then the check marks, which are set against the
  // relabelled menu.
  SetDefaultLangMenu(text_);
  SetDefaultLangIn(text_);
  if (host_.syncMenuChecks) host_.syncMenuChecks();
}

}  // namespace jyx
