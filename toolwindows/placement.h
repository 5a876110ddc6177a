#pragma once
/// @file placement.h
/// @brief Where the tool windows appear.

class QWidget;

namespace jyx {

/// @brief Centres a window on the screen of its parent (or the primary screen).
void CentreOnScreen(QWidget* w);

/// @brief Shows, raises and activates a tool window, centred the first time it is shown
/// (placed remembers that).
void ShowCentredOnce(QWidget* w, bool& placed);

}  // namespace jyx
