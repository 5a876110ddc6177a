// The program: chooses the data folder, applies the saved theme, creates the main
// window and runs the event loop.

#include "app/application.h"
#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "app/shellhooks.h"
#include "app/startup.h"
#include "app/theme.h"
#include "app/toolwindowset.h"
#include "charts/chartwindow.h"
#include "document/documentstate.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/shellopen.h"

int main(int argc, char** argv) {
  jyx::Application app(argc, argv);
  jyx::Application::setApplicationName("JYX");
  jyx::Application::setOrganizationName("Halvek");

  // The services every window reaches the user through, made once and handed down.
  jyx::MessageBoxService messages;
  jyx::QtFileDialogService files;
  jyx::DesktopOpener opener(messages);
  const jyx::Services services{messages, files, opener};
  jyx::ChartContext charts;  // the printer and chart language of the charts
  app.setMessages(&messages);

  static jyx::DocumentState state;  // lives until the program ends
  jyx::AppUi startupUi(messages);
  state.ui = &startupUi;
  jyx::FindDataFolder(state.env, startupUi.messages(), jyx::SystemDataFolderRoots());
  jyx::ApplySavedTheme(state.env.paths.WorkDir, messages);

  jyx::InfoTools* infoTools = nullptr;  // the language hooks reach it once it exists
  jyx::ShellHooks hooks = jyx::DefaultShellHooks();
  jyx::ForwardLanguageHooks(hooks, infoTools);
  jyx::MainWindow main(state, services, hooks);
  jyx::ProgramWindows windows(state, main, charts);
  infoTools = &windows.infoTools();
  messages.setParentWindow(&main);
  windows.tools()->startPeerLink({});
  main.showMaximized();
  const int rc = app.exec();
  messages.setParentWindow(nullptr);
  app.setMessages(nullptr);
  return rc;
}
