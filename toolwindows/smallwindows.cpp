/*
 * Three small tool windows. SysInfoWindow rebuilds its text from the provider on each showing
 * started by the program and copies it to the clipboard on request. AboutBox refreshes its version
 * label on each showing and hands the update check to an optional callback. StylesWindow lists the
 * style names sorted and, after each attempt to apply one and on each showing, selects whatever
 * active_ then names.
 */
#include "toolwindows/smallwindows.h"

#include <QApplication>
#include <QClipboard>
#include <QShowEvent>
#include <algorithm>

#include "forms/toolwindowforms.h"
#include "platform/shellopen.h"
#include "toolwindows/placement.h"
#include "toolwindows/sysinfo.h"

namespace jyx {

// System information -------------------------------------------------------------------

SysInfoWindow::SysInfoWindow(const SystemFactsProvider& provider, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      provider_(provider),
      ui_(std::make_unique<Ui::SysInfoForm>()) {
  ui_->setupUi(this);
  connect(ui_->Button1, &QPushButton::clicked, this, [this] {
    // The clipboard gets the whole memo text; the selection only shows the user what was copied.
    ui_->Memo1->selectAll();
    QApplication::clipboard()->setText(ui_->Memo1->toPlainText());
  });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

SysInfoWindow::~SysInfoWindow() = default;

// placed_ is kept per window, so each window is centred only on its own first showing.
void SysInfoWindow::showWindow() { ShowCentredOnce(this, placed_); }

void SysInfoWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A spontaneous show keeps the text built at the previous showing.
  if (e->spontaneous()) return;
  QStringList lines;
  for (const std::string& l : SystemInfoLines(provider_.facts()))
    lines << QString::fromStdString(l);
  ui_->Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

// About box -----------------------------------------------------------------------------

AboutBox::AboutBox(DocumentOpener& opener, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::AboutBoxRegForm>()) {
  ui_->setupUi(this);
  ui_->Credits->setText(QStringLiteral(
      "<p>Design of borehole heat exchangers for ground-source heat pump systems.</p>"
      "<p>Developed by the Jyx development team: thermal modelling, g-function database, "
      "user interface and testing.</p>"
      "<p>Support: <a href=\"https://jyx.halvek.example/support\">jyx.halvek.example/support</a>"
      "<br>Mail: <a href=\"mailto:support@halvek.example\">support@halvek.example</a></p>"));
  // opener is captured by reference, so it must outlive the box.
  connect(ui_->Credits, &QLabel::linkActivated, this,
          [&opener](const QString& u) { opener.open(u.toStdString()); });
  connect(ui_->CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->CheckUpdatesBtn, &QPushButton::clicked, this, [this] {
    // The box is modal: it closes so that the update window can be used.
    accept();
    // With no callback set, the button only closes the box.
    if (checkForUpdates) checkForUpdates();
  });
}

AboutBox::~AboutBox() = default;

void AboutBox::showEvent(QShowEvent* e) {
  // Set on every showing, before the base class handles the event.
  ui_->Version->setText(QString::fromLatin1(kAboutVersionText));
  QDialog::showEvent(e);
  if (!e->spontaneous()) CentreOnScreen(this);
}

// Themes --------------------------------------------------------------------------------

StylesWindow::StylesWindow(std::vector<std::string> names,
                           std::function<bool(const std::string&)> apply,
                           std::function<std::string()> active, QWidget* parent)
    : QDialog(parent),
      apply_(std::move(apply)),
      active_(std::move(active)),
      ui_(std::make_unique<Ui::StylesForm>()) {
  ui_->setupUi(this);
  // Sorted by byte value of the UTF-8 names, so upper-case names come before lower-case ones.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) ui_->ComboBoxStyles->addItem(QString::fromStdString(n));
  selectActive();
  connect(ui_->ComboBoxStyles, &QComboBox::activated, this, [this](int i) {
    // Whether the style was applied is judged by what active_ names afterwards, through
    // selectActive.
    if (apply_) apply_(ui_->ComboBoxStyles->itemText(i).toStdString());
    selectActive();  // an entry that could not be applied does not stay selected
    raise();
    activateWindow();
    ui_->ComboBoxStyles->setFocus();
  });
}

StylesWindow::~StylesWindow() = default;

void StylesWindow::selectActive() {
  // -1 when active_ is empty or its name is not in the list; index -1 shows no entry selected.
  const int i = active_ ? ui_->ComboBoxStyles->findText(QString::fromStdString(active_())) : -1;
  ui_->ComboBoxStyles->setCurrentIndex(i);
}

void StylesWindow::showEvent(QShowEvent* e) {
  // Run before the base showEvent, so a style changed elsewhere is selected when the window
  // appears.
  selectActive();
  QDialog::showEvent(e);
}

void StylesWindow::showWindow() { ShowCentredOnce(this, placed_); }

}  // namespace jyx
