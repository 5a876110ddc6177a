/*
 * Builds the input text of the external borehole-field program from the project's current design
 * and lets the user copy it or save it. ExportQyvContextOf binds a lambda to a DocumentState that
 * turns the dialogs' input into a TQyvDesign, or into a problem message. The window calls that
 * lambda on each Create, reads its option controls through options(), and fills the memo with the
 * DST text or the qyv text. The qyv text carries a dated stamp line and randomly drawn tilt
 * directions. Copy and Save work only on what the memo holds, so a hand edit made after Create is
 * what gets copied or written.
 */
#include "layout/windows/exportqyvwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QScreen>
#include <QTime>
#include <algorithm>
#include <chrono>
#include <utility>

#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "engine/atomicfile.h"
#include "forms/layoutexportforms.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"

namespace jyx {

namespace {

// The user's long time format (with seconds) without the time zone.
QString TimeFormat(const QLocale& loc) {
  // In Qt's format strings 't' is the time zone, so every 't' is removed and trimmed drops the
  // space left over; for example "HH:mm:ss t" becomes "HH:mm:ss".
  QString f = loc.timeFormat(QLocale::LongFormat);
  f.remove(QLatin1Char('t'));
  return f.trimmed();
}

}  // namespace

ExportQyvContext ExportQyvContextOf(const DocumentState& s) {
  // The lambda holds s by reference, so the context must not outlive the DocumentState it was made
  // from.
  return {[&s](std::string& problem) {
    // The dialogs' input as the transfer takes it; the design of the document stays.
    const TInputDesign input = InputDesignOf(s);
    // On failure an empty design is returned; callers must test problem, not the design.
    if (!input.ok()) {
      problem = input.problem;
      return layout::TQyvDesign{};
    }
    // A design can be made and still carry a ResistanceProblem; passing it out as problem makes
    // Create stop before any text is built.
    layout::TQyvDesign design = layout::QyvDesignOf(input.design, s);
    problem = design.ResistanceProblem;  // the run would stop with the same message
    return design;
  }};
}

ExportQyvWindow::ExportQyvWindow(ExportQyvContext context, const Services& services,
                                 QWidget* parent)
    : QDialog(parent),
      services_(services),
      context_(std::move(context)),
      ui_(std::make_unique<Ui::ExportqyvForm>()) {
  ProvideMessages(this, services.messages);  // its number fields say why they refuse a value
  ui_->setupUi(this);
  setModal(false);
  // The window is tall: the screen height less 50, at most 1000.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const int h = screen->availableGeometry().height() - 50;
    // With 1080 pixels available, h is 1030 and the height is capped at 1000; with 400 available,
    // h is 350 and is raised to 400.
    resize(900, h <= 1000 ? std::max(h, 400) : 1000);
  }
  connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(ui_->BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(ui_->CB_di, &QCheckBox::toggled, this, [this] { setDiEnabled(); });
  // Called once here so that Di matches the checkbox's starting state, since toggled fires only on
  // a change.
  setDiEnabled();
}

ExportQyvWindow::~ExportQyvWindow() = default;

void ExportQyvWindow::resetForNewProject() {
  ui_->Memo1->clear();
  setWindowTitle(QStringLiteral("Export to qyv"));
}

// Di can be typed only while CB_di is unchecked, that is while DiFromDepth is off.
void ExportQyvWindow::setDiEnabled() { ui_->Di->setEnabled(!ui_->CB_di->isChecked()); }

void ExportQyvWindow::showEvent(QShowEvent* e) {
  setDiEnabled();
  // placed_ makes the centring happen on the first show only, so later shows keep the position the
  // user chose.
  if (!placed_ && parentWidget()) {  // centred on the main window when first shown
    placed_ = true;
    const QRect p = parentWidget()->window()->frameGeometry();
    move(p.center() - rect().center());
  }
  QDialog::showEvent(e);
}

layout::TQyvOptions ExportQyvWindow::options() const {
  layout::TQyvOptions o;
  o.DiFromDepth = ui_->CB_di->isChecked();
  o.Di = static_cast<float>(ui_->Di->value());
  o.Trnsys = ui_->CB_trnsys->isChecked();
  // checkedId is -1 when no button of the group is checked; max turns that into pair set 0.
  o.PairSet = std::max(0, ui_->RadioGroup1Buttons->checkedId());
  // Only button id 1 means a decimal comma; any other choice, or none, means a point.
  o.Comma = ui_->RGdecButtons->checkedId() == 1;
  o.RandomTilt = ui_->cbtilt->isChecked();
  o.Tilt = static_cast<float>(ui_->tilt->value());
  o.Quadrants = {ui_->cb1->isChecked(), ui_->cb2->isChecked(), ui_->cb3->isChecked(),
                 ui_->cb4->isChecked()};
  o.Use730 = ui_->CB_use730->isChecked();
  o.OverrideNumbh = ui_->Edit1->text().toStdString();
  return o;
}

void ExportQyvWindow::BitBtn2Click() {
  std::string problem;
  const layout::TQyvDesign design = context_.design(problem);
  // Returning here leaves the memo untouched, so the previous text stays.
  if (!problem.empty()) {
    services_.messages.inform(problem);
    return;
  }
  const layout::TQyvOptions o = options();
  layout::TQyvText text;
  // Button id 1 chooses the DST text; any other id gives the qyv text.
  if (ui_->RadioGroup2Buttons->checkedId() == 1) {
    text = layout::CreateDSTText(design, o);
  } else {
    // Seeded once for the whole text: every borehole draws its own direction.
    std::mt19937 rng(fixedSeed_
                         ? *fixedSeed_
                         : static_cast<std::uint32_t>(std::random_device{}()) ^
                               static_cast<std::uint32_t>(
                                   std::chrono::steady_clock::now().time_since_epoch().count()));
    const QLocale loc;
    const std::string stamp =
        layout::QyvStampLine(design.ProjectFileName,
                             loc.toString(QDate::currentDate(), QLocale::ShortFormat).toStdString(),
                             loc.toString(QTime::currentTime(), TimeFormat(loc)).toStdString());
    text = layout::CreateQyvText(design, o, stamp, rng);
  }
  QStringList lines;
  for (const std::string& l : text.Lines) lines << QString::fromStdString(l);
  // Repainting is held off while the whole text is replaced, then turned back on.
  ui_->Memo1->setUpdatesEnabled(false);
  ui_->Memo1->setPlainText(lines.join(QLatin1Char('\n')));
  ui_->Memo1->setUpdatesEnabled(true);
  // The text is shown even when Error is set, so the user can see how far it got; an error then
  // suppresses the warnings.
  if (!text.Error.empty()) {
    services_.messages.messageBox(MsgKind::Warning, MsgButtons::Ok, text.Error);
    return;
  }
  for (const std::string& w : text.Warnings)
    services_.messages.messageBox(MsgKind::Warning, MsgButtons::Ok, w);
}

void ExportQyvWindow::BitBtn3Click() {
  ui_->Memo1->selectAll();
  QGuiApplication::clipboard()->setText(ui_->Memo1->toPlainText());
}

void ExportQyvWindow::BitBtn1Click() {
  // An empty memo stops here, before any file dialog opens.
  if (ui_->Memo1->toPlainText().isEmpty()) {
    services_.messages.inform("There is no text to save. Press \"Create\" first.");
    return;
  }
  FileDialogSpec spec;
  spec.title = "JYX output file";
  spec.filter = "QYV file (*.txt)";
  spec.defaultSuffix = "txt";
  const std::string path = services_.files.saveFile(this, spec);
  if (path.empty()) return;
  // One line per memo line, each ended by CR LF as the external program's files are.
  std::string bytes;
  const QString text = ui_->Memo1->toPlainText();
  // Each memo line gets CR LF, so "a\nb" is written as "a\r\nb\r\n".
  if (!text.isEmpty())
    for (const QString& line : text.split(QLatin1Char('\n'))) bytes += line.toStdString() + "\r\n";
  // WriteFileAtomic returns an empty string on success; on failure the title keeps the name of the
  // file saved before.
  if (const std::string error = WriteFileAtomic(path, bytes); !error.empty()) {
    services_.messages.messageBox(MsgKind::Warning, MsgButtons::Ok,
                                  "The file " + path + " could not be written: " + error);
    return;
  }
  // The saved file's name is shown in capitals, so "field.txt" gives "Export to QYV (FIELD.TXT)";
  // resetForNewProject puts back the plain title.
  setWindowTitle(QStringLiteral("Export to QYV (") +
                 QFileInfo(QString::fromStdString(path)).fileName().toUpper() +
                 QStringLiteral(")"));
}

}  // namespace jyx
