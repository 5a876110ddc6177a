/// @file numericaloptions.cpp
/// @brief The numerical options window.

#include "infotools/numericaloptions.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QThreadPool>

#include "forms/infotoolsforms.h"

namespace jyx {

// Shown by NumericalRGClick at most once per window, and only if the first method change picks
// OpenCL.
const char* const kOpenClNote =
    "OpenCL will work on most newer graphics card but might not been compatible with all cards."
    "\n\r"
    "If you get an error (such as memory out of resources), change to another method."
    "\n\r"
    "(The longer simulation period, the larger memory requirement.)";

NumericalOptionsWindow::NumericalOptionsWindow(MessageUi& boxes, Sources sources, QWidget* parent)
    : QDialog(parent),
      boxes_(boxes),
      src_(std::move(sources)),
      ui_(std::make_unique<Ui::ParCompForm>()) {
  ui_->setupUi(this);
  // Without a thread source, the core count shown is the global thread pool's maximum thread
  // count.
  if (!src_.threads) src_.threads = [] { return QThreadPool::globalInstance()->maxThreadCount(); };
  // FormCreate
  const CpuInfo cpu = src_.cpu ? src_.cpu() : CpuInfo{};
  // A missing cpu source gives CpuInfo{}, whose empty name prints as the unknown-processor line.
  ui_->Memo1->appendPlainText(
      QString::fromStdString(cpu.name.empty() ? "Unknown processor" : cpu.name));
  // The "cores" line shows the worker-pool thread count, not a figure read from CpuInfo.
  ui_->Memo1->appendPlainText(QStringLiteral("Number of cores: %1").arg(src_.threads()));
  ui_->Memo1->appendPlainText(QStringLiteral("Number of logical cores: %1").arg(cpu.logical));
  noteDealtWith_ = false;
  // toggled fires for the button turning off as well as the one turning on. Reacting only to "on"
  // runs NumericalRGClick once per change.
  for (QRadioButton* r : ui_->methods)
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) NumericalRGClick();
    });
  adjustSize();
  // Without a primary screen the window stays where the dialog put it.
  if (QScreen* sc = QGuiApplication::primaryScreen())
    move(sc->availableGeometry().center() - rect().center());
}

NumericalOptionsWindow::~NumericalOptionsWindow() = default;

// The index follows the order of ui_->methods, so 2 means OpenCL only while that button is third.
int NumericalOptionsWindow::method() const {
  for (int k = 0; k < ui_->methods.size(); ++k)
    if (ui_->methods[k]->isChecked()) return k;
  return -1;
}

void NumericalOptionsWindow::NumericalRGClick() {
  const bool openCl = method() == 2;
  ui_->Label1->setEnabled(openCl);
  ui_->PlatformListBox->setEnabled(openCl);
  ui_->DeviceListBox->setEnabled(openCl);
  ui_->Label2->setEnabled(!openCl);
  ui_->Memo1->setEnabled(!openCl);
  // The OpenCL lists are filled once, on the first OpenCL choice; switching away and back does not
  // query again.
  if (openCl && !listsFilled_) {
    platforms_ = src_.openCl ? src_.openCl() : std::vector<OpenClPlatform>{};
    for (const OpenClPlatform& p : platforms_)
      ui_->PlatformListBox->addItem(QString::fromStdString(p.name));
    if (ui_->PlatformListBox->count() > 0) ui_->PlatformListBox->setCurrentRow(0);
    // The devices of the first platform; without a platform there are none.
    if (!platforms_.empty())
      for (const std::string& d : platforms_.front().devices)
        ui_->DeviceListBox->addItem(QString::fromStdString(d));
    if (ui_->DeviceListBox->count() > 0) ui_->DeviceListBox->setCurrentRow(0);
    listsFilled_ = true;
  }
  // The first method change of any kind settles the note. A later switch to OpenCL shows nothing.
  if (noteDealtWith_) return;
  noteDealtWith_ = true;
  if (openCl) boxes_.messageBox(MsgKind::Plain, MsgButtons::Ok, kOpenClNote);
}

}  // namespace jyx
