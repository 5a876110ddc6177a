// The layout model: metre frame, re-centring, origo frame, scale, the borehole list and
// its imports, and "Get current" for every configuration family.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfuncdb.h"
#include "layout/model/bhlist.h"
#include "layout/model/drawing.h"
#include "layout/model/layoutdocument.h"
#include "layout/model/layoutframe.h"
#include "tests/support/recordingui.h"

namespace jyx::layout {
namespace {

// The default frame maps ten logical units to one metre and negates y, since logical y grows
// downward: 25 gives 2.5 m and -40 gives 4 m. After the reference moves to (100, -50), offsets are
// taken from it: 125 - 100 = 25 gives 2.5 m, and -90 - (-50) = -40 gives 4 m.
TEST(LayoutFrame, LogicalToMetres) {
  TLayoutFrame f;
  EXPECT_FLOAT_EQ(MetresX(f, 25), 2.5f);
  EXPECT_FLOAT_EQ(MetresY(f, -40), 4.0f);
  f.RefLogX = 100;
  f.RefLogY = -50;
  EXPECT_FLOAT_EQ(MetresX(f, 125), 2.5f);
  EXPECT_FLOAT_EQ(MetresY(f, -90), 4.0f);
  f.ScaleFactor = 500;  // one metre is 20 logical units
  // With the reference still at 100, 140 - 100 = 40 units at 20 units per metre gives 2 m.
  EXPECT_FLOAT_EQ(MetresX(f, 140), 2.0f);

  // Metres back to logical units, halves to even; values beyond 32 bits are refused.
  EXPECT_EQ(LogFromMetres(1000, 2.5, 4.0), (LogPoint{25, -40}));
  // 0.0025 becomes 2.5 units, which rounds half to even down to 2; 0.0035 becomes 3.5, which
  // rounds up to 4.
  EXPECT_EQ(WorldToLog(0.0025), 2);  // 2.5 rounds to 2
  EXPECT_EQ(WorldToLog(0.0035), 4);
  // A coordinate too large for 32 bits, a NaN and a zero scale factor each give an empty result
  // instead of a point.
  EXPECT_FALSE(LogFromMetres(1000, 1e12, 0));
  EXPECT_FALSE(LogFromMetres(1000, 0, std::nan("")));
  EXPECT_FALSE(LogFromMetres(0, 1, 1));
  // The default frame turns the logical point (30, -40) into 3 m east and 4 m north.
  EXPECT_EQ(PointerReadout(TLayoutFrame{}, 30, -40), "x , y = ( 3 ,  4 )");
  // 25 rounds down to 20, and 35 rounds up to 40.
  EXPECT_EQ(RoundToGrid(25), 20);
  EXPECT_EQ(RoundToGrid(35), 40);
}

// Each angle is the direction from a to b, counted counter-clockwise from east with logical y
// flipped. (0,0) to (100,100) points south-east, which is -45°, reported as 315. A zero-length
// pair yields 270.
TEST(LayoutFrame, OrigoAngles) {
  struct Case {
    LogPoint a, b;
    float angle;
  };
  const Case cases[] = {
      {{100, 0}, {0, 0}, 180},                               // east to west
      {{0, 0}, {0, 100}, 270},                               // southward (logical y grows downward)
      {{0, 0}, {0, -100}, 90},                               // northward
      {{10, 10}, {10, 10}, 270},                             // zero length
      {{0, 0}, {100, 0}, 0},     {{0, 0}, {100, 100}, 315},  // south-east
  };
  for (const Case& c : cases) {
    TLayoutFrame f;
    SetOrigoFrame(f, c.a.x, c.a.y, c.b.x, c.b.y);
    EXPECT_NEAR(f.OrigoAngle, c.angle, 1e-3) << c.a.x << "," << c.a.y << " " << c.b.x;
  }
  // The first point is also stored in metres: x 100 gives 10, and y -200 is negated to give 20.
  TLayoutFrame f;
  SetOrigoFrame(f, 100, -200, 0, 0);
  EXPECT_FLOAT_EQ(f.OrigoX1, 10.0f);
  EXPECT_FLOAT_EQ(f.OrigoY1, 20.0f);
}

// The label is the scale factor times the reciprocal over ten. The start state, reciprocal 10,
// gives 1000 at factor 1000, and reciprocal 150 gives 150 × 1000 / 10 = 15000.
TEST(LayoutFrame, ScaleStateAndCalc) {
  TViewScale v;  // the start state
  EXPECT_EQ(v.Reciprocal, 10);
  EXPECT_EQ(v.TrackBarPosition, 91);
  EXPECT_EQ(ScaleLabelText(v, 1000), "1000");
  SetReciprocal(v, 150);  // outside the track bar: it keeps its place
  EXPECT_EQ(v.TrackBarPosition, 91);
  EXPECT_EQ(ScaleLabelText(v, 1000), "15000");
  // A reciprocal of 0 is clamped to 1, which sits at the track bar's end, 100.
  SetReciprocal(v, 0);
  EXPECT_EQ(v.Reciprocal, 1);
  EXPECT_EQ(v.TrackBarPosition, 100);
  EXPECT_EQ(ReciprocalOfTrackBar(91), 10);

  // 10 m shown as 20 at factor 1000 gives 1000 × 10 / 20 = 500. The comma case gives 1000 × 2.5 /
  // 10 = 250.
  auto r = CalcScaleFactor("10", "20", 1000, '.');
  ASSERT_TRUE(r.ok);
  EXPECT_FLOAT_EQ(r.ScaleFactor, 500);
  EXPECT_EQ(r.Text, "500");
  r = CalcScaleFactor("2,5", "10", 1000, ',');
  ASSERT_TRUE(r.ok);
  EXPECT_FLOAT_EQ(r.ScaleFactor, 250);
  // A zero divisor, an empty or non-numeric field, and a negative or zero distance are all
  // refused.
  for (auto [a, b] : {std::pair{"10", "0"}, {"x", "20"}, {"10", ""}, {"-10", "20"}, {"0", "20"}})
    EXPECT_FALSE(CalcScaleFactor(a, b, 1000, '.').ok) << a << "/" << b;
  EXPECT_FALSE(ReadScaleFactor("0", '.').ok);
  EXPECT_FALSE(ReadScaleFactor("1e39", '.').ok);  // beyond a 32-bit float
  // Factors that would give coordinates of ±inf or of no plausible size.
  for (const char* text : {"1e37", "1000001", "0.001", "-5"}) {
    const auto bad = ReadScaleFactor(text, '.');
    EXPECT_FALSE(bad.ok) << text;
    EXPECT_NE(bad.Error.find(text), std::string::npos) << bad.Error;
  }
  // 1e35 × 1000 / 1 is 1e38, which fits a float but lies far above the largest accepted factor.
  EXPECT_FALSE(CalcScaleFactor("1e35", "1", 1000, '.').ok);
  EXPECT_TRUE(ReadScaleFactor("0.01", '.').ok);
  EXPECT_EQ(ReadScaleFactor("1000000", '.').Text, "1000000");
  // The text is the shortest form that reads back as the same float.
  EXPECT_EQ(ReadScaleFactor("0.1", '.').Text, "0.1");  // not 0.100000001490116
  EXPECT_FALSE(ReadScaleFactor("2.5", ',').ok);        // a period in a comma locale
  EXPECT_TRUE(ReadScaleFactor("2,5", ',').ok);
}

// Boreholes at 130 and 370 shift the drawing by -200, and boreholes at 150 and 550 shift it by
// -400. RefLogX takes the same shift, so the metre positions from CountBoreholes do not change.
TEST(LayoutDrawing, RecentringKeepsMetres) {
  struct Case {
    std::int32_t from, to, shift;
  };
  for (const Case c : {Case{130, 370, -200}, Case{150, 550, -400}}) {
    TDrawing d;
    TLayoutFrame f;
    d.addDrillLine({c.from, 0}, {c.from, 0});
    d.addDrillLine({c.to, 0}, {c.to, 0});
    // The text far to the east moves with the boreholes, but the dimension line keeps its logical
    // position.
    const std::int32_t text = d.addText({1000, 0}, "note");
    const std::int32_t dim = d.addDimLine(ObjKind::DimH, {0, 0}, {10, 0});
    TBHList before, after;
    CountBoreholes(d, f, before);
    test::RecordingUi ui;
    const auto shift = Recentre(d, f, ui);
    EXPECT_EQ(shift[0], c.shift);
    EXPECT_EQ(shift[1], 0);
    EXPECT_EQ(f.RefLogX, c.shift);
    EXPECT_EQ(d.obj(text).x1, 1000 + c.shift);
    EXPECT_EQ(d.obj(dim).x1, 0);  // dimension lines stay
    CountBoreholes(d, f, after);
    for (int k = 1; k <= 2; ++k) EXPECT_FLOAT_EQ(after.BHArray[k].x1, before.BHArray[k].x1);
    // Only the horizontal shift is reported to the UI, as one SetNormX call, because the y shift
    // is 0.
    EXPECT_EQ(ui.trace, (std::vector<std::string>{"SetNormX"}));
  }
  // With no drill lines there is nothing to centre on, so the shift is zero even though text lies
  // off-centre.
  TDrawing empty;
  TLayoutFrame f;
  test::RecordingUi ui;
  empty.addText({555, 555}, "only text");
  EXPECT_EQ(Recentre(empty, f, ui), (std::array<std::int32_t, 2>{0, 0}));
}

// masters[1] is the line's second end mark. Moving it by 10 stretches x2 from 30 to 40 and leaves
// x1 at 0.
TEST(LayoutDrawing, LinesFollowTheirMarksAndUndoRedoes) {
  TDrawing d;
  const std::int32_t line = *d.addDrillLine({0, 0}, {30, 40});
  const TDrawObj& l = d.obj(line);
  d.checkpoint();
  d.move({l.masters[1]}, 10, 0);
  EXPECT_EQ(d.obj(line).x2, 40);
  EXPECT_EQ(d.obj(line).x1, 0);
  d.move({line}, 5, 5);  // a line moves both its marks and its label
  EXPECT_EQ(d.obj(line).x1, 5);
  EXPECT_EQ(d.obj(d.obj(line).slave).x1, 5);
  // The first undo returns to the checkpoint, so x2 is 30 again. The second undo reapplies both
  // moves, giving 30 + 10 + 5 = 45.
  d.undo();
  EXPECT_EQ(d.obj(line).x2, 30);
  d.undo();  // undo of undo redoes
  EXPECT_EQ(d.obj(line).x2, 45);

  d.checkpoint();
  // The borehole consists of two end marks, the line and its label, which is why the undo brings
  // back four live objects.
  d.remove({d.obj(line).slave});  // deleting the label deletes the borehole
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(d.drillLineCount(), 0);
  d.undo();
  EXPECT_EQ(d.drillLineCount(), 1);
  EXPECT_EQ(d.liveCount(), 4);
}

// The checkpoint is taken before re-centring. Undo must restore the line in the shifted frame, so
// the positions come back as 13 m and 37 m (130 and 370 units) rather than 200 units off, and y
// returns to its state before the move.
TEST(LayoutDrawing, UndoAfterRecentringStaysInTheFrame) {
  TDrawing d;
  TLayoutFrame f;
  const std::int32_t line = *d.addDrillLine({130, 0}, {370, 0});
  d.checkpoint();
  d.move({line}, 0, 10);
  test::RecordingUi ui;
  Recentre(d, f, ui);  // shifts by -200
  d.undo();
  TBHList list;
  CountBoreholes(d, f, list);
  EXPECT_FLOAT_EQ(list.BHArray[1].x1, 13);  // where it was drawn, in metres
  EXPECT_FLOAT_EQ(list.BHArray[1].x2, 37);
  EXPECT_FLOAT_EQ(list.BHArray[1].y1, 0);
}

// Only the measured axis counts: the horizontal line's 7-unit rise and the vertical line's 3-unit
// run are ignored. 250 units at factor 1000 read 25, and at factor 500 they read 12.5. The
// vertical label carries a leading space.
TEST(LayoutDrawing, DimensionLabelUsesTheFrame) {
  TDrawing d;
  const auto h = d.addDimLine(ObjKind::DimH, {0, 0}, {250, 7});
  const auto v = d.addDimLine(ObjKind::DimV, {0, 0}, {3, -250});
  EXPECT_EQ(DimensionLabel(d.obj(h), 1000), "25");
  EXPECT_EQ(DimensionLabel(d.obj(v), 1000), " 25");
  EXPECT_EQ(DimensionLabel(d.obj(h), 500), "12.5");
}

// With the reference at (10, 20), the line runs from (10 - 10) / 10 = 0 to (40 - 10) / 10 = 3 in
// x, and from 0 to -(-20 - 20) / 10 = 4 in y.
TEST(LayoutReadout, SelectedLineAndPicture) {
  TLayoutDocument doc;
  doc.Frame.RefLogX = 10;
  doc.Frame.RefLogY = 20;
  const std::int32_t line = *doc.Drawing.addDrillLine({10, 20}, {40, -20});
  auto r = SelectionReadout(doc, {line}, true);
  EXPECT_EQ(r.L1, "x :  (0 ,  3)");
  EXPECT_EQ(r.L3, "y :  (0 ,  4)");
  EXPECT_EQ(r.dx1, "dx=3");
  EXPECT_EQ(r.dy1, "dy=4");
  // The picture spans x from (-90 - 10) / 10 = -10 to (460 - 10) / 10 = 45. Its edges at y -80 and
  // 360 become 10 and -34.
  const std::int32_t pic = doc.Drawing.addPicture({-90, -80}, 550, 440, "");
  r = SelectionReadout(doc, {pic}, false);
  EXPECT_EQ(r.L1, "x :  (-10 ,  45)");
  EXPECT_EQ(r.L3, "y :  (-34 ,  10)");  // from the lowest edge to the highest
  EXPECT_EQ(r.dx1, "dx=55");
  // An empty selection gives empty lines and no dx text at all.
  r = SelectionReadout(doc, {}, false);
  EXPECT_EQ(r.L1, "");
  EXPECT_FALSE(r.dx1);
}

// Without a file, placeholder items stand in the list. With a file, its CRLF lines are split, the
// byte 0xE4 reaches the list as U+00E4, and the closing "(se qyv_cad.txt)" entry is kept.
TEST(LayoutTexts, ReadyMadeTexts) {
  EXPECT_EQ(TextListItems(std::nullopt),
            (std::vector<std::string>{"(qyv_cad.txt finns ej)", "Any text", "BH text 1", "etc",
                                      "(se qyv_cad.txt)"}));
  EXPECT_EQ(TextListItems(std::string("Kollektor\r\nBr\xE4nn 1\r\n")),
            (std::vector<std::string>{"Kollektor", "Br\u00e4nn 1", "(se qyv_cad.txt)"}));
}

// --- Borehole list ----------------------------------------------------------------

struct ListFixture : ::testing::Test {
  TDrawing d;
  TLayoutFrame f;
  TBHGrid grid;
  TBHList list;
  TBHListSettings s;
  // A drill line between points given in metres (frame at its defaults).
  void line(double x1, double y1, double x2, double y2) {
    // LogFromMetres uses factor 1000 to match the default frame of f. ASSERT in a void helper
    // stops only the helper, not the test.
    ASSERT_TRUE(d.addDrillLine(*LogFromMetres(1000, x1, y1), *LogFromMetres(1000, x2, y2)));
  }
};

// The line (0,0)-(3,4) has a horizontal reach of 5 m. With a length of 10, the tilt is
// arcsin(5/10) = 30° and the vertical drop is sqrt(100 - 25) ≈ 8.66. The direction is arctan(4/3).
// Both angles carry the error of converting with 3.14159 instead of π.
TEST_F(ListFixture, DirectionTiltAndLengths) {
  line(0, 0, 3, 4);
  grid.at(1, ColLength) = "10";
  s.CBRound = false;
  auto r = UpdateBHList(d, f, grid, list, s);
  ASSERT_TRUE(r.ok);
  EXPECT_FALSE(r.LengthRaised);
  EXPECT_EQ(list.BHCount, 1);
  // arctan(4/3) and arcsin(0.5) times 180/3.14159
  EXPECT_NEAR(list.BHArray[1].alfa, 53.1301 * 3.14159265358979 / 3.14159, 1e-3);
  EXPECT_NEAR(list.BHArray[1].beta, 30.00003, 1e-4);
  EXPECT_EQ(grid.at(1, ColL), "5");
  EXPECT_EQ(grid.at(1, ColDz).substr(0, 4), "8.66");
  EXPECT_EQ(r.Edit2, "5");

  // Rounding shows every value as an integer, so dz 8.66 becomes 9. Each raw-list borehole takes
  // two lines: length, D and tilt, then x, y and direction.
  s.CBRound = true;
  r = UpdateBHList(d, f, grid, list, s);
  const std::vector<std::string> row(grid.cells[1].begin() + 1, grid.cells[1].end());
  EXPECT_EQ(row,
            (std::vector<std::string>{"10", "5", "53", "30", "0", "0", "3", "4", "9", "5", "1"}));
  EXPECT_EQ(r.RawList, "10  5    30\n   0  0    53\n");
}

// A length of 4 cannot reach a horizontal offset of 5. It is raised to trunc(5) + 1 = 6, and the
// tilt then becomes asin(5/6).
TEST_F(ListFixture, MinimumLengthAndVerticalHoles) {
  line(0, 0, 3, 4);
  line(1, 1, 1, 1);
  grid.at(1, ColLength) = "4";
  grid.at(2, ColLength) = "0";
  auto r = UpdateBHList(d, f, grid, list, s);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.LengthRaised);
  EXPECT_EQ(grid.at(1, ColLength), "6");  // trunc(5) + 1
  EXPECT_NEAR(list.BHArray[1].beta, std::asin(5.0 / 6.0) * DegPerRad, 1e-4);
  // A vertical hole of length 0 stands straight.
  EXPECT_EQ(list.BHArray[2].alfa, 0);
  EXPECT_EQ(list.BHArray[2].beta, 0);
  EXPECT_EQ(grid.at(2, ColL), "0");
  EXPECT_EQ(grid.at(2, ColDz), "0");

