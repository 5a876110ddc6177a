#pragma once
/// @file services.h
/// @brief The services a window reaches the user's desktop through: message and question
/// boxes, file dialogs and the desktop's programs. The program makes one of each at
/// start-up and hands them to its windows through their constructors; a test hands its
/// scripted ones instead.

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
