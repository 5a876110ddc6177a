#pragma once
/// @file placement.h
/// @brief Where the tool windows appear.

class QWidget;

namespace jyx {

/// @brief Centres a window on the screen of its parent (or the primary screen).
void CentreOnScreen(QWidget* w);

}  // namespace jyx