  // Without rounding, the raise is 5 plus a small margin, giving 5.0005.
  grid.at(1, ColLength) = "4";
  s.CBRound = false;
  UpdateBHList(d, f, grid, list, s);
  EXPECT_EQ(grid.at(1, ColLength), "5.0005");

  // An unreadable D fails the whole update, and the message quotes the text.
  grid.at(2, ColD) = "abc";
  r = UpdateBHList(d, f, grid, list, s);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.Error.find("abc"), std::string::npos);
}

// (3,-4) points south-east, so its direction falls between 270 and 360. The other quadrants follow
// the same counter-clockwise scheme. Labels count from EditBHStartNum, so three holes are numbered
// 7 to 9.
TEST_F(ListFixture, DirectionsByQuadrantAndNumbering) {
  line(0, 0, 3, -4);   // south-east
  line(0, 0, -3, 4);   // north-west
  line(0, 0, -3, -4);  // south-west
  s.EditBHStartNum = 7;
  UpdateBHList(d, f, grid, list, s);
  EXPECT_GT(list.BHArray[1].alfa, 270);
  EXPECT_LT(list.BHArray[1].alfa, 360);
  EXPECT_GT(list.BHArray[2].alfa, 90);
  EXPECT_LT(list.BHArray[2].alfa, 180);
  EXPECT_GT(list.BHArray[3].alfa, 180);
  EXPECT_LT(list.BHArray[3].alfa, 270);
  EXPECT_EQ(grid.at(1, ColLabel), "7");
  EXPECT_EQ(grid.at(3, ColLabel), "9");
  // A new drill line is labelled one more than the three labels already drawn, that is 4.
  EXPECT_EQ(d.obj(d.obj(*d.addDrillLine({0, 0}, {0, 0})).slave).text, "4");  // 1 + labels
}

