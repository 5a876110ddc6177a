#pragma once
/// @file relabel.h
/// @brief Puts the menu and input texts of the text tables on every open window
/// (SetDefaultLangMenu, SetDefaultLangIn). One table says which component of which
/// window gets which text; windows and components are found by their object names, so
/// a window takes part by naming its components and nothing else. A window or component
/// that does not exist (yet) is skipped.

#include <QString>
#include <QStringList>

#include "engine/texttables.h"

class QObject;
class QWidget;

namespace jyx {

/// @brief Menu texts on the menus, window captions and buttons of all windows.
/// @return the "window.component" names of the table that were not found
QStringList SetDefaultLangMenu(const TTextTables& t);
/// @brief Input texts on the dialogs' labels, group captions and list items.
/// @return the "window.component" names of the table that were not found
QStringList SetDefaultLangIn(const TTextTables& t);

/// @brief The caption the language items get from a menu text: the text, with
/// "/Language" appended unless it is "Language" itself.
QString LanguageItemCaption(const TTextTables& t);

/// @brief The open window with that object name (a top-level widget), or null.
QWidget* FindWindow(const QString& name);
/// @brief The component of a window with that object name, not looking into the other
/// windows that it owns; null when there is none. "a|b" tries a, then b.
QObject* FindComponent(QWidget* window, const QString& names);

}  // namespace jyx
