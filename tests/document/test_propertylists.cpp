/*
 * Tests for reading property lists, putting a picked row into the dialog fields, and the checks
 * that guard borehole input. Row parsers turn one text row into a value, a pipe, a diameter or a
 * fluid. Their conversion code 0 keeps the value, 1 goes from SI to English and 2 from English to
 * SI. SplitPropertyList and ReadPropertyList turn a file into rows plus a damage note naming the
 * file and line. ApplyPick parses a chosen row, writes the target form fields and records the row
 * index. The Pick fixture supplies a database of 20 configurations and the text tables that
 * captions and check messages come from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/defaults.h"
#include "document/dialogchecks.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/propertylists.h"
#include "engine/texttables.h"
#include "tests/support/recordingui.h"
#include "tests/support/tempfile.h"

namespace jyx {
namespace {

// ---------------------------------------------------------------------------
// Row parsers

TEST(PropertyLists, ValueRowsTakeTheLastTokenAndConvert) {
  // One row, the list kind that decides the conversion factor, the conversion code, and the
  // expected value, which is nullopt when the row must be refused.
  struct Case {
    const char* row;
    PickKind kind;
    int convert;
    std::optional<double> value;
  };
  // The value is the last blank-separated token. "Granite 3.5" with code 1 is divided by 1.73073
  // and gives 2.0222, and code 2 multiplies. A surface temperature of 8 with code 1 becomes
  // 8·9/5+32 = 46.4. A tab does not split tokens, so that row's last token is "Granite\t3.5" and
  // is no number. Non-finite results such as 1e999 or "nan" are refused.
  const Case cases[] = {
      {"Granite 3.5", PickKind::GroundConductivity, 0, 3.5},
      {"3.5", PickKind::GroundConductivity, 0, 3.5},
      {"  Granite, dense   3.5  ", PickKind::GroundConductivity, 0, 3.5},
      {"Granite 3.5", PickKind::GroundConductivity, 1, 3.5 / 1.73073},  // 2.0222
      {"Granite 2.0222", PickKind::GroundConductivity, 2, 2.0222 * 1.73073},
      {"Bentonite grout 0.8", PickKind::FillingConductivity, 1, 0.8 / 1.73073},
      {"Granite 2.16", PickKind::HeatCapacity, 1, 2.16 / 0.0670656},  // 32.207 Btu/(ft³·°F)
      {"Stockholm 8", PickKind::SurfaceTemperature, 1, 46.4},
      {"Somewhere 46.4", PickKind::SurfaceTemperature, 2, 8.0},
      {"Shield 0.06", PickKind::HeatFlux, 1, 0.06 * 0.317},
      {"Shield 6e-2", PickKind::HeatFlux, 0, 0.06},
      {"Plus +4", PickKind::SurfaceTemperature, 0, 4.0},
      {"Clay 0,3", PickKind::GroundConductivity, 0, std::nullopt},      // decimal comma
      {"Granite\t3.5", PickKind::GroundConductivity, 0, std::nullopt},  // only blanks separate
      {"Thermal conductivity W/(m,K)", PickKind::GroundConductivity, 0, std::nullopt},
      {"", PickKind::GroundConductivity, 0, std::nullopt},
      {"Huge 1e999", PickKind::GroundConductivity, 0, std::nullopt},
      {"Not a number nan", PickKind::GroundConductivity, 0, std::nullopt},
  };
  // Each case runs on its own under SCOPED_TRACE, so a failure names the row that caused it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const auto v = ParseValueRow(c.row, c.kind, c.convert);
    ASSERT_EQ(v.has_value(), c.value.has_value());
    if (v) {
      // The tolerance scales with the value, 1e-9·(1+|v|), so small and large expected values are
      // both compared to about nine digits.
      EXPECT_NEAR(*v, *c.value, 1e-9 * (1 + std::abs(*c.value)));
    }
  }
}

// A pipe is a name row followed by a data row holding d=, t= and l=. The index of either row
// selects the same pipe, so indices 1 and 2 both give the 40 mm pipe, and 3 and 4 the 32 mm one.
TEST(PropertyLists, PipeRowsNameOrDataRowGiveTheSamePipe) {
  const std::vector<std::string> rows = {
      "Pipes (outer diameter, wall, conductivity)",
      "PE100 SDR11 40 mm",
      " d=40 t=3.7 l=0.42",
      "PE100 SDR11 32 mm",
      " d= 32   t=2.9 l=0.42",
      " d=40 t=x l=0.42",
      " d=40 t=3.7",
      "PE100 last, no data row",
  };
  // The row index asked for, the conversion code and the expected pipe, or nullopt when that index
  // yields none.
  struct Case {
    int index;
    int convert;
    std::optional<PipeEntry> pipe;
  };
  // Code 1 divides both lengths by 25.4 and the conductivity by 1.73073, and code 2 multiplies, so
  // 40 mm becomes 40/25.4 = 1.5748 inch.
  const Case cases[] = {
      {1, 0, PipeEntry{40, 3.7, 0.42}},
      {2, 0, PipeEntry{40, 3.7, 0.42}},
      {3, 0, PipeEntry{32, 2.9, 0.42}},
      {4, 0, PipeEntry{32, 2.9, 0.42}},
      {2, 1, PipeEntry{40 / 25.4, 3.7 / 25.4, 0.42 / 1.73073}},
      {2, 2, PipeEntry{40 * 25.4, 3.7 * 25.4, 0.42 * 1.73073}},
      {0, 0, std::nullopt},  // the heading's next row is a name row: no "d="
      {5, 0, std::nullopt},  // not a number after "t="
      {6, 0, std::nullopt},  // no "l="
      {7, 0, std::nullopt},  // the last pipe's name row has no data row after it
      {8, 0, std::nullopt},  // beyond the list
  };
  // Index 8 is one past the last of the 8 rows, so the parser must refuse an out-of-range index
  // rather than read past the list.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const auto p = ParsePipeRow(rows, c.index, c.convert);
    ASSERT_EQ(p.has_value(), c.pipe.has_value());
    if (!p) continue;
    EXPECT_NEAR(p->d, c.pipe->d, 1e-12);
    EXPECT_NEAR(p->t, c.pipe->t, 1e-12);
    EXPECT_NEAR(p->lambda, c.pipe->lambda, 1e-12);
  }
}

// The diameter is the first blank-separated token and the rest of the row is free text. With code
// 2, "4.5 inch" becomes 4.5·25.4 = 114.3 mm. A row whose first token is not a number, such as a
// heading, is refused, as are empty and blank rows.
TEST(PropertyLists, DiameterRowsTakeTheFirstToken) {
  EXPECT_EQ(ParseDiameterRow("115 mm, 4 1/2 inch bit", 0), 115.0);
  EXPECT_NEAR(*ParseDiameterRow("115", 1), 115 / 25.4, 1e-12);
  EXPECT_NEAR(*ParseDiameterRow("4.5 inch", 2), 114.3, 1e-12);
  EXPECT_FALSE(ParseDiameterRow("", 0));
  EXPECT_FALSE(ParseDiameterRow("   ", 0));
  EXPECT_FALSE(ParseDiameterRow("Diameter (mm)", 0));
}

// The five numbers are taken from the right end, in the order conductivity, heat capacity,
// density, viscosity and freezing point. Whatever stands to their left is the name, so the "25 %"
// inside the name does not shift the read.
TEST(PropertyLists, FluidRowsTakeFiveNumbersFromTheRight) {
  const auto f = ParseFluidRow("Ethanol 25 % by weight  0.44 4180 970 0.0035 -15", 0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->cond, 0.44);
  EXPECT_EQ(f->heatCap, 4180);
  EXPECT_EQ(f->dens, 970);
  EXPECT_EQ(f->visc, 0.0035);
  EXPECT_EQ(f->freeze, -15);

  // With code 1 each property gets its own factor, and the freezing point -15 becomes -15·9/5+32 =
  // 5.
  const auto e = ParseFluidRow("Ethanol 0.44 4180 970 0.0035 -15", 1);
  ASSERT_TRUE(e);
  EXPECT_NEAR(e->cond, 0.44 / 1.73073, 1e-12);
  EXPECT_NEAR(e->heatCap, 4180 * 2.3884e-4, 1e-9);
  EXPECT_NEAR(e->dens, 970 * 0.06243, 1e-9);
  EXPECT_NEAR(e->visc, 0.0035 * 0.672, 1e-12);
  EXPECT_NEAR(e->freeze, 5.0, 1e-12);

  // A row of just five numbers is usable. Fewer than five, or a non-number among the last five,
  // refuses the row.
  EXPECT_TRUE(ParseFluidRow("0.5 3800 1050 0.005 -10", 0));  // no name
  EXPECT_FALSE(ParseFluidRow("Water 0.6", 0));
  EXPECT_FALSE(ParseFluidRow("Fluid 0.5 x 1050 0.005 -10", 0));
  EXPECT_FALSE(ParseFluidRow("", 0));
}

// ---------------------------------------------------------------------------
// Files

TEST(PropertyLists, EveryLineIsARow) {
  // Both CRLF and LF end a row. The blank line stays as an empty row, blanks inside a row are
  // kept, and a final newline adds no extra empty row.
  const PropertyList l =
      SplitPropertyList("a\r\nb\n\n  c  \r\n", "cond.txt", PickKind::GroundConductivity);
  EXPECT_EQ(l.rows, (std::vector<std::string>{"a", "b", "", "  c  "}));
  EXPECT_TRUE(l.damage.empty());
  EXPECT_FALSE(l.unreadable);
  // A last line with no newline after it still counts as a row.
  const PropertyList last = SplitPropertyList("x 1\ny 2", "cond.txt", PickKind::GroundConductivity);
  EXPECT_EQ(last.rows.size(), 2u);
}

TEST(PropertyLists, DamagedListsNameFileAndLine) {
  const PropertyList bin = SplitPropertyList(std::string("Granite 3.5\nx\0y", 15), "cond.txt",
                                             PickKind::GroundConductivity);
  EXPECT_TRUE(bin.unreadable);
  EXPECT_TRUE(bin.rows.empty());
  EXPECT_EQ(bin.damage.rfind("cond.txt, line 2:", 0), 0u) << bin.damage;

  const PropertyList pipes = SplitPropertyList(
      "PE 40\n d=40 t=3.7 l=0.42\nPE 32\n d=32 t=2,9 l=0.42\n", "pipe.txt", PickKind::UPipe);
  EXPECT_FALSE(pipes.unreadable);
  EXPECT_EQ(pipes.rows.size(), 4u);
  EXPECT_EQ(pipes.damage.rfind("pipe.txt, line 4:", 0), 0u) << pipes.damage;

  // A pipe row of 10 MB is quoted by its first 80 characters.
  const PropertyList huge = SplitPropertyList("PE 40\n d=" + std::string(10u << 20, '9') + "x\n",
                                              "pipe.txt", PickKind::UPipe);
  // The quoted row is cut to 80 characters, "d=" plus 78 digits, and followed by "...".
  EXPECT_EQ(huge.damage,
            "pipe.txt, line 2: expected \"d=\", \"t=\" and \"l=\" each followed by "
            "a number: d=" +
                std::string(78, '9') + "...");

  const PropertyList missing =
      ReadPropertyList("/nonexistent/cond.txt", "cond.txt", PickKind::GroundConductivity);
  EXPECT_TRUE(missing.unreadable);

  // The file is one byte over kMaxPropertyListBytes. It is refused before any row is split, and
  // the message gives both counts, with the limit at 1048576.
  const test::TempFile big("cond", ".txt", std::string(kMaxPropertyListBytes + 1, 'x'));
  const PropertyList tooLarge =
      ReadPropertyList(big.path(), "cond.txt", PickKind::GroundConductivity);
  EXPECT_TRUE(tooLarge.unreadable);
  EXPECT_TRUE(tooLarge.rows.empty());
  EXPECT_EQ(tooLarge.damage, "cond.txt: too large to be read (1048577 bytes; at most 1048576)");
}

// Each shipped list in data/folder must read without damage and hold at least the given number of
// rows that ApplyPick accepts.
TEST(PropertyLists, ShippedListsAreWhole) {
  const char* dir = JYX_TEST_SOURCE_DIR;
  struct Case {
    PickKind kind;
    int usableAtLeast;
  };
  const Case cases[] = {
      {PickKind::GroundConductivity, 10},
      {PickKind::HeatCapacity, 10},
      {PickKind::SurfaceTemperature, 5},
      {PickKind::HeatFlux, 3},
      {PickKind::UPipe, 5},
      {PickKind::BoreholeDiameter, 5},
      {PickKind::Fluid, 5},
      {PickKind::FillingConductivity, 4},
  };
  for (const Case& c : cases) {
    // PickListFile maps each kind to the list file it reads.
    const std::string name = PickListFile(c.kind);
    SCOPED_TRACE(name);
    const PropertyList l =
        ReadPropertyList(std::string(dir) + "/data/folder/" + name, name, c.kind);
    ASSERT_FALSE(l.unreadable) << l.damage;
    EXPECT_TRUE(l.damage.empty()) << l.damage;
    int usable = 0;
    for (std::size_t i = 0; i < l.rows.size(); ++i) {
      // A fresh state for every row lets each row be judged on its own, unaffected by an earlier
      // pick.
      auto s = std::make_unique<DocumentState>();
      usable += ApplyPick(*s, c.kind, l.rows, static_cast<int>(i));
    }
    // Both rows of a pipe are counted, so halving gives the number of pipes.
    if (c.kind == PickKind::UPipe) usable /= 2;  // name and data row give the same pipe
    EXPECT_GE(usable, c.usableAtLeast);
  }
}

// ---------------------------------------------------------------------------
// Picking into the dialogs' fields

class Pick : public ::testing::Test {
 protected:
  std::unique_ptr<DocumentState> st = std::make_unique<DocumentState>();
  // s is a reference to the heap-held state that st owns, and it stays valid for the whole test.
  DocumentState& s = *st;

  // The fixture makes 20 records of 4 boreholes each and names record 17. GfuncLastRec is the
  // index of the last record, 19. The three text tables are loaded because PickCaption and the
  // check messages read from them.
  void SetUp() override {
    s.env.gf.GfuncDB.resize(20);
    for (auto& r : s.env.gf.GfuncDB.edit()) r.rNumberOfBoreholes = 4;
    s.env.gf.GfuncDB.edit(17).rName = "4 : 2x2, square";
    s.env.gf.GfuncLastRec = 19;
    s.env.gf.GfuncLoaded = true;
    LoadDefaultLangOut(s.env.text);
    LoadDefaultLangMenu(s.env.text);
    LoadDefaultLangIn(s.env.text);
  }
};

// ApplyPick returns whether the row was usable. It writes the fields only for a usable row, but it
// always stores the row index.
TEST_F(Pick, FillsTheTargetFieldsAndRemembersTheRow) {
  const std::vector<std::string> rows = {"Heat carrier fluids", "Water 0.6 4190 1000 0.0013 0",
                                         "Ethanol 25% 0.44 4180 970 0.0035 -15"};
  s.win.Testfm.RGConvert = 0;
  EXPECT_TRUE(ApplyPick(s, PickKind::Fluid, rows, 2));
  EXPECT_EQ(s.win.HCFForm.TC, 0.44);
  EXPECT_EQ(s.win.HCFForm.FP, -15);
  // Slot 10 of PickListRow belongs to the fluid list.
  EXPECT_EQ(s.env.paths.PickListRow[10], 2);

  // An unusable row changes no field but is remembered all the same.
  const THCFFormState before = s.win.HCFForm;
  // Row 0 is the heading, which has no five numbers.
  EXPECT_FALSE(ApplyPick(s, PickKind::Fluid, rows, 0));
  EXPECT_EQ(s.win.HCFForm.TC, before.TC);
  EXPECT_EQ(s.win.HCFForm.SHC, before.SHC);
  EXPECT_EQ(s.env.paths.PickListRow[10], 0);

  s.win.Testfm.RGConvert = 1;
  EXPECT_TRUE(ApplyPick(s, PickKind::GroundConductivity, {"Granite 3.5"}, 0));
  EXPECT_NEAR(s.win.GroundPropForm.TC, 2.0222, 1e-4);
  // OuterPipe takes the diameter from the pipe's data row, 110/25.4 inch with code 1, and stores
  // its row in slot 7.
  EXPECT_TRUE(ApplyPick(s, PickKind::OuterPipe, {"PE 110", " d=110 t=10 l=0.42"}, 0));
  EXPECT_NEAR(s.win.BoreHEForm.OPD, 110 / 25.4, 1e-12);
  EXPECT_EQ(s.env.paths.PickListRow[7], 0);
}

// Each pick below would overflow a double once converted. The pick is refused as a whole, and the
// field snapshots taken above show that nothing was written.
TEST_F(Pick, ConversionsThatOverflowFillNothing) {
  // 1.7e308 is a number, but in the other unit system it no longer fits a double.
  const THCFFormState fluid = s.win.HCFForm;
  const TBoreHEFormState bore = s.win.BoreHEForm;
  const TGroundPropFormState ground = s.win.GroundPropForm;
  s.win.Testfm.RGConvert = 2;  // ENG => SI multiplies
  // With code 2 the conductivity is multiplied by 1.73073, which takes 1.7e308 past the largest
  // double.
  EXPECT_FALSE(ApplyPick(s, PickKind::GroundConductivity, {"Granite 1.7e308"}, 0));
  EXPECT_FALSE(ApplyPick(s, PickKind::HeatFlux, {"Deep 1.7e308"}, 0));  // x 3.15
  EXPECT_FALSE(ApplyPick(s, PickKind::BoreholeDiameter, {"1.7e308 mm"}, 0));
  EXPECT_FALSE(ApplyPick(s, PickKind::UPipe, {"PE", " d=1.7e308 t=3 l=0.4"}, 0));
  EXPECT_FALSE(ApplyPick(s, PickKind::Fluid, {"Brine 0.5 1.7e308 1000 0.005 -10"}, 0));
  s.win.Testfm.RGConvert = 1;  // SI => ENG: v * 9/5 + 32
  // The value 1.7e308·9/5 overflows before 32 is added.
  EXPECT_FALSE(ApplyPick(s, PickKind::SurfaceTemperature, {"Hot 1.7e308"}, 0));
  EXPECT_EQ(s.win.GroundPropForm.TC, ground.TC);
  EXPECT_EQ(s.win.GroundPropForm.GST, ground.GST);
  EXPECT_EQ(s.win.GroundPropForm.GHF, ground.GHF);
  EXPECT_EQ(s.win.BoreHEForm.Diam, bore.Diam);
  EXPECT_EQ(s.win.BoreHEForm.UPD, bore.UPD);
  EXPECT_EQ(s.win.HCFForm.SHC, fluid.SHC);
  EXPECT_EQ(s.win.HCFForm.TC, fluid.TC);
  // Without conversion the same value is taken as it stands.
  s.win.Testfm.RGConvert = 0;
  // With code 0 the same value is finite as it stands, so it is accepted.
  EXPECT_TRUE(ApplyPick(s, PickKind::GroundConductivity, {"Granite 1.7e308"}, 0));
}

TEST_F(Pick, ConfigurationListSetsTheConfigurationAndItsLabels) {
  const std::vector<std::string> rows = {"Two rows", "4 : 2x2, square  17", "line 17", "16.5"};
  EXPECT_EQ(FindConfigRow(rows, 17), 1);
  EXPECT_EQ(FindConfigRow(rows, 16), 3);  // 16.5 rounds half to even
  EXPECT_EQ(FindConfigRow(rows, 3), -1);

  s.win.Testfm.RGConvert = 1;  // never converts a configuration number
  // ApplyPick writes only the form: Config, and a label built from record 17's name in the
  // database.
  EXPECT_TRUE(ApplyPick(s, PickKind::Configuration, rows, 1));
  EXPECT_EQ(s.win.BoreHEForm.Config, 17);
  EXPECT_EQ(s.design.bh.RecNum, 0);  // the input transfer takes it into the design
  EXPECT_EQ(s.win.BoreHEForm.LabelConfig, "17 (\"4 : 2x2, square\")");
  EXPECT_EQ(s.design.bh.NumBoreholes, 0);  // its borehole count as well
  // GetInput copies the configuration into the design and takes its borehole count, 4, from the
  // database record.
  ASSERT_TRUE(GetInput(s));
  EXPECT_EQ(s.design.bh.RecNum, 17);
  EXPECT_EQ(s.design.bh.NumBoreholes, 4);
}

// Captions are looked up in the loaded text tables. The configuration list file name is fixed.
TEST_F(Pick, CaptionsComeFromTheTextTables) {
  EXPECT_EQ(PickCaption(s.env.text, PickKind::GroundConductivity), "Thermal conductivity");
  EXPECT_EQ(PickCaption(s.env.text, PickKind::Fluid), "Heat carrier fluid");
  EXPECT_EQ(PickCaption(s.env.text, PickKind::UPipe), "U-pipe");
  EXPECT_EQ(PickListFile(PickKind::Configuration), "Gfunc4.txt");
}

// ---------------------------------------------------------------------------
// Borehole dialog checks

class BoreholeChecks : public Pick {
 protected:
  // Defaults are set after the database and text tables, so each case starts from a complete form
  // and only overwrites geometry.
  void SetUp() override {
    Pick::SetUp();
    SetDefaultInput(s);
  }
};

// Shank spacing must be at least d for a single-U, 1.41421·d for a double-U (32·1.41421 = 45.255,
// so 45.26 passes and 45.25 fails) and 2·d for a triple-U. d + s may exceed D by 0.05 mm but not
// by 0.2 mm. Configuration 3 needs 0.02·H ≤ B ≤ 0.5·H, both ends included. Configuration 0 draws
// no message even at B = 1000 m.
TEST_F(BoreholeChecks, GeometryTable) {
  struct Case {
    const char* name;
    int pipe;               // 0 coaxial .. 3 triple-U
    double d, w, sp, diam;  // mm: U-pipe diameter, wall, shank spacing, borehole diameter
    int config;
    double depth, space;  // m
    int message;          // output text, 0 none, -1 the configuration message
  };
  const Case cases[] = {
      {"single-U s = d", 1, 40, 3.7, 40, 115, 0, 100, 5, 0},
      {"single-U s < d", 1, 40, 3.7, 39.9, 115, 0, 100, 5, 109},
      {"double-U s = 1.41421 d", 2, 32, 2.9, 45.26, 115, 0, 100, 5, 0},
      {"double-U s below", 2, 32, 2.9, 45.25, 115, 0, 100, 5, 109},
      {"triple-U s = 2 d", 3, 32, 2.9, 64, 115, 0, 100, 5, 0},
      {"triple-U s below", 3, 32, 2.9, 63.9, 115, 0, 100, 5, 109},
      {"d + s = D + 0.05 mm", 1, 40, 3.7, 75.05, 115, 0, 100, 5, 0},
      {"d + s = D + 0.2 mm", 1, 40, 3.7, 75.2, 115, 0, 100, 5, 110},
      {"wall half the diameter", 1, 40, 20, 60, 115, 0, 100, 5, 108},
      {"single borehole, any spacing", 1, 32, 2.9, 60, 115, 0, 100, 1000, 0},
      {"B = 0.02 H", 1, 32, 2.9, 60, 115, 3, 100, 2, 0},
      {"B = 0.5 H", 1, 32, 2.9, 60, 115, 3, 100, 50, 0},
      {"B below 0.02 H", 1, 32, 2.9, 60, 115, 3, 100, 1.99, 106},
      {"B above 0.5 H", 1, 32, 2.9, 60, 115, 3, 100, 50.01, 107},
      {"configuration beyond the database", 1, 32, 2.9, 60, 115, 20, 100, 5, -1},
      {"negative configuration", 1, 32, 2.9, 60, 115, -1, 100, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBoreHEFormState& f = s.win.BoreHEForm;
    f.ComboBox1 = c.pipe;
    f.UPD = c.d;
    f.UPW = c.w;
    f.UPShankSpac = c.sp;
    f.Diam = c.diam;
    f.Config = c.config;
    f.Depth = c.depth;
    f.Space = c.space;
    // Out-of-range configurations give a literal message that quotes the last record index, 19,
    // instead of a text-table entry.
    const std::string expected = c.message == 0    ? std::string()
                                 : c.message == -1 ? "Config must be between 0 and 19"
                                                   : s.env.text.LangOut[c.message];
    EXPECT_EQ(CheckBoreholeDialog(s), expected);
  }
}

// The inner pipe's outer diameter must fit the outer pipe's bore, OPD − 2·OPW. Its wall may not
// take up its whole diameter. The outer pipe may be at most as wide as the borehole.
TEST_F(BoreholeChecks, CoaxialPipesMustNestInTheBorehole) {
  struct Case {
    double ipd, ipw, opd, opw, diam;
    int message;
  };
  const Case cases[] = {
      {50, 4.6, 100, 4, 110, 0},
      {50, 4.6, 57, 4, 110, 103},  // 57 - 8 = 49 leaves no room for 50
      {9, 4.6, 100, 4, 110, 104},  // 9 < 2 * 4.6
      {50, 4.6, 110, 4, 110, 0},   // the outer pipe may touch the borehole wall
      {50, 4.6, 110.5, 4, 110, 105},
  };
  for (const Case& c : cases) {
    TBoreHEFormState& f = s.win.BoreHEForm;
    f.ComboBox1 = 0;
    f.Config = 0;
    f.IPD = c.ipd, f.IPW = c.ipw, f.OPD = c.opd, f.OPW = c.opw, f.Diam = c.diam;
    EXPECT_EQ(CheckBoreholeDialog(s), c.message ? s.env.text.LangOut[c.message] : std::string())
        << c.opd;
  }
}

// Inch and foot values are checked after conversion to metres. Here 1.5 + 3.0 = 4.5 inch equals D
// and passes. With 0.02·328 = 6.56 ft as the lower bound, a spacing of 6.5 ft gives message 106.
TEST_F(BoreholeChecks, EnglishUnitsAreCheckedInMetres) {
  s.win.MainForm.SIunits1 = false;
  s.win.MainForm.Englishunits1 = true;
  TBoreHEFormState& f = s.win.BoreHEForm;
  f.ComboBox1 = 1, f.Config = 3;
  f.UPD = 1.5, f.UPW = 0.15, f.UPShankSpac = 3.0, f.Diam = 4.5;  // inch: d + s = D
  f.Depth = 328, f.Space = 16;                                   // ft
  EXPECT_EQ(CheckBoreholeDialog(s), "");
  f.Space = 6.5;  // below 0.02 · 328 ft
  EXPECT_EQ(CheckBoreholeDialog(s), s.env.text.LangOut[106]);
}

// With no records loaded, the configuration range check is skipped, so even Config 0 draws no
// message.
TEST_F(BoreholeChecks, NoDatabaseNoConfigurationCheck) {
  s.env.gf.GfuncDB.clear();
  s.env.gf.GfuncLastRec = -1;
  s.win.BoreHEForm.Config = 0;
  EXPECT_EQ(CheckBoreholeDialog(s), "");
}

// For a 40 mm single-U in a 115 mm borehole, min = d = 40 and max = D − d = 75. Slider 0 gives
// max, slider 100 gives min, and values in between are linear. With the flag true the result is
// rounded to whole millimetres, half to even.
TEST(ShankSpacing, SliderAndLimits) {
  const ShankSpacingLimits single = CalcShankSpacingLimits(115, 40, 1, {});
  EXPECT_EQ(single.min, 40);
  EXPECT_EQ(single.max, 75);
  EXPECT_EQ(ShankSpacingFromSlider(0, single, true), 75);
  EXPECT_EQ(ShankSpacingFromSlider(100, single, true), 40);
  EXPECT_EQ(ShankSpacingFromSlider(50, single, true), 58);  // 57.5, half to even
  EXPECT_EQ(ShankSpacingFromSlider(50, single, false), 57.5);
  EXPECT_EQ(SliderFromShankSpacing(57.5, single), 50);
  EXPECT_EQ(SliderFromShankSpacing(75, single), 0);
  EXPECT_EQ(SliderFromShankSpacing(40, single), 100);

  // The clamp returns a limit that is not whole: 2·30/√2 = 42.43 rounds to 42.
  const ShankSpacingLimits dbl = CalcShankSpacingLimits(115, 30, 2, {});
  EXPECT_NEAR(dbl.min, 42.4264069, 1e-7);
  EXPECT_DOUBLE_EQ(ShankSpacingFromSlider(100, dbl, true), dbl.min);

  // The triple-U limits are 2·32 = 64 and 115 − 32 = 83.
  const ShankSpacingLimits triple = CalcShankSpacingLimits(115, 32, 3, {});
  EXPECT_EQ(triple.min, 64);
  EXPECT_EQ(triple.max, 83);

  // A pipe too large for the borehole: the range becomes [min, min + 1].
  const ShankSpacingLimits big = CalcShankSpacingLimits(115, 60, 1, {});
  EXPECT_EQ(big.min, 60);
  EXPECT_EQ(big.max, 61);

  // The coaxial type keeps the limits it had.
  const ShankSpacingLimits kept = CalcShankSpacingLimits(200, 10, 0, single);
  EXPECT_EQ(kept.min, 40);
  EXPECT_EQ(kept.max, 75);
}

// Startyear is clamped to 0..cycles−1, and with no cycles it is 0. Cycles and start are stored
// exactly as given.
TEST(SimPeriod, ShownResultsStayWithinThePeriod) {
  struct Case {
    int cycles, showAfter, expected;
  };
  const Case cases[] = {{10, 12, 9}, {10, 10, 9}, {10, -3, 0}, {0, 5, 0}, {25, 3, 3}};
  for (const Case& c : cases) {
    TSimPeriodFormState f;
    StoreSimPeriod(f, c.cycles, 13, c.showAfter);
    EXPECT_EQ(f.Startyear, c.expected) << c.cycles << " " << c.showAfter;
    EXPECT_EQ(f.Cycles, c.cycles);
    EXPECT_EQ(f.start, 13);  // not limited here
  }
}

// Notes start at index 1. MemoLinesToShow skips empty notes. StoreMemoLines writes the lines back
// from index 1 and clears the slots after them, so "c" moves from 3 to 2.
TEST(MemoNotes, EmptyNotesCloseUp) {
  TProjectPaths p;
  p.MemoNotes[1].TextLine = "a";
  p.MemoNotes[3].TextLine = "c";
  const auto shown = MemoLinesToShow(p);
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "c"}));
  StoreMemoLines(p, shown);
  EXPECT_EQ(p.MemoNotes[2].TextLine, "c");
  EXPECT_EQ(p.MemoNotes[3].TextLine, "");
  StoreMemoLines(p, {"1", "2", "3", "4", "5", "6", "7"});
  EXPECT_EQ(p.MemoNotes[5].TextLine, "5");
}

}  // namespace
}  // namespace jyx