// The origo line points north from (10, 0), so the frame angle is 90. The hole starting at (10, 5)
// lies 5 m along that axis and 0 m across. Its direction drops by 90, and 360 is added because the
// result was negative.
TEST_F(ListFixture, TransformIntoTheOrigoFrame) {
  d.addOrigoLine(*LogFromMetres(1000, 10, 0), *LogFromMetres(1000, 10, 20));
  line(10, 5, 13, 9);
  s.CBTransform = true;
  s.CBRound = false;
  UpdateBHList(d, f, grid, list, s);
  EXPECT_NEAR(f.OrigoAngle, 90, 1e-6);
  EXPECT_NEAR(list.BHArray[1].x1, 5, 1e-4);
  EXPECT_NEAR(list.BHArray[1].y1, 0, 1e-4);
  EXPECT_NEAR(list.BHArray[1].alfa, DirectionOf(3, 4) - 90 + 360,
              1e-3);  // reduced by 90, kept positive
}

// Grid texts use the comma, but the raw list is written with periods. The import must turn them
// back into "10,5" and "4,25".
TEST_F(ListFixture, RawListRoundTripInACommaLocale) {
  s.DecimalSep = ',';
  s.CBRound = false;
  line(0, 0, 3, 4);
  line(12.5, -7.5, 12.5, -7.5);
  line(-20, 30, -21.5, 28);
  grid.at(1, ColLength) = "10,5";
  grid.at(2, ColD) = "4,25";
  auto r = UpdateBHList(d, f, grid, list, s);
  ASSERT_TRUE(r.ok) << r.Error;
  EXPECT_EQ(r.RawList.find(','), std::string::npos) << r.RawList;

  TDrawing d2;
  TBHGrid g2;
  TBHList l2;
  const auto imp = ImportRawList(d2, f, g2, r.RawList, ',');
  EXPECT_TRUE(imp.Error.empty()) << imp.Error;
  EXPECT_EQ(imp.Rows, 3);
  EXPECT_EQ(g2.at(1, ColLength), "10,5");
  EXPECT_EQ(g2.at(2, ColD), "4,25");
  TLayoutFrame f2;
  CountBoreholes(d2, f2, l2);
  // Positions pass through logical units of 0.1 m, so they may differ by about one unit.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(l2.BHArray[k].x1, list.BHArray[k].x1, 0.11) << k;
    EXPECT_NEAR(l2.BHArray[k].y1, list.BHArray[k].y1, 0.11) << k;
    EXPECT_NEAR(l2.BHArray[k].x2, list.BHArray[k].x2, 0.11) << k;
    EXPECT_NEAR(l2.BHArray[k].y2, list.BHArray[k].y2, 0.11) << k;
  }
}

