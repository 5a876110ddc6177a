#pragma once
/// @file services.h
/// @brief The services a window reaches the user's desktop through: message and question
/// boxes, file dialogs and the desktop's programs. The program makes one of each at
/// start-up and hands them to its windows through their constructors; a test hands its
/// scripted ones instead.
///
/// This folder holds them and the other small stand-ins of the desktop the windows share:
/// the program's and the scripted message service (messageservice.h, implementing the
/// engine's MessageUi, the one message interface), file dialogs, the desktop opener,
/// settings, number fields, printing and the language of Qt's own dialogs.

class QWidget;

namespace jyx {

class MessageUi;
class FileDialogService;
class DocumentOpener;

struct Services {
  MessageUi& messages;
  FileDialogService& files;
  DocumentOpener& opener;
};

/// @brief Makes messages the message service of the widgets inside window, also of those
/// made later (a table's cell editors): a number field tells through it why it refuses
/// a text. The main window provides its service so to every window it owns.
void ProvideMessages(QWidget* window, MessageUi& messages);
/// @brief The message service provided to w or to its nearest ancestor; null when none
/// was.
MessageUi* ProvidedMessages(const QWidget* w);

}  // namespace jyx
