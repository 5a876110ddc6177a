/// @file langeditor.cpp
/// @brief The language file editor.

#include "infotools/langeditor.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTextBlock>

#include "document/documentstate.h"
#include "engine/atomicfile.h"
#include "forms/formhelpers.h"
#include "forms/infotoolsforms.h"
#include "platform/filedialogs.h"

namespace jyx {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString UpperName(const std::string& path) { return Q(UpperFileName(path)); }

// Indexed by the LangKind value, as in MyShow: 0 output, 1 menu, 2 input.
const char* kReference[] = {"Lang_out_eng.txt", "Lang_menu_eng.txt", "Lang_in_eng.txt"};

// The reference in red: on white under every theme, so that it stays legible.
void MakeRed(QPlainTextEdit* e) { Ui::SetFixedColours(e, QColor(0xb0, 0, 0), Qt::white); }

}  // namespace

// The context holds references into s, so s must outlive every editor built from it.
LangEditorContext LangEditorContextOf(const DocumentState& s) {
  return {s.win.LangForm, s.env.text};
}

LangEditor::LangEditor(LangEditorContext context, MessageUi& boxes, FileDialogService& files,
                       std::function<void(LangKind)> reload, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      context_(context),
      boxes_(boxes),
      files_(files),
      reload_(std::move(reload)),
      ui_(std::make_unique<Ui::EditBindForm>()),
      printer_(std::make_unique<QPrinter>()) {
  // The form's widgets and actions exist only after setupUi, so every connect below must come
  // after it.
  ui_->setupUi(this);
  MakeRed(ui_->Editor2);
  connect(ui_->N4, &QAction::triggered, this, [this] { N4Click(); });
  connect(ui_->Exit1, &QAction::triggered, this, &QWidget::close);
  connect(ui_->Openreferencelanguagefile1, &QAction::triggered, this,
          [this] { Openreferencelanguagefile1Click(); });
  connect(ui_->Copytexttoclipboard1, &QAction::triggered, this,
          [this] { Copytexttoclipboard1Click(); });
  connect(ui_->Print1, &QAction::triggered, this, [this] { Print1Click(); });
  // The dialog configures printer_, which lives as long as the editor, so Print1Click starts from
  // these settings.
  connect(ui_->PrintSetup1, &QAction::triggered, this, [this] {
    // What is chosen (printer, paper, orientation) stays for the next print.
    QPrintDialog d(printer_.get(), this);
    d.setWindowTitle("Print Setup");
    if (auto* box = d.findChild<QDialogButtonBox*>())
      if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText("OK");
    d.exec();
  });
  connect(ui_->Font1, &QAction::triggered, this, [this] { Font1Click(); });
}

LangEditor::~LangEditor() = default;

// On a read failure it warns and returns false, leaving both editors untouched. Only the left side
// records whether the text decoded cleanly, since the reference is never saved. A stray last byte
// only adds a notice; the text still loads and the call returns true.
bool LangEditor::loadInto(bool left, const std::string& path) {
  const LangFileRead r = ReadLanguageFile(path);
  if (!r.ok) {
    boxes_.messageBox(MsgKind::Warning, MsgButtons::Ok, r.message);
    return false;
  }
  QStringList lines;
  for (const std::string& l : r.text.lines) lines << Q(l);
  (left ? ui_->Editor1 : ui_->Editor2)->setPlainText(lines.join(QLatin1Char('\n')));
  if (left) editedClean_ = r.text.clean;
  if (r.text.strayLastByte)
    boxes_.messageBox(MsgKind::Information, MsgButtons::Ok, StrayByteNotice(path));
  return true;
}

// Runs once per editor (placed_) and only with a parent. Example: frame width 1000 gives w =
// max(400, min(960, 1100)) = 960 and x = outer.x() + 20; a client height of 700 gives h = max(200,
// 700 - 15 - 30) = 655.
void LangEditor::place() {
  // Centred on the main window, its top just below the main window's caption and menu,
  // as high as the main window's client area less 15 pixels.
  QWidget* main = parentWidget();
  if (!main || placed_) return;
  placed_ = true;
  QRect client = main->geometry();
  // With a QMainWindow parent, the client area is its central widget in global coordinates, which
  // excludes the caption and the menu bar.
  if (auto* mw = qobject_cast<QMainWindow*>(main); mw && mw->centralWidget())
    client = QRect(mw->centralWidget()->mapToGlobal(QPoint(0, 0)), mw->centralWidget()->size());
  const QRect outer = main->frameGeometry();
  const int w = std::max(400, std::min(outer.width() - 40, 1100));
  const int frame = 30;  // caption of this window, which resize() does not count
  const int h = std::max(200, client.height() - 15 - frame);
  move(outer.x() + (outer.width() - w) / 2, client.y() + 2);
  resize(w, h);
  // An odd width is split unevenly: w = 961 gives 480 and 481.
  ui_->Splitter1->setSizes({w / 2, w - w / 2});
}

void LangEditor::MyShow(int showthis) {
  // The file being edited is saved before another takes its place, as on closing, so
  // that no typed line is lost.
  if (isVisible()) N4Click();
  // Out-of-range values are clamped rather than rejected: 5 opens the input file, -1 the output
  // file.
  kind_ = static_cast<LangKind>(std::clamp(showthis, 0, 2));
  const TLangFormState& L = context_.form;
  // Empty when no reference file is in the language folder; the caption then names only the edited
  // file.
  const std::string ref =
      FindFileNoCase(context_.text.LangDir, kReference[static_cast<int>(kind_)]);
  editedFile_ = kind_ == LangKind::Out    ? L.LangOutFile
                : kind_ == LangKind::Menu ? L.LangMenuFile
                                          : L.LangInFile;
  QString caption = "Edit left hand side: " + UpperName(editedFile_);
  if (!ref.empty() && loadInto(false, ref))
    caption += "     (see reference at right hand side: " + UpperName(ref) + ")";
  setWindowTitle(caption);
  // Cleared and marked clean before loading, so an empty or missing file (size 0) leaves an empty,
  // clean editor whose save writes the file.
  ui_->Editor1->clear();
  editedClean_ = true;
  QFileInfo fi(Q(editedFile_));
  // If the load fails, clearing editedFile_ makes N4Click return false at once.
  if (fi.size() > 0 && !loadInto(true, editedFile_)) {
    // Unreadable (too large): nothing may overwrite it from an empty editor.
    editedFile_.clear();
  }
  ui_->Editor2->setReadOnly(true);
  place();
  show();
  raise();
}

bool LangEditor::N4Click() {
  // No file means nothing to write, for example after a failed load in MyShow.
  if (editedFile_.empty()) return false;
  if (!editedClean_) {
    const std::string q = "The file " + editedFile_ +
                          " did not read as clean UTF-16 or UTF-8 text (it may be an 8-bit "
                          "file). Saving replaces it with the text shown. Overwrite it?";
    if (boxes_.messageBox(MsgKind::Confirmation, MsgButtons::YesNo, q) != MsgAnswer::Yes)
      return false;
  }
  std::vector<std::string> lines;
  for (const QString& l : ui_->Editor1->toPlainText().split(QLatin1Char('\n')))
    lines.push_back(l.toStdString());
  // An empty editor splits into one empty string; that case is written as a file with no lines.
  if (lines.size() == 1 && lines[0].empty()) lines.clear();
  // An empty error text means the write succeeded.
  const std::string err = WriteFileAtomic(editedFile_, EncodeLanguageText(lines));
  if (!err.empty()) {
    boxes_.messageBox(MsgKind::Warning, MsgButtons::Ok,
                      "Could not write the language file " + editedFile_ + ": " + err);
    return false;
  }
  // Once written, the text counts as clean, so the next save does not ask again; reload_ then
  // reloads the table of the kind being edited.
  editedClean_ = true;
  if (reload_) reload_(kind_);
  return true;
}

// The window closes even when the save is declined or fails.
void LangEditor::closeEvent(QCloseEvent* e) {
  N4Click();
  e->accept();
}

void LangEditor::Openreferencelanguagefile1Click() {
  const std::string path = files_.openFile(
      this,
      {"Open language file", "Language file (*.TXT *.txt);;*.* (*)", "", context_.text.LangDir});
  // A cancelled dialog or an unreadable file leaves the reference and the caption as they were.
  if (path.empty() || !loadInto(false, path)) return;
  ui_->Editor2->setReadOnly(true);
  setWindowTitle("Language file: " + UpperName(editedFile_) +
                 "     (reference file: " + UpperName(path) + ")");
}

void LangEditor::Copytexttoclipboard1Click() {
  // After the copy the selection is removed, but the cursor stays where selectAll put it, at the
  // end of the text.
  ui_->Editor1->selectAll();
  ui_->Editor1->copy();
  QTextCursor c = ui_->Editor1->textCursor();
  c.clearSelection();
  ui_->Editor1->setTextCursor(c);
}

void LangEditor::Print1Click() {
  QPrinter& printer = *printer_;  // as "Print Setup" left it
  QPrintDialog dlg(&printer, this);
  QTextCursor sel = ui_->Editor1->textCursor();
  // The selection range is offered only while there is a selection.
  dlg.setOption(QAbstractPrintDialog::PrintSelection, sel.hasSelection());
  if (dlg.exec() != QDialog::Accepted) return;
  QStringList lines = ui_->Editor1->toPlainText().split(QLatin1Char('\n'));
  // The first line is padded with spaces for the columns before the selection so the text keeps
  // its column; the last line is cut at the selection's end. Example: from column 3 of line A to
  // column 5 of line C prints three spaces plus A from column 3, all of B, and C's first five
  // characters.
  if (printer.printRange() == QPrinter::Selection && sel.hasSelection()) {
    QTextDocument* doc = ui_->Editor1->document();
    const QTextBlock first = doc->findBlock(sel.selectionStart());
    const QTextBlock last = doc->findBlock(sel.selectionEnd());
    const int startCol = sel.selectionStart() - first.position();
    const int endCol = sel.selectionEnd() - last.position();
    QStringList part;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
      QString t = b.text();
      if (b == last) t = t.left(endCol);
      if (b == first) t = QString(startCol, QLatin1Char(' ')) + t.mid(startCol);
      part << t;
      if (b == last) break;
    }
    lines = part;
  }
  // The first page starts five lines down; later pages start at the top. y is a line's top, so the
  // ascent is added to reach its baseline, and each line is indented by ten spaces.
  QPainter p(&printer);
  p.setFont(ui_->Editor1->font());
  const int lh = p.fontMetrics().lineSpacing();
  int y = 5 * lh;
  for (const QString& l : lines) {
    // A new page begins when the next line's bottom would pass the printable height.
    if (y + lh > printer.pageLayout().paintRectPixels(printer.resolution()).height()) {
      printer.newPage();
      y = 0;
    }
    p.drawText(0, y + p.fontMetrics().ascent(), QString(10, QLatin1Char(' ')) + l);
    y += lh;
  }
}

void LangEditor::Font1Click() {
  bool ok = false;
  // Only monospaced fonts are offered, and both editors get the same font, so the edited lines
  // stay aligned with the reference.
  const QFont f = QFontDialog::getFont(&ok, ui_->Editor1->font(), this, QString(),
                                       QFontDialog::MonospacedFonts);
  if (!ok) return;
  ui_->Editor1->setFont(f);
  ui_->Editor2->setFont(f);
  MakeRed(ui_->Editor2);
}

}  // namespace jyx