TEST_F(ListFixture, ImportsStopAtEmptyLinesAndRefuseBadValuesWhole) {
  // A leading empty line ends the import at once, so no rows are read.
  EXPECT_EQ(ImportRawList(d, f, grid, "\n100 5 0\n 0 0 0\n", '.').Rows, 0);
  auto r = ImportRawList(d, f, grid, "171.76 5 0\n 0 0 0\n", '.');
  EXPECT_EQ(r.Rows, 1);
  EXPECT_EQ(grid.at(1, ColLength), "171.76");  // the stored float as it holds it

  // A value that cannot be stored or used refuses the whole list: nothing is added, the
  // grid keeps its texts, and the message names the line and the value.
  const struct {
    const char* list;
    const char* says;
  } refused[] = {
      {"100 5 0\n 0 0 0\n100 1e39 0\n 1 0 0\n", "line 3: the D 1e39 is too large"},
      {"100 5 0\n 0 0 0\n0 5 0\n 1 0 0\n", "line 3: the length 0 must be above 0 m"},
      {"100 -5 0\n 0 0 0\n", "line 1: D -5 must not be negative"},
      {"100 5 0\n 0 0 0\n100 5 0\n 1,5 0 0\n", "line 4: '1,5' is not a valid number"},
      {"100 5 0\n 1e12 0 0\n", "line 2: the borehole at x 1e12, y 0 lies too far away"},
      {"100 5 1e40\n 0 0 0\n", "line 1: the tilt 1e40 is too large"},
  };
  // Each list is refused whole at its bad value. The one borehole already imported stays, the
  // drawing still holds one drill line, and row 2 of the grid keeps its texts.
  for (const auto& c : refused) {
    r = ImportRawList(d, f, grid, c.list, '.');
    EXPECT_EQ(r.Error.rfind(c.says, 0), 0u) << r.Error;
    EXPECT_EQ(r.Rows, 1) << c.list;
    EXPECT_EQ(d.drillLineCount(), 1) << c.list;
    EXPECT_EQ(grid.at(2, ColLength), "100") << c.list;
    EXPECT_EQ(grid.at(2, ColD), "5") << c.list;
  }
  // The XY import checks its values the same way, and the message names the line and the
  // coordinate.
  r = ImportXYList(d, f, grid, "1 2\n3 1e39\n", true, '.');
  EXPECT_EQ(r.Error.rfind("line 2: the y 1e39 is too large", 0), 0u) << r.Error;
  EXPECT_EQ(d.drillLineCount(), 1);

  TDrawing d2;
  // The empty line ends the list, so "5 6" is never read.
  r = ImportXYList(d2, f, grid, "1 2\n3 4\n\n5 6\n", true, '.');
  EXPECT_EQ(r.Rows, 2);
  TBHList l;
  CountBoreholes(d2, f, l);
  EXPECT_FLOAT_EQ(l.BHArray[2].x1, 3);
  EXPECT_FLOAT_EQ(l.BHArray[2].y1, 4);
  TDrawing d3;
  // In block form, each head-to-foot block gives one borehole. The first block yields x 8 and y 7.
  r = ImportXYList(d3, f, grid, "head\n9 7\n9 8\nfoot\nhead\n9 1\n9 2\nfoot\n", false, '.');
  EXPECT_EQ(r.Rows, 2);
  CountBoreholes(d3, f, l);
  EXPECT_FLOAT_EQ(l.BHArray[1].x1, 8);
  EXPECT_FLOAT_EQ(l.BHArray[1].y1, 7);
  EXPECT_EQ(grid.at(2, ColLength), "100");
}

