#include "platform/messageservice.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QVariant>

#include "platform/services.h"

namespace jyx {

namespace {

QMessageBox::StandardButtons toButtons(MsgButtons b) {
  switch (b) {
    case MsgButtons::Ok:
      return QMessageBox::Ok;
    case MsgButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesCancel:
      return QMessageBox::Yes | QMessageBox::Cancel;
    case MsgButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton escapeButton(MsgButtons b) {
  switch (b) {
    case MsgButtons::Ok:
      return QMessageBox::Ok;
    case MsgButtons::YesNo:
      return QMessageBox::No;
    case MsgButtons::YesCancel:
    case MsgButtons::YesNoCancel:
      return QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon toIcon(MsgKind k) {
  switch (k) {
    case MsgKind::Information:
      return QMessageBox::Information;
    case MsgKind::Warning:
      return QMessageBox::Warning;
    case MsgKind::Confirmation:
      return QMessageBox::Question;
    case MsgKind::Plain:
      return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

namespace {
constexpr const char* kMessagesProperty = "jyxMessages";
}  // namespace

void ProvideMessages(QWidget* window, MessageUi& messages) {
  window->setProperty(kMessagesProperty, QVariant::fromValue(static_cast<void*>(&messages)));
}

MessageUi* ProvidedMessages(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    const QVariant v = w->property(kMessagesProperty);
    if (v.isValid()) return static_cast<MessageUi*>(v.value<void*>());
  }
  return nullptr;
}

MsgAnswer ScriptedMessageService::messageBox(MsgKind kind, MsgButtons buttons,
                                             const std::string& text, const std::string& caption) {
  shown_.push_back({kind, buttons, text, caption});
  if (onShown_) onShown_(shown_.back());
  if (buttons == MsgButtons::Ok) {
    if (!answers_.empty() && answers_.front() == MsgAnswer::Ok) answers_.pop_front();
    return MsgAnswer::Ok;
  }
  if (answers_.empty()) return MsgAnswer::Yes;
  MsgAnswer a = answers_.front();
  answers_.pop_front();
  return a;
}

MsgAnswer MessageBoxService::messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                                        const std::string& caption) {
  QString title =
      caption.empty() ? QApplication::applicationName() : QString::fromStdString(caption);
  // The box belongs to the window the user works in (a modal dialog, the output window,
  // the builder): it opens above it and that window comes back in front when it closes.
  // A window that a modal dialog owns and that is in front of it (the load calculator
  // opened from the base-load dialog) keeps its box in front of itself.
  QWidget* owner = QApplication::activeModalWidget();
  QWidget* active = QApplication::activeWindow();
  if (owner && active && active != owner)
    for (QWidget* p = active->parentWidget(); p; p = p->parentWidget())
      if (p == owner) {
        owner = active;
        break;
      }
  if (!owner) owner = active;
  if (!owner) owner = parent_;
  QMessageBox box(toIcon(kind), title, QString::fromStdString(text), toButtons(buttons), owner);
  box.setEscapeButton(escapeButton(buttons));
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    case QMessageBox::Cancel:
      return MsgAnswer::Cancel;
    case QMessageBox::Ok:
      return MsgAnswer::Ok;
    default:
      break;
  }
  // Closed otherwise: the box's escape answer.
  switch (escapeButton(buttons)) {
    case QMessageBox::No:
      return MsgAnswer::No;
    case QMessageBox::Cancel:
      return MsgAnswer::Cancel;
    default:
      return MsgAnswer::Ok;
  }
}

}  // namespace jyx
