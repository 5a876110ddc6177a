#pragma once
// The scripted services of a window test program: message boxes recorded and answered
// from a queue, file dialogs answered from a queue of paths, the desktop's programs
// recorded. A test hands them to the windows it builds, as the program hands its own.

#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/services.h"
#include "platform/shellopen.h"

namespace jyx::test {

ScriptedMessageService& messages();
ScriptedFileDialogService& fileDialogs();
ScriptedOpener& opener();
/// The three above, as a window takes them.
const Services& services();

}  // namespace jyx::test