// The limit of 1156 boreholes on every path that adds drill lines.
TEST_F(ListFixture, BoreholeLimitOnEveryPath) {
  // There are 1150 holes, so six more reach the limit of 1156 exactly, and ten more must stop
  // there.
  for (int i = 0; i < 1150; ++i) ASSERT_TRUE(d.addDrillLine({i * 10, 0}, {i * 10, 0}));
  const std::string one = "100 5 0\n 1 1 0\n";
  std::string ten, six;
  for (int i = 0; i < 10; ++i) ten += one;
  for (int i = 0; i < 6; ++i) six += one;

  // A copy lets the second import start again from the same 1150.
  TDrawing copy = d;
  auto r = ImportRawList(copy, f, grid, six, '.');
  EXPECT_FALSE(r.LimitReached);
  EXPECT_EQ(r.Rows, 1156);

  r = ImportRawList(d, f, grid, ten, '.');
  EXPECT_TRUE(r.LimitReached);
  EXPECT_EQ(r.Rows, 1156);
  EXPECT_EQ(d.drillLineCount(), 1156);
  EXPECT_FALSE(d.addDrillLine({0, 0}, {0, 0}));  // by hand
  r = ImportXYList(d, f, grid, "1 1\n", true, '.');
  EXPECT_TRUE(r.LimitReached);
  EXPECT_EQ(d.drillLineCount(), 1156);
  // A full list still updates and reports all 1156 holes.
  EXPECT_EQ(UpdateBHList(d, f, grid, list, s).ok, true);
  EXPECT_EQ(list.BHCount, 1156);
}

