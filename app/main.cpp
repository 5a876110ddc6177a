// The program: chooses the data folder, applies the saved theme, creates the main
// window and runs the event loop.

#include "app/application.h"
#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "app/shellhooks.h"
#include "app/startup.h"
#include "app/theme.h"
#include "app/toolwindowset.h"
#include "document/documentstate.h"
#include "platform/messageservice.h"

int main(int argc, char** argv) {
  jyx::Application app(argc, argv);
  jyx::Application::setApplicationName("JYX");
  jyx::Application::setOrganizationName("Halvek");

  static jyx::DocumentState state;  // lives until the program ends
  jyx::AppUi startupUi;
  state.ui = &startupUi;
  jyx::FindDataFolder(state, jyx::SystemDataFolderRoots());
  jyx::ApplySavedTheme(state.paths.WorkDir);

  jyx::InfoTools* infoTools = nullptr;  // the language hooks reach it once it exists
  jyx::ShellHooks hooks = jyx::DefaultShellHooks();
  jyx::ForwardLanguageHooks(hooks, infoTools);
  jyx::MainWindow main(state, hooks);
  jyx::ProgramWindows windows(state, main);
  infoTools = &windows.infoTools();
  jyx::MessageService::instance().setParentWindow(&main);
  windows.tools()->startPeerLink({});
  main.showMaximized();
  const int rc = app.exec();
  jyx::MessageService::instance().setParentWindow(nullptr);
  return rc;
}
