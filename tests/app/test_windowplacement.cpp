// Every window of the program comes up whole inside the screen's available area, its
// frame included, also where the screen is smaller than the window.

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <set>
#include <string>

#include "platform/windowplacement.h"
#include "tests/support/programwindowstest.h"

namespace jyx::test {
namespace {

std::string Describe(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

TEST(WindowPlacement, AFrameIsMovedAndShrunkIntoTheAvailableArea) {
  const QRect avail(40, 0, 1326, 740);  // a panel left and one at the bottom
  const struct {
    QRect frame, placed;
  } cases[] = {
      {{100, 100, 400, 300}, {100, 100, 400, 300}},   // inside: stays
      {{1200, 600, 400, 300}, {966, 440, 400, 300}},  // past the right and bottom edges
      {{0, -20, 400, 300}, {40, 0, 400, 300}},        // over the left panel, above the top
      {{809, 60, 1202, 709}, {164, 31, 1202, 709}},   // the map beside the pressure window
      {{300, 50, 1500, 900}, {40, 0, 1326, 740}},     // larger than the screen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.frame));
    const QRect placed = FitFrameInside(c.frame, avail);
    EXPECT_EQ(placed, c.placed) << Describe(placed);
    EXPECT_TRUE(avail.contains(placed));
  }
}

// Each window the program builds, opened on a screen smaller than several of them (the
// map, the optimisation, the charts), lies whole inside the screen's available area, its
// frame included; a window whose smallest size is larger than the screen (none on a
// 1366 x 768 screen) starts at the area's left or top edge.
TEST_F(ProgramWindowsTest, EveryWindowOpensInsideTheScreensAvailableArea) {
  const QRect avail = main->screen()->availableGeometry();
  std::set<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
        w->windowType() != Qt::Desktop)
      windows.insert(w);
  ASSERT_GT(windows.size(), 20u);
  int larger = 0;  // windows whose own size is larger than the screen's room
  for (QWidget* w : windows) {
    SCOPED_TRACE(w->objectName().toStdString() + " (" + w->metaObject()->className() + ")");
    larger += w->width() > avail.width() || w->height() > avail.height();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();
    const QRect frame = w->frameGeometry();
    EXPECT_NE(frame, w->geometry());  // framed
    const QSize smallest = w->minimumSize().grownBy(FrameMarginsOf(w));
    const std::string where = Describe(frame) + " on " + Describe(avail);
    if (smallest.width() <= avail.width()) {
      EXPECT_GE(frame.left(), avail.left()) << where;
      EXPECT_LE(frame.right(), avail.right()) << where;
    } else {
      EXPECT_EQ(frame.left(), avail.left()) << where;
    }
    if (smallest.height() <= avail.height()) {
      EXPECT_GE(frame.top(), avail.top()) << where;
      EXPECT_LE(frame.bottom(), avail.bottom()) << where;
    } else {
      EXPECT_EQ(frame.top(), avail.top()) << where;
    }
    w->hide();
    QCoreApplication::processEvents();
  }
  EXPECT_GE(larger, 1);
}

}  // namespace
}  // namespace jyx::test