// --- Get current --------------------------------------------------------------------

struct GetCurrentCase {
  int RecNum;
  const char* Name;
  int Count;
  std::vector<std::pair<float, float>> Positions;  // metres, in drawing order
};

// A fresh default frame makes the positions plain metres. BHArray is indexed from 1.
std::vector<std::pair<float, float>> Drawn(const TDrawing& d) {
  TLayoutFrame f;
  TBHList l;
  const int n = CountBoreholes(d, f, l);
  std::vector<std::pair<float, float>> out;
  for (int k = 1; k <= n; ++k) out.push_back({l.BHArray[k].x1, l.BHArray[k].y1});
  return out;
}

// Every case has 5 m spacing and a depth of 152.3. Positions are listed in drawing order. The
// drawing's existing text must be cleared before the configuration is drawn.
TEST(GetCurrent, EveryFamily) {
  const GetCurrentCase cases[] = {
      {0, "1:1x1, single", 1, {{0, 0}}},
      {3, "3:3x1, line", 3, {{0, 0}, {5, 0}, {10, 0}}},
      {30, "5:3x3, L", 5, {{0, 0}, {5, 0}, {10, 0}, {0, 5}, {0, 10}}},
      {66, "8:3x3, L2", 8, {{0, 0}, {5, 0}, {10, 0}, {0, 5}, {5, 5}, {10, 5}, {0, 10}, {5, 10}}},
      {102, "5:3x2, U", 5, {{0, 0}, {5, 0}, {10, 0}, {0, 5}, {10, 5}}},
      // N2 > N1: the sides swap, the base keeps N1 boreholes
      {110, "6:2x3, U", 6, {{0, 0}, {5, 0}, {0, 5}, {0, 10}, {5, 5}, {5, 10}}},
      {180,
       "8:3x3, open",
       8,
       {{0, 0}, {5, 0}, {10, 0}, {0, 10}, {5, 10}, {10, 10}, {0, 5}, {10, 5}}},
      {240, "6:3x2, rectangle", 6, {{0, 0}, {5, 0}, {10, 0}, {0, 5}, {5, 5}, {10, 5}}},
  };
  for (const auto& c : cases) {
    TDrawing d;
    d.addText({0, 0}, "old");
    TLayoutFrame f;
    TBHGrid grid;
    TCurrentField field{c.RecNum, true, c.Name, c.Count, 5.0f, 152.3f};
    const auto r = GetCurrent(d, f, grid, field, '.');
    EXPECT_EQ(r.Status, GetCurrentStatus::Drawn) << c.Name;
    EXPECT_EQ(r.Drawn, c.Count) << c.Name;
    EXPECT_EQ(Drawn(d), c.Positions) << c.Name;
    EXPECT_EQ(d.countOnLayer(LayerOf(ObjKind::Text)), 0);  // everything else removed
    // The stored 32-bit depth at the precision it holds, not 152.300003051758.
    EXPECT_EQ(grid.at(1, ColLength), "152.3");
    // Both the first row and row 1156 receive the depth.
    EXPECT_EQ(grid.at(1156, ColLength), "152.3");
  }
}

