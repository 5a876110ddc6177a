#pragma once
/// @file toolwindowset.h
/// @brief The small tool windows of the main menu (heat pump viewer, peer link window,
/// updates, system information, about box, themes) and the peer link, created with the
/// program's other windows and given their menu commands.

#include <QString>
#include <memory>
#include <string>

namespace jyx {

struct DocumentState;

class ChartContext;
class MainWindow;
class SolveCommands;
class HeatPumpWindow;
class ConnectPlonWindow;
class UpdateWindow;
class SysInfoWindow;
class AboutBox;
class StylesWindow;
class LocalSystemFacts;
class PeerLinkServer;
class PeerRequestHandler;

class ToolWindowSet {
 public:
  /// @brief Creates the windows as children of main and sets the commands "Heatpump1",
  /// "Connect1", "Update1", "Systeminfo1", "About1" and "Styles1".
  /// @param charts the printer and chart language of the heat-pump chart
  ToolWindowSet(DocumentState& s, MainWindow& main, SolveCommands& solve, ChartContext& charts);
  ~ToolWindowSet();

  /// @brief Starts the peer link at the socket folder (the user's runtime folder when
  /// empty). @return false when it is unavailable (the log says why)
  bool startPeerLink(const QString& folder);

  /// @brief The update window checks at once and shows itself.
  void checkForUpdates();

  HeatPumpWindow& heatPump() { return *heatPump_; }
  ConnectPlonWindow& connectWindow() { return *connect_; }
  UpdateWindow& updates() { return *update_; }
  SysInfoWindow& sysInfo() { return *sysInfo_; }
  AboutBox& about() { return *about_; }
  StylesWindow& styles() { return *styles_; }
  PeerLinkServer& peerServer() { return *peerServer_; }

 private:
  DocumentState& s_;
  std::unique_ptr<LocalSystemFacts> facts_;
  std::unique_ptr<HeatPumpWindow> heatPump_;
  std::unique_ptr<ConnectPlonWindow> connect_;
  std::unique_ptr<UpdateWindow> update_;
  std::unique_ptr<SysInfoWindow> sysInfo_;
  std::unique_ptr<AboutBox> about_;
  std::unique_ptr<StylesWindow> styles_;
  std::unique_ptr<PeerRequestHandler> peerHandler_;
  std::unique_ptr<PeerLinkServer> peerServer_;
};

}  // namespace jyx
