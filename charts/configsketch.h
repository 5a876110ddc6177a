#pragma once
/// @file configsketch.h
/// @brief The plan sketch of a borehole configuration ("Config"): the boreholes as
/// circles on their grid, numbered in the order of the BH map, with the field's length
/// and width as dimension lines for the chosen spacing.

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "document/chartinputs.h"  // SketchInput

class QLabel;

namespace jyx {

/// The sketch in pixels of a W x H picture: every circle and every number's box whole on
/// the picture, no two numbers overlapping.
struct ConfigSketch {
  struct Circle {
    QPointF centre;
    bool green = false;  // the second row of the double-L family
    int number = 0;      // the borehole's number in the BH map's order; 0: none
    QRectF numberBox;    // where its number is written; empty: not written (no room)
  };
  struct Text {
    QPointF at;
    QString text;
    bool vertical = false;
  };
  int radius = 0;
  std::vector<Circle> circles;
  std::vector<QLineF> guides;      // dotted, black
  std::vector<QLineF> dimensions;  // red
  std::vector<Text> texts;         // red
  QFont numberFont;                // the font of the numbers
  QFont textFont;                  // the font of the dimension texts
};

/// @brief The sketch of the input on a W x H picture; nullopt when the spacing is not
/// above 0 or the configuration's name does not read (the picture stays as it was).
/// The field is scaled to fit the picture's width and height. Each number goes beside
/// its circle, clear of every circle and of the other numbers; where they have no room
/// in `font`, a smaller font is taken (down to 7 pixels), and then only every second,
/// fifth, tenth... number is written.
std::optional<ConfigSketch> ComputeConfigSketch(const SketchInput& in, int W, int H,
                                                const QFont& font = QFont());
/// @brief Paints the sketch on a white picture.
void PaintConfigSketch(QImage& image, const ConfigSketch& sketch);

/// Where the sketch goes beside a dialog and the list it opened.
struct SketchPlacement {
  QRect client;       // the sketch's client geometry
  int listCut = 0;    // the list gives up this much of its height (at its bottom)
  bool fits = false;  // clear of the dialog and the list; else the screen had no room
};

/// @brief The place of the sketch on the screen's free area avail, beside the dialog's
/// frame and the list's frame (both in screen pixels), clear of both: a square picture
/// as high as the list where there is room, at least 100 pixels; where the room beside
/// them is short and the list stands beside the dialog, the list gives up the lower part
/// of its height to the sketch below it. titleBar and border: the window manager's frame;
/// panel and panelWidth: the panel under the picture.
SketchPlacement PlaceSketchBeside(const QRect& avail, const QRect& dialog, QRect list, int titleBar,
                                  int border, int panel, int panelWidth);

/// @brief The frame of a window from its client geometry and frame geometry as Qt tells
/// them. Until the window manager has framed a window just shown, both are the same, and
/// the position is the one the window was moved to: its frame's top-left corner; the
/// frame is then taken as titleBar above the client area and border around it.
QRect WindowFrameOf(const QRect& geometry, const QRect& frameGeometry, int titleBar, int border);

/// The "Config" window: the sketch above a panel with the configuration's label and
/// "Copy to clipboard".
class ConfigSketchWindow : public QWidget {
  Q_OBJECT
 public:
  /// source: what the sketch draws at each drawing (SketchInputOf the program's document).
  explicit ConfigSketchWindow(std::function<SketchInput()> source, QWidget* parent = nullptr);
  /// @brief Redraws the sketch of what the source gives now.
  void drawIt();
  const QImage& image() const { return image_; }
  const ConfigSketch& sketch() const { return sketch_; }
  /// @brief Shows the sketch beside the configuration list `list` and the dialog that
  /// opened it, covering neither (the list gives up part of its height where the screen
  /// has no other room), in front of both, and active.
  void showBeside(QWidget* list);
  /// @brief The height of the panel under the picture.
  int panelHeight() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QRect pictureRect() const;
  void placeBeside(QWidget* list, const QWidget* dialog);
  void keepTitleOnScreen();

  std::function<SketchInput()> source_;
  QImage image_;
  ConfigSketch sketch_;
  QLabel* label_ = nullptr;
  QWidget* panel_ = nullptr;
};

}  // namespace jyx
