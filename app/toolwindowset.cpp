/*
 * Builds the tool windows that hang under the main window and binds each one to a main-window
 * command by name. It also sets up the peer link: a server that accepts requests while the program
 * is idle, and a handler that runs them through the Solve commands and logs to the connect window.
 * Many closures capture the DocumentState, the SolveCommands and this by reference, so those must
 * outlive this object. startPeerLink is called after construction to begin listening.
 */
#include "app/toolwindowset.h"

#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/theme.h"
#include "document/documentstate.h"
#include "peerlink/peerhandler.h"
#include "peerlink/peerserver.h"
#include "platform/settingsstore.h"
#include "runwindows/solvecommands.h"
#include "toolwindows/connectplonwindow.h"
#include "toolwindows/heatpumpwindow.h"
#include "toolwindows/smallwindows.h"
#include "toolwindows/sysinfo.h"
#include "toolwindows/updatewindow.h"

namespace jyx {

ToolWindowSet::ToolWindowSet(DocumentState& s, MainWindow& main, SolveCommands& solve,
                             ChartContext& charts)
    : s_(s) {
  // facts_ is made before sysInfo_, which is given *facts_. Its paths are functions, so later
  // changes to StartDir or WorkDir show up.
  facts_ = std::make_unique<LocalSystemFacts>();
  facts_->style = [] { return ActiveStyleName(); };
  facts_->startDir = [&s] { return s.env.paths.StartDir; };
  facts_->workDir = [&s] { return s.env.paths.WorkDir; };
  // The heat pump window asks for the work folder each time rather than keeping the value from
  // construction.
  heatPump_ = std::make_unique<HeatPumpWindow>([&s] { return s.env.paths.WorkDir; },
                                               main.services(), charts, &main);
  connect_ = std::make_unique<ConnectPlonWindow>(&main);
  update_ = std::make_unique<UpdateWindow>(main.services(), &main);
  sysInfo_ = std::make_unique<SysInfoWindow>(*facts_, &main);
  about_ = std::make_unique<AboutBox>(main.services().opener, &main);
  // The about box's update button runs the same routine as the menu command.
  about_->checkForUpdates = [this] { checkForUpdates(); };
  // Choosing a style in the window goes through ApplyStyleByName, and the window reads the current
  // one through ActiveStyleName.
  styles_ = std::make_unique<StylesWindow>(AvailableStyleNames(), ApplyStyleByName, ActiveStyleName,
                                           &main);

  main.setCommand("Heatpump1", [this] { heatPump_->exec(); });
  main.setCommand("Connect1", [this] { connect_->showWindow(); });
  main.setCommand("Update1", [this] { update_->showWindow(); });
  main.setCommand("CheckForUpdates", [this] { checkForUpdates(); });  // the start-up question
  // Reads and writes the same stored value as UpdatePromptEnabled, with 1 when it is absent. The
  // environment variable is not consulted here.
  update_->setStartupQuestion(
      [] {
        return RegistryIniFile(kUpdatePromptKey)
                   .readInteger(kUpdatePromptSection, kUpdatePromptIdent, 1) != 0;
      },
      [](bool on) {
        RegistryIniFile(kUpdatePromptKey)
            .writeInteger(kUpdatePromptSection, kUpdatePromptIdent, on ? 1 : 0);
      });
  main.setCommand("Systeminfo1", [this] { sysInfo_->showWindow(); });
  main.setCommand("About1", [this] { about_->exec(); });
  main.setCommand("Styles1", [this] { styles_->showWindow(); });

  // The peer link runs the required length through the Solve menu's command, one
  // request at a time and only while nothing else runs or waits for the user.
  peerHandler_ = std::make_unique<PeerRequestHandler>(s);
  peerHandler_->log = [this](const std::string& l) { connect_->appendLog(l); };
  peerHandler_->timeText = [] {
    // The long time format without the time zone.
    const QLocale loc = QLocale::system();
    // Removes each run of "t" together with the blanks before it. For example, "HH:mm:ss t"
    // becomes "HH:mm:ss".
    const QString format =
        loc.timeFormat(QLocale::LongFormat).remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return loc.toString(QTime::currentTime(), format).trimmed().toStdString();
  };
  peerHandler_->runRequiredLength = [&solve] { return solve.requiredBoreholeLength(); };
  peerServer_ = std::make_unique<PeerLinkServer>();
  peerServer_->log = [this](const std::string& l) {
    connect_->appendLog(l);
    // A prefix test: only lines beginning "Peer link unavailable" also go to Qt's warning output.
    if (l.rfind("Peer link unavailable", 0) == 0) qWarning("%s", l.c_str());
  };
  // A request runs only when no solve or optimization is running and no modal dialog or popup is
  // open.
  peerServer_->canRun = [&s] {
    return !s.flags.Solving && !s.flags.OptimizationRunning &&
           QApplication::activeModalWidget() == nullptr &&
           QApplication::activePopupWidget() == nullptr;
  };
  peerServer_->handler = [this](const PeerRequest& r) {
    connect_->showWindow();
    const std::int32_t reply = peerHandler_->handle(r);
    // Shown before and after the run, so the log window is brought back to the front after the
    // windows the run opens.
    connect_->showWindow();  // in front again after the run's windows
    return reply;
  };
}

ToolWindowSet::~ToolWindowSet() = default;

// An empty folder means the system's socket folder from PeerSocketFolder. If it cannot be found,
// the reason goes to the log and the warning output and false is returned. Otherwise the result is
// whatever listen returns.
bool ToolWindowSet::startPeerLink(const QString& folder) {
  QString where = folder;
  if (where.isEmpty()) {
    QString problem;
    where = PeerSocketFolder(&problem);
    if (where.isEmpty()) {
      const std::string line = "Peer link unavailable: " + problem.toStdString();
      connect_->appendLog(line);
      qWarning("%s", line.c_str());
      return false;
    }
  }
  return peerServer_->listen(where);
}

void ToolWindowSet::checkForUpdates() {
  // The window is shown first, so the check runs with its window visible.
  update_->showWindow();
  update_->CheckForUpdate();
}

}  // namespace jyx
