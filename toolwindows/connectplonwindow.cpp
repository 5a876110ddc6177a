#include "toolwindows/connectplonwindow.h"

#include <QGuiApplication>
#include <QScreen>

#include "forms/toolwindowforms.h"

namespace jyx {

void CentreOnScreen(QWidget* w) {
  QScreen* screen =
      w->parentWidget() ? w->parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QSize size = w->sizeHint().expandedTo(w->size());
  const QRect r = screen->availableGeometry();
  w->move(r.center() - QPoint(size.width() / 2, size.height() / 2));
}

ConnectPlonWindow::ConnectPlonWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::ConnectPlonForm>()) {
  ui_->setupUi(this);
}

ConnectPlonWindow::~ConnectPlonWindow() = default;

void ConnectPlonWindow::appendLog(const std::string& line) {
  ui_->Memo1->appendPlainText(QString::fromStdString(line));
}

void ConnectPlonWindow::showWindow() {
  if (!placed_) {
    CentreOnScreen(this);
    placed_ = true;
  }
  show();
  raise();
}

}  // namespace jyx
