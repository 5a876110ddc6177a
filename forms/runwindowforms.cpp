/*
 * Builds the child controls of five windows through their setupUi methods. Each method takes a
 * window or dialog that already exists, and Qt parenting makes that window the owner of every
 * widget, layout and action created for it. Item and Menu attach named actions and menus to a main
 * window's menu bar, and the object names let controls be looked up by name. ChartHTForm binds the
 * shared chart menu first and then inserts its two checkable items before existing entries. The
 * inserts depend on the members that binding sets, so bindSharedMenu must run before them.
 */
#include "forms/runwindowforms.h"

#include <QActionGroup>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include "forms/formhelpers.h"

namespace jyx::Ui {

namespace {

// Appends an action with the given caption to the end of the menu and gives it a Latin-1 object
// name for lookups by name. A checkable item starts with the tick given by checked.
QAction* Item(QMenu* menu, const char* name, const QString& caption, bool checkable = false,
              bool checked = false) {
  auto* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  a->setCheckable(checkable);
  a->setChecked(checked);
  return a;
}

QMenu* Menu(QMainWindow* window, const char* name, const QString& caption) {
  auto* m = window->menuBar()->addMenu(caption);
  m->setObjectName(QString::fromLatin1(name));
  return m;
}

}  // namespace

void SolveForm::setupUi(QDialog* dialog) {
  dialog->setObjectName(QStringLiteral("SolveForm"));
  dialog->setWindowTitle(QStringLiteral("Solving..."));
  auto* v = new QVBoxLayout(dialog);
  auto* row = new QHBoxLayout;
  // Year holds the phase text and YearCount the progress. YearCount takes the row's stretch and is
  // kept at least 120 pixels wide, so shorter text never narrows it below that.
  Year = MakeLabel(dialog, "Year", QStringLiteral("Year:"));
  YearCount = MakeLabel(dialog, "YearCount", QStringLiteral("1"));
  YearCount->setMinimumWidth(120);
  row->addWidget(Year);
  row->addWidget(YearCount, 1);
  v->addLayout(row);
  Button1 = new QPushButton(QStringLiteral("Stop"), dialog);
  Button1->setObjectName(QStringLiteral("Button1"));
  v->addWidget(Button1, 0, Qt::AlignHCenter);
  Timer1 = new QTimer(dialog);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // Single-shot: once started, the timer fires one timeout after 1000 ms and then stays idle until
  // it is started again.
  Timer1->setSingleShot(true);
  Timer1->setInterval(1000);
}

void ErrForm::setupUi(QWidget* window) {
  window->setObjectName(QStringLiteral("ErrForm"));
  window->setWindowTitle(QStringLiteral("Warning"));
  window->setWindowFlag(Qt::Tool);
  auto* v = new QVBoxLayout(window);
  Memo1 = new QPlainTextEdit(window);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  v->addWidget(Memo1);
  window->resize(400, 200);
}

void ChartHTForm::setupUi(QMainWindow* window) {
  window->setObjectName(QStringLiteral("Chart_H_T_form"));
  window->setWindowTitle(QStringLiteral("Chart T(D)"));
  // This call sets Options1, Showgrid1 and Editchart1, which the insert lambda below dereferences,
  // so it has to come first.
  bindSharedMenu(window);
  // The depth chart's own items, in their places of the shared menu.
  auto insert = [this](QAction* before, const char* name, const QString& caption, bool checked) {
    // The action is parented to Options1, so the menu owns it. insertAction places it directly
    // above the given item, which puts "Foot text visible" above "Show grid".
    auto* a = new QAction(caption, Options1);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    a->setChecked(checked);
    Options1->insertAction(before, a);
    return a;
  };
  Foottextvisible1 =
      insert(Showgrid1, "Foottextvisible1", QStringLiteral("Foot text visible"), true);
  Limitgraph1 = insert(Editchart1, "Limitgraph1", QStringLiteral("Limit graph"), false);
}

void OutPutForm::setupUi(QMainWindow* window) {
  window->setObjectName(QStringLiteral("OutPutForm"));
  window->setWindowTitle(QStringLiteral("Design data from last simulation"));
  // Kept in front of the main window as its child window; a global stay-on-top flag
  // would cover the input dialogs and message boxes opened after it.
  window->resize(614, 463);

  Editor1 = new QPlainTextEdit(window);
  Editor1->setObjectName(QStringLiteral("Editor1"));
  // If Lucida Console is not installed, the Monospace style hint and the fixed-pitch flag steer
  // font matching toward another fixed-width face.
  QFont font(QStringLiteral("Lucida Console"), 10);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  Editor1->setFont(font);
  // Navy on white under every theme: a fixed text colour on a theme's dark field
  // would not be legible.
  SetFixedColours(Editor1, QColor(0, 0, 128), Qt::white);
  Editor1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Editor1->setTabChangesFocus(false);
  window->setCentralWidget(Editor1);

  File1 = Menu(window, "File1", QStringLiteral("&File"));
  Open2 = Item(File1, "Open2", QStringLiteral("&Open..."));
  SaveAs2 = Item(File1, "SaveAs2", QStringLiteral("Save &As..."));
  File1->addSeparator();
  Exporttoxlsfileandopenit1 = Item(File1, "Exporttoxlsfileandopenit1",
                                   QStringLiteral("Export to xls-file and open it (CSV)"));
  File1->addSeparator();
  Copytoclipboard1 = Item(File1, "Copytoclipboard1", QStringLiteral("Copy to clipboard"));
  File1->addSeparator();
  ExporttoNotepad1 = Item(File1, "ExporttoNotepad1", QStringLiteral("Export to Notepad"));
  File1->addSeparator();
  // Printing works but is not offered: the item and its separator stay hidden.
  Print1 = Item(File1, "Print1", QStringLiteral("&Print"));
  Print1->setVisible(false);
  // addSeparator returns the separator's own action, which is hidden here together with the print
  // item above it.
  File1->addSeparator()->setVisible(false);
  Exit1 = Item(File1, "Exit1", QStringLiteral("E&xit"));

  Edit1 = Menu(window, "Edit1", QStringLiteral("&Edit mode"));
  // A QActionGroup is exclusive by default, so ticking "Yes" or "No" unticks the other one; "Yes"
  // starts ticked.
  auto* group = new QActionGroup(window);
  EditMode = Item(Edit1, "EditMode", QStringLiteral("Yes"), true, true);
  Readonlymode = Item(Edit1, "Readonlymode", QStringLiteral("No"), true, false);
  group->addAction(EditMode);
  group->addAction(Readonlymode);
  // Font1 is added straight to the menu bar as an action rather than as a menu, so clicking "Font"
  // triggers it without opening a dropdown.
  Font1 = window->menuBar()->addAction(QStringLiteral("F&ont"));
  Font1->setObjectName(QStringLiteral("Font1"));
}

void MakeGfuncForm::setupUi(QWidget* window) {
  window->setObjectName(QStringLiteral("MakeGfuncForm"));
  window->setWindowTitle(QStringLiteral("Make Gfunc"));
  auto* v = new QVBoxLayout(window);
  auto* panel = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("Make file"), window);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = new QPushButton(QStringLiteral("Check record"), window);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  // Starts disabled; nothing in this setup enables it.
  BitBtn2->setEnabled(false);
  OvcNumericField1 = MakeField(window, "OvcNumericField1", 4, 0);
  OvcNumericField1->setRange(0, 9999);
  OvcNumericField1->setValue(0);
  panel->addWidget(BitBtn1);
  panel->addWidget(BitBtn2);
  panel->addWidget(OvcNumericField1);
  panel->addStretch();
  v->addLayout(panel);
  Memo1 = new QPlainTextEdit(window);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The record dump is a table of aligned columns: the system's fixed font, asked for as
  // fixed-pitch so that font matching keeps to fixed-pitch faces.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  Memo1->setFont(fixed);
  v->addWidget(Memo1, 3);
  Memo2 = new QPlainTextEdit(window);
  Memo2->setObjectName(QStringLiteral("Memo2"));
  Memo2->setVisible(false);
  v->addWidget(Memo2);
  window->resize(640, 480);
  // As a top-level window it is placed 5 pixels from the left and 50 pixels from the top of the
  // screen.
  window->move(5, 50);
}

}  // namespace jyx::Ui
