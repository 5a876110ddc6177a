#include "runwindows/warningwindow.h"

#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "charts/chartwindow.h"
#include "forms/runwindowforms.h"

namespace jyx {

WarningWindow::WarningWindow(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ErrForm>()) {
  ui_->setupUi(this);
}

WarningWindow::~WarningWindow() = default;

void WarningWindow::addLine(const std::string& line) {
  ui_->Memo1->appendPlainText(QString::fromStdString(line));
}

void WarningWindow::clearLines() { ui_->Memo1->clear(); }

void WarningWindow::showEvent(QShowEvent* e) {
  if (!e->spontaneous() && !placed_ && isWindow() && parentWidget()) {
    placed_ = true;
    // A fixed place, the first time: the bottom right of the main window's client area,
    // never above its menu bar. Client geometry throughout, as the frame is not known
    // before the first showing.
    const QWidget* main = parentWidget()->window();
    QRect area = main->geometry();
    area.setTop(ClientTopBelowMenuBar(main));
    if (const QScreen* sc = main->screen()) {
      const QRect avail = sc->availableGeometry();
      area.setLeft(std::max(area.left(), avail.left()));
      area.setRight(std::min(area.right(), avail.right()));
      area.setBottom(std::min(area.bottom(), avail.bottom()));
    }
    const int titleBar = std::max(0, main->geometry().top() - main->frameGeometry().top());
    const int w = std::min(width(), std::max(200, area.width() - 20));
    const int h = std::min(height(), std::max(100, area.height() - 20));
    const int left = std::max(area.left(), area.right() - 9 - w);
    // Above the status bar of the main window, with room for the window's own frame.
    const int top = std::max(area.top(), area.bottom() - 60 - h - titleBar);
    setGeometry(left, top, w, h);
  }
  QWidget::showEvent(e);
}

}  // namespace jyx