// Each refusal must leave the single drill line in place.
TEST(GetCurrent, RefusalsLeaveTheDrawing) {
  TDrawing d;
  d.addDrillLine({0, 0}, {0, 0});
  TLayoutFrame f;
  TBHGrid grid;
  TGfuncDatabase db;
  db.GfuncLoaded = true;
  db.GfuncLastRec = 0;
  db.GfuncDB.resize(1);
  db.GfuncDB.edit(0).rName = "1:1x1, single";
  db.GfuncDB.edit(0).rNumberOfBoreholes = 1;
  // The database holds only record 0, so record 5 is not in it.
  auto field = CurrentFieldOf(db, 5, 5, 100);  // a number beyond the database
  EXPECT_FALSE(field.InDatabase);
  auto r = GetCurrent(d, f, grid, field, '.');
  EXPECT_EQ(r.Status, GetCurrentStatus::NotInDatabase);
  EXPECT_FALSE(r.Message.empty());
  EXPECT_EQ(d.drillLineCount(), 1);

  // The name lacks the count-and-grid form, so it cannot be read.
  r = GetCurrent(d, f, grid, {240, true, "6 boreholes", 6, 5, 100}, '.');
  EXPECT_EQ(r.Status, GetCurrentStatus::NameUnreadable);
  EXPECT_EQ(d.drillLineCount(), 1);

  // 1225 boreholes exceed the limit of 1156.
  r = GetCurrent(d, f, grid, {797, true, "1225:35x35, rectangle", 1225, 5, 100}, '.');
  EXPECT_EQ(r.Status, GetCurrentStatus::LimitReached);
  EXPECT_EQ(r.Message, MaxBHMessage);
  EXPECT_EQ(d.drillLineCount(), 1);

  r = GetCurrent(d, f, grid, {797, true, "1156:34x34, rectangle", 1156, 5, 100}, '.');
  EXPECT_EQ(r.Drawn, 1156);

  // Records above 797 draw nothing.
  r = GetCurrent(d, f, grid, {798, true, "4:2x2, rectangle", 4, 5, 100}, '.');  // above 797
  EXPECT_EQ(r.Drawn, 0);

  field = CurrentFieldOf(db, 0, 5, 100);
  EXPECT_TRUE(field.InDatabase);
  EXPECT_EQ(GetCurrent(d, f, grid, field, '.').Drawn, 1);
  EXPECT_EQ(NumberOfBHText(6), "Number of BH: 6");
}

}  // namespace
}  // namespace jyx::layout
