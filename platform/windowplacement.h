#pragma once
/// @file windowplacement.h
/// @brief Windows whole on the screen: a window's frame, title bar and borders included,
/// lies inside its screen's available area (the screen less its panels and docks).

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <vector>

class QWidget;

namespace jyx {

/// @brief The frame moved, and made smaller where it is larger than avail, so that it lies
/// whole inside avail; a frame already inside comes back as it is.
/// @param frame the window's frame, in screen pixels
/// @param avail the screen's available area, in screen pixels
QRect FitFrameInside(QRect frame, const QRect& avail);

/// @brief The frame the window manager puts around the top-level window w: its own once it
/// is framed, else that of another framed window of the program (a window manager frames
/// them alike), else none.
QMargins FrameMarginsOf(const QWidget* w);

/// @brief Moves the top-level window w, and makes it smaller where its frame is larger
/// than the room, so that its frame lies whole inside the available area of its screen.
/// A window already inside, maximised or full-screen stays as it is.
void PlaceInsideAvailableArea(QWidget* w);

/// Keeps every top-level window of the application whole inside its screen's available
/// area while it lives: each window is placed (PlaceInsideAvailableArea) when it is shown,
/// again where it places itself as it is shown, and once the window manager has framed
/// it; after that it stays where the user puts it. Menus and tool tips place themselves.
class WindowPlacer : public QObject {
 public:
  WindowPlacer();
  ~WindowPlacer() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void placeShown(QWidget* w);

  std::vector<QPointer<QWidget>> unframed_;  // shown, not placed with their frame yet
};

}  // namespace jyx
