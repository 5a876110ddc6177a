#pragma once
/// @file chartmenuform.h
/// @brief The items of the common chart window's menus, named for the forms of the
/// chart windows that add their own items among them. The chart window builds the items;
/// a form finds them by their object names.

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace jyx::Ui {

struct SharedChartMenu {
  QMenu* File1 = nullptr;
  QMenu* Options1 = nullptr;
  QAction* copy = nullptr;         // "&Copy to clipboard..." (a vector copy)
  QAction* SaveAs1 = nullptr;      // "Save (SVG)"
  QAction* Print1 = nullptr;       // "&Print preview"
  QAction* PrintSetup1 = nullptr;  // "P&rint Setup"
  QAction* Exit1 = nullptr;
  QAction* Legendsvisible1 = nullptr;
  QAction* Showgrid1 = nullptr;
  QAction* Editchart1 = nullptr;
  QAction* Undozoom1 = nullptr;
  QAction* Blue1 = nullptr;

  /// @brief Finds the shared items in window and gives the vector copy the caption
  /// these charts use.
  void bindSharedMenu(QWidget* window) {
    auto found = [window](const char* name) {
      return window->findChild<QAction*>(QString::fromLatin1(name));
    };
    File1 = window->findChild<QMenu*>(QStringLiteral("File1"));
    Options1 = window->findChild<QMenu*>(QStringLiteral("Options1"));
    copy = found("copy");
    copy->setText(QStringLiteral("&Copy to clipboard..."));
    SaveAs1 = found("SaveAs1");
    Print1 = found("Print1");
    PrintSetup1 = found("PrintSetup1");
    Exit1 = found("Exit1");
    Legendsvisible1 = found("Legendsvisible1");
    Showgrid1 = found("Showgrid1");
    Editchart1 = found("Editchart1");
    Undozoom1 = found("Undozoom1");
    Blue1 = found("Blue1");
  }
};

}  // namespace jyx::Ui
