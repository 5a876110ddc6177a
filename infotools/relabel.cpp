/// @file relabel.cpp
/// @brief The tables of which text goes where, and the walk that applies them.

#include "infotools/relabel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <vector>

namespace jyx {

namespace {

using TextFn = std::function<QString(const TTextTables&)>;

// One relabelling rule. Apply walks the tables in order, so a later entry for the same target
// overwrites an earlier one.
struct Entry {
  const char* window;     // object name of the window
  // A component may list alternatives as "a|b". FindComponent tries them in turn, and Adopt names
  // a found component after the first.
  const char* component;  // object name of the component; "" the window's caption
  int item;  // -1 the component itself; k: its k-th choice (radio button, list item, table row)
  TextFn text;
  /// A caption of the progress display that the window writes when a search starts and
  /// empties afterwards: relabelled only while it shows one.
  bool whileShown = false;
};

/// The item of a table's (first) column heading.
constexpr int kColumnHeading = 1000;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Builds prefix + menu text + suffix. Example: M(MenuText::Close, "", "&") puts "&" in front of
// the Close text, giving it an access key on its first character.
TextFn M(MenuText n, const char* suffix = "", const char* prefix = "") {
  return [=](const TTextTables& t) {
    return QString::fromUtf8(prefix) + Q(t.Menu(n)) + QString::fromUtf8(suffix);
  };
}
TextFn I(InText n, const char* suffix = "") {
  return [=](const TTextTables& t) { return Q(t.In(n)) + QString::fromUtf8(suffix); };
}

// The table is built on the first call and then reused. The texts are looked up each time Apply
// calls an entry's text function.
const std::vector<Entry>& MenuEntries() {
  static const std::vector<Entry> e = [] {
    std::vector<Entry> v;
    const struct {
      const char* name;
      MenuText n;
    } mainItems[] = {
        {"File1", MenuText::File},
        {"New1", MenuText::New},
        {"Open1", MenuText::Open},
        {"Save1", MenuText::Save},
        {"SaveAs1", MenuText::SaveAs},
        {"Memorynotes1", MenuText::MemoryNotes},
        {"Exit1", MenuText::Exit},
        {"Input1", MenuText::Input},
        {"Groundproperties1", MenuText::GroundProperties},
        {"Boreholeandheatexchanger1", MenuText::BoreholeAndHeatExchanger},
        {"Boreholethermalresistance1", MenuText::BoreholeThermalResistance},
        {"Heatcarrierfluid1", MenuText::HeatCarrierFluid},
        {"Baseload1", MenuText::BaseLoad},
        {"Peakload1", MenuText::PeakLoad},
        {"Simulationperiod1", MenuText::SimulationPeriod},
        {"Heatpump1", MenuText::HeatPump},
        {"Solve1", MenuText::Solve},
        {"Meanfluidtemperatures1", MenuText::SolveMeanTemperatures},
        {"Requiredboreholelength1", MenuText::SolveRequiredLength},
        {"Fluidtemperatureconstraints1", MenuText::FluidTemperatureConstraints},
        {"Output1", MenuText::Output},
        {"Viewdesigndata1", MenuText::ViewDesignData},
        {"Plotfluidtemperatures1", MenuText::PlotFluidTemperatures},
        {"Plotminmax1", MenuText::PlotFluidTemperatures},
        {"Settings1", MenuText::Settings},
        {"About1", MenuText::About},
        {"SolverequiredboreholelengthOptimization1", MenuText::SolveRequiredLengthOptimization},
        {"Costdata1", MenuText::CostData},
        {"SIunits1", MenuText::SiUnits},
        {"Englishunits1", MenuText::EnglishUnits},
        {"Update1", MenuText::Updates},
        {"Usecurrentinputasdefaultinput1", MenuText::UseInputAsDefault},
        {"Cleardefaultinput1", MenuText::ClearDefaultInput},
    };
    for (const auto& m : mainItems) v.push_back({"MainForm", m.name, -1, M(m.n)});
    // LanguageItemCaption already has the TextFn signature, so it serves as the text directly.
    v.push_back({"MainForm", "Language1", -1, LanguageItemCaption});

    const struct {
      const char* name;
      TextFn text;
    } outItems[] = {
        {"File1", M(MenuText::File)},
        {"Open2", M(MenuText::Open)},
        {"SaveAs2", M(MenuText::SaveAs)},
        {"Exit1", M(MenuText::Exit)},
        {"Copytoclipboard1", M(MenuText::CopyToClipboard)},
        {"Exporttoxlsfileandopenit1", M(MenuText::ExportToXlsAndOpen, " (CSV)")},
        {"Print1", M(MenuText::Print)},
        {"Edit1", M(MenuText::EditMode)},
        {"Font1", M(MenuText::Font)},
        {"EditMode", M(MenuText::Yes)},
        {"Readonlymode", M(MenuText::No)},
    };
    for (const auto& o : outItems) v.push_back({"OutPutForm", o.name, -1, o.text});

    // The graph windows share one set of menu names. The hourly window has no base-load item, and
    // the fluid-temperature window copies without a suffix and has no BMP copy item.
    for (const char* w : {"FluidTempGraphForm", "MinMaxTempForm", "HourlyLoadForm", "LoadGraphForm",
                          "PeakGraphForm"}) {
      const bool hourly = QString(w) == "HourlyLoadForm";
      const bool fluid = QString(w) == "FluidTempGraphForm";
      v.push_back({w, "File1|File", -1, M(MenuText::File)});
      v.push_back({w, "Exit1", -1, M(MenuText::Exit)});
      v.push_back({w, "PrintSetup1", -1, M(MenuText::PrintSetup)});
      v.push_back({w, "Print1", -1, M(MenuText::PrintPreview)});
      v.push_back({w, "SaveAs1", -1, M(MenuText::Save, " (SVG)")});
      v.push_back({w, "Options1|Options", -1, M(MenuText::Options)});
      v.push_back({w, "Legendsvisible1", -1, M(MenuText::LegendsVisible)});
      if (!hourly) v.push_back({w, "Showbaseloadvalues1", -1, M(MenuText::ShowBaseLoadValues)});
      v.push_back({w, "Editchart1", -1, M(MenuText::EditChart)});
      v.push_back({w, "Undozoom1", -1, M(MenuText::UndoZoom)});
      v.push_back({w, "Blue1", -1, M(MenuText::BluePanel)});
      v.push_back({w, "copy", -1,
                   fluid ? M(MenuText::CopyToClipboard) : M(MenuText::CopyToClipboard, " (SVG)")});
      // MinMaxTempForm tries Copytoclipboard1 before CopytoclipboardBMP1. The other windows know
      // only the BMP name.
      if (!fluid)
        v.push_back({w,
                     QString(w) == "MinMaxTempForm" ? "Copytoclipboard1|CopytoclipboardBMP1"
                                                    : "CopytoclipboardBMP1",
                     -1, M(MenuText::CopyToClipboard, " (BMP)")});
    }

    const struct {
      const char* name;
      MenuText n;
    } optItems[] = {{"File1", MenuText::File},
                    {"Exit1", MenuText::Exit},
                    {"PrintSetup1", MenuText::PrintSetup},
                    {"Print1", MenuText::Print},
                    {"SaveAsxls", MenuText::ExportToXls},
                    {"SaveAsxlsView", MenuText::ExportToXlsAndOpen},
                    {"Exporttotextfile1", MenuText::ExportToText},
                    {"Exportonly20firstrows1", MenuText::ExportFirst20Rows}};
    for (const auto& o : optItems) v.push_back({"OptForm", o.name, -1, M(o.n)});
    v.push_back({"SolveForm", "Year", -1, M(MenuText::YearLabel)});

    // Window captions, after the menu items.
    v.push_back({"Memoform", "", -1, [](const TTextTables& t) {
                   return Q(t.Menu(MenuText::MemoryNotes)) + " (" + Q(t.Menu(MenuText::Max5Rows)) +
                          ")";
                 }});
    v.push_back({"AboutBoxRegForm", "", -1, M(MenuText::About)});
    const struct {
      const char* window;
      MenuText n;
    } captions[] = {{"GroundPropForm", MenuText::GroundProperties},
                    {"BoreHEForm", MenuText::BoreholeAndHeatExchanger},
                    {"BTRForm", MenuText::BoreholeThermalResistance},
                    {"HCFForm", MenuText::HeatCarrierFluid},
                    {"BaseLoadForm", MenuText::BaseLoad},
                    {"PeakForm", MenuText::PeakLoad},
                    {"SimPeriodForm", MenuText::SimulationPeriod},
                    {"FluidTconsForm", MenuText::FluidTemperatureConstraints},
                    {"FluidTempGraphForm", MenuText::PlotFluidTemperatures},
                    {"MinMaxTempForm", MenuText::PlotFluidTemperatures},
                    {"CostForm", MenuText::CostData},
                    {"UpdateForm", MenuText::Updates}};
    // FluidTempGraphForm and MinMaxTempForm both take the plot-fluid-temperatures text as their
    // caption.
    for (const auto& c : captions) v.push_back({c.window, "", -1, M(c.n)});
    v.push_back({"LangForm", "", -1, LanguageItemCaption});

    // Buttons.
    for (const char* w : {"FluidTconsForm", "GroundPropForm", "BTRForm", "HCFForm", "BaseLoadForm",
                          "PeakForm", "SimPeriodForm", "LangForm", "AboutBoxRegForm"})
      v.push_back({w, "BitBtn1", -1, M(MenuText::Close, "", "&")});
    v.push_back({"BoreHEForm", "BitBtn5", -1, M(MenuText::Close, "", "&")});
    // Unlike the other Close buttons, this one gets no "&" prefix and so no added access key.
    v.push_back({"CostForm", "BitBtn5", -1, M(MenuText::Close)});
    v.push_back({"BoreHEForm", "Copybtn", -1, M(MenuText::CopyToClipboard)});
    v.push_back({"GraphConForm", "Copybtn", -1, M(MenuText::CopyToClipboard)});
    v.push_back({"LangForm", "Button1", -1, M(MenuText::Help)});
    v.push_back({"UpdateForm", "BtnCheck", -1, M(MenuText::CheckForUpdates)});
    v.push_back({"BaseLoadForm", "Button1", -1, M(MenuText::Update)});
    v.push_back({"BaseLoadForm", "BitBtn2", -1, M(MenuText::Graph, "", "&")});
    v.push_back({"PeakForm", "BitBtn2", -1, M(MenuText::Graph, "", "&")});

    // Base-load labels.
    v.push_back({"BaseLoadForm", "RadioGroup1", -1, [](const TTextTables& t) {
                   return Q(t.Menu(MenuText::BaseLoad)) + " " + Q(t.In(InText::WithoutDhw)) + ": ";
                 }});
    v.push_back({"BaseLoadForm", "Label26", -1, M(MenuText::HeatPump)});
    return v;
  }();
  return e;
}

const std::vector<Entry>& InputEntries() {
  static const std::vector<Entry> e = [] {
    std::vector<Entry> v;
    // The item defaults to −1, meaning the component itself.
    auto add = [&v](const char* w, const char* c, TextFn f, int item = -1) {
      v.push_back({w, c, item, std::move(f)});
    };
    add("GroundPropForm", "Label1", I(InText::GroundConductivity));
    add("GroundPropForm", "Label2", I(InText::VolumetricHeatCapacity));
    add("GroundPropForm", "Label3", I(InText::GroundSurfaceTemperature));
    add("GroundPropForm", "Label4", I(InText::GeothermalHeatFlux));

    add("BoreHEForm", "GroupBox3", I(InText::Borehole));
    add("BoreHEForm", "Label18", I(InText::Type));
    add("BoreHEForm", "Label7", I(InText::Config));
    add("BoreHEForm", "Label8", I(InText::Depth));
    add("BoreHEForm", "Label9", I(InText::Spacing));
    add("BoreHEForm", "Label11", I(InText::Diameter));
    // RGFlow gets a caption (item −1) and texts for its first two buttons (items 0 and 1).
    add("BoreHEForm", "RGFlow", I(InText::VolFlowRate, " Q: "));
    add("BoreHEForm", "RGFlow", I(InText::ForAllBoreholes), 0);
    add("BoreHEForm", "RGFlow", I(InText::PerBorehole), 1);
    add("BoreHEForm", "Label12", I(InText::SeriesFactor));
    // This label takes an output-table text, with the surrounding spaces trimmed.
    add("BoreHEForm", "reslabel",
        [](const TTextTables& t) { return Q(t.Out(Text::ContactResistance)).trimmed(); });
    add("BoreHEForm", "IPBox", I(InText::InnerPipe, " "));
    for (const char* l : {"Label4", "Label1", "Label13"})
      add("BoreHEForm", l, I(InText::OuterDiameter));
    for (const char* l : {"Label14", "Label2", "Label5"})
      add("BoreHEForm", l, I(InText::WallThickness));
    for (const char* l : {"Label3", "Label15", "Label6"})
      add("BoreHEForm", l, I(InText::PipeConductivity));
    add("BoreHEForm", "Label16", I(InText::ShankSpacing));
    add("BoreHEForm", "Label34", I(InText::ShankSpacing));
    add("BoreHEForm", "Label17", I(InText::FillingConductivity));
    add("BoreHEForm", "OPBox", I(InText::OuterPipe, " "));
    add("BoreHEForm", "Upipebox", I(InText::UPipe, " "));
    // Combo items 0 to 3 take the four input texts counted from Coaxial, so the enum order must
    // match the combo's item order.
    for (int k = 0; k < 4; ++k) add("BoreHEForm", "ComboBox1", I(InText::Coaxial + k), k);

    add("BTRForm", "RG", I(InText::CalculateValues), 0);
    add("BTRForm", "RG", I(InText::UseConstantValues), 1);
    add("BTRForm", "account", I(InText::InternalHeatTransfer));
    add("BTRForm", "GroupBox2", I(InText::ConstantValues));
    add("BTRForm", "Label4", I(InText::BoreholeResistanceLabel));
    add("BTRForm", "Label1", I(InText::FluidGround));
    add("BTRForm", "Label2", I(InText::Internal));

    add("HCFForm", "Label1", I(InText::FluidConductivity));
    add("HCFForm", "Label2", I(InText::SpecificHeatCapacity));
    add("HCFForm", "Label3", I(InText::Density));
    add("HCFForm", "Label4", I(InText::Viscosity));
    add("HCFForm", "Label9", I(InText::FreezingPoint));

    add("BaseLoadForm", "RadioGroup1", I(InText::AnnualEnergyAndProfile), 0);
    add("BaseLoadForm", "RadioGroup1", I(InText::MonthlyEnergyValues), 1);
    add("BaseLoadForm", "Label1", I(InText::Heat));
    add("BaseLoadForm", "Label2", I(InText::Cool));
    add("BaseLoadForm", "Label5", I(InText::Annual));
    add("BaseLoadForm", "Label66", I(InText::Annual));
    add("BaseLoadForm", "Label6", I(InText::Spf));
    add("BaseLoadForm", "Label65", I(InText::Spf));
    add("BaseLoadForm", "Label27", I(InText::Ground));
    add("BaseLoadForm", "Label28", I(InText::Building));
    add("BaseLoadForm", "Label23", I(InText::Heat));
    add("BaseLoadForm", "Label33", I(InText::Cool));
    add("BaseLoadForm", "GroupBox1", I(InText::DomesticHotWater, ": "));
    add("BaseLoadForm", "Label67", I(InText::Dhw));
    add("BaseLoadForm", "RadioGroup1", [](const TTextTables& t) {
      return Q(t.Menu(MenuText::BaseLoad)) + " " + Q(t.In(InText::WithoutDhw)) + ": ";
    });
    add("BaseLoadForm", "Label19", I(InText::Sum, ":"));
    add("BaseLoadForm", "CBDirectHeat", I(InText::Direct));
    add("BaseLoadForm", "CBDirectCool", I(InText::Direct));

    // The monthly tables of the load dialogs: their row headings are the month labels
    // (Label7 .. Label18) and their column headings the captions over the columns
    // (base load: Label3 "Ground"; peak load: Label3, Label5, Label6, Label23).
    for (int m = 0; m < 12; ++m) {
      // Items 0 to 11 are table rows, so each month becomes the vertical heading of its row.
      add("BaseLoadForm", "Array1", I(InText::January + m), m);
      add("PeakForm", "Array1", I(InText::January + m), m);
    }
    // kColumnHeading sets only the heading of column 0 of each table.
    add("BaseLoadForm", "Array1", I(InText::Heat), kColumnHeading);
    add("BaseLoadForm", "Array2", I(InText::Cool), kColumnHeading);
    add("BaseLoadForm", "Array3", I(InText::Ground), kColumnHeading);
    add("PeakForm", "Array1", I(InText::Power), kColumnHeading);
    add("PeakForm", "Array2", I(InText::Duration), kColumnHeading);
    add("PeakForm", "Array3", I(InText::Power), kColumnHeading);
    add("PeakForm", "Array4", I(InText::Duration), kColumnHeading);

    add("Testfm", "RGConvert", I(InText::ConvertValues, " "));
    add("Testfm", "RGConvert", M(MenuText::No), 0);

    add("PeakForm", "Label1", I(InText::PeakHeat));
    add("PeakForm", "Label2", I(InText::PeakCool));
    // A fixed unit string; it is the same in every language.
    add("PeakForm", "Label21", [](const TTextTables&) { return QStringLiteral("[h]"); });
    add("PeakForm", "Label22", [](const TTextTables&) { return QStringLiteral("[h]"); });

    add("SimPeriodForm", "Label1", I(InText::SimulationPeriod));
    add("SimPeriodForm", "Label2", I(InText::FirstMonthOfOperation));
    add("SimPeriodForm", "Label3", I(InText::Years));
    add("FluidTconsForm", "Label1", I(InText::MinMeanFluidTemperature));
    add("FluidTconsForm", "Label2", I(InText::MaxMeanFluidTemperature));
    add("FluidTconsForm", "Includepeakloads", I(InText::IncludePeakLoads));
    // An empty component makes this the ErrForm window caption.
    add("ErrForm", "", I(InText::Warning));

    add("OptForm", "Label12", I(InText::Config));
    add("OptForm", "Label1", I(InText::MaxLandArea));
    add("OptForm", "Label9", I(InText::BoreholeSpacing));
    add("OptForm", "Label7", I(InText::BoreholeDepth));
    add("OptForm", "Label10", I(InText::MaxBoreholes));
    add("OptForm", "BitBtn1", I(InText::Optimize));
    add("OptForm", "Label11", I(InText::SolutionsFound));
    add("OptForm", "CBDetail", I(InText::AutomaticGridStep));
    add("OptForm", "Label3", I(InText::GridStep));
    add("OptForm", "RoundOff", I(InText::RoundOffValues));
    add("OptForm", "ListSolutionsWithWarnings", I(InText::ListCasesWithWarnings));
    add("OptForm", "", I(InText::Optimization));
    add("OptForm", "RGSort", I(InText::Sort));
    add("OptForm", "RGSort", I(InText::SortTotalLength), 0);
    add("OptForm", "RGSort", I(InText::SortCost), 1);
    // whileShown: these labels are skipped while empty, so relabelling never fills a progress
    // caption the window has cleared.
    v.push_back({"OptForm", "Label5", -1, I(InText::OptSpacing), true});
    v.push_back({"OptForm", "Label6", -1, I(InText::Config), true});
    add("GraphConForm", "", I(InText::Config));

    add("CostForm", "Label9", I(InText::CurrencyString));
    add("CostForm", "Label1", I(InText::FixInitialCost));
    add("CostForm", "Label7", I(InText::Drilling));
    add("CostForm", "Label2", I(InText::FixCostPerBorehole));
    add("CostForm", "Label3", I(InText::FixCostPerBorehole));
    for (const char* l : {"Label6", "Label4", "Label17"})
      add("CostForm", l, I(InText::CostPerUnitLength));
    add("CostForm", "Label8", I(InText::OptionalSoilDrilling));
    add("CostForm", "Label5", I(InText::SoilDepth));
    add("CostForm", "Label16", I(InText::Ditch));
    return v;
  }();
  return e;
}

// Direct children are searched first, then each child's subtree, so a nearer component wins over a
// deeper one of the same name. Child windows are skipped, but menus are not, because a QMenu is
// itself a window widget.
QObject* FindIn(QObject* parent, const QString& name) {
  for (QObject* c : parent->children()) {
    if (auto* w = qobject_cast<QWidget*>(c); w && w->isWindow() && !qobject_cast<QMenu*>(w))
      continue;  // another window that this one owns
    if (c->objectName() == name) return c;
  }
  for (QObject* c : parent->children()) {
    if (auto* w = qobject_cast<QWidget*>(c); w && w->isWindow() && !qobject_cast<QMenu*>(w))
      continue;
    if (QObject* f = FindIn(c, name)) return f;
  }
  return nullptr;
}

/// The new caption of a menu or menu item keeps the access key (Alt + letter) of the
/// old one: the same letter where the new caption has it, else its first letter. A new
/// caption that brings its own access key keeps that.
QString KeepAccessKey(const QString& old, const QString& text) {
  // A text that brings its own access key keeps it unchanged.
  if (text.contains(QLatin1Char('&'))) return text;
  const qsizetype amp = old.indexOf(QLatin1Char('&'));
  // There is nothing to carry over when the old caption has no "&", ends with it, or uses "&&" for
  // a literal ampersand.
  if (amp < 0 || amp + 1 >= old.size() || old[amp + 1] == QLatin1Char('&')) return text;
  // First the old key letter is looked for anywhere in the new text, ignoring case; failing that,
  // the first letter or digit is used. Example: old "E&xit" and new "Quit" finds no x, so the
  // result is "&Quit".
  qsizetype at = text.indexOf(old[amp + 1], 0, Qt::CaseInsensitive);
  if (at < 0)
    for (qsizetype i = 0; i < text.size() && at < 0; ++i)
      if (text[i].isLetterOrNumber()) at = i;
  // A text with no letter or digit is left without an access key.
  if (at < 0) return text;
  return text.left(at) + QLatin1Char('&') + text.mid(at);
}

/// The caption of a menu or menu item for text: the caption it was built with when text is
/// that caption's (the English text with its own access key, after any other language),
/// else text with the access key of the caption shown.
QString MenuCaption(QObject* o, const QString& shown, const QString& text) {
  // The property records the caption seen on the first call, which is the one the object was built
  // with. Later calls compare against it.
  static const char* const kBuilt = "jyxBuiltCaption";
  QVariant built = o->property(kBuilt);
  if (!built.isValid()) {
    built = shown;
    o->setProperty(kBuilt, built);
  }
  const QString b = built.toString();
  // Going back to the built text restores its own access key instead of one carried over from
  // another language. Example: built "Save &As" and text "Save As" give "Save &As".
  if (QString(b).remove(QLatin1Char('&')) == text) return b;
  return KeepAccessKey(shown, text);
}

// Items ≥ 0 address a table heading, a combo entry or the k-th button. Item −1 sets the caption
// that fits the object's type.
void SetText(QObject* o, int item, const QString& text) {
  if (item >= 0) {
    if (auto* table = qobject_cast<QTableWidget*>(o)) {
      // kColumnHeading selects the heading of column 0. Other items select the vertical heading of
      // that row.
      const bool heading = item == kColumnHeading;
      const int k = heading ? 0 : item;
      // An item beyond the table's rows or columns is ignored.
      if (k >= (heading ? table->columnCount() : table->rowCount())) return;
      QTableWidgetItem* h = heading ? table->horizontalHeaderItem(k) : table->verticalHeaderItem(k);
      // A missing header item is created and handed to the table, which owns header items once
      // they are set.
      if (!h) {
        h = new QTableWidgetItem;
        heading ? table->setHorizontalHeaderItem(k, h) : table->setVerticalHeaderItem(k, h);
      }
      h->setText(text);
      return;
    }
    if (auto* cb = qobject_cast<QComboBox*>(o)) {
      // A combo index past the end is ignored.
      if (item < cb->count()) cb->setItemText(item, text);
      return;
    }
    // For other containers, item k is the k-th QAbstractButton among all descendants, in
    // findChildren order. An item past the end is ignored.
    QList<QAbstractButton*> buttons = o->findChildren<QAbstractButton*>();
    if (item < buttons.size()) buttons[item]->setText(text);
    return;
  }
  // Menus and actions go through MenuCaption so the new caption keeps an access key. The other
  // types take the text as given.
  if (auto* a = qobject_cast<QAction*>(o)) {
    a->setText(MenuCaption(a, a->text(), text));
  } else if (auto* m = qobject_cast<QMenu*>(o)) {
    m->setTitle(MenuCaption(m, m->title(), text));
  } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
    g->setTitle(text);
  } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
    b->setText(text);
  } else if (auto* l = qobject_cast<QLabel*>(o)) {
    l->setText(text);
  } else if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) {
    w->setWindowTitle(text);
  } else if (w) {
    // A choice drawn as a row of buttons: its caption is the label in front of them.
    if (auto* caption = w->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
      caption->setText(text);
  }
}

// The caption Adopt compares against. Types without one give an empty string, which never matches.
QString Caption(QObject* o) {
  if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
  return {};
}

// Removes every "&", so "&&" also disappears, then trims.
QString Plain(QString s) { return s.remove(QLatin1Char('&')).trimmed(); }

/// A component that has no object name but shows the English text of its entry: it is
/// given the entry's name, so that it is found by name from now on (in any language).
QObject* Adopt(QObject* parent, const QString& name, const QString& english) {
  for (QObject* c : parent->children()) {
    if (auto* w = qobject_cast<QWidget*>(c); w && w->isWindow()) continue;
    // Only components without an object name are considered, so a named component is never
    // renamed. An empty English text matches nothing.
    if (c->objectName().isEmpty() && !english.isEmpty() && Plain(Caption(c)) == english) {
      c->setObjectName(name);
      return c;
    }
    if (QObject* f = Adopt(c, name, english)) return f;
  }
  return nullptr;
}

// The English tables are loaded once and serve as the reference text for Adopt.
const TTextTables& English() {
  static const TTextTables t = [] {
    TTextTables d;
    LoadDefaultLangOut(d);
    LoadDefaultLangMenu(d);
    LoadDefaultLangIn(d);
    return d;
  }();
  return t;
}

QStringList Apply(const std::vector<Entry>& entries, const TTextTables& t) {
  QStringList missing;
  for (const Entry& e : entries) {
    // A window that is not open makes every one of its entries count as missing.
    QWidget* w = FindWindow(QString::fromLatin1(e.window));
    QObject* target = w;
    if (w && *e.component) target = FindComponent(w, QString::fromLatin1(e.component));
    // The fallback applies only to whole components, not to item entries. It names the component
    // after the first alternative.
    if (w && !target && e.item < 0) {
      const QString name = QString::fromLatin1(e.component).section('|', 0, 0);
      target = Adopt(w, name, Plain(e.text(English())));
    }
    if (!target) {
      // For caption entries the component is empty, so the missing name ends in a dot, as in
      // "ErrForm.".
      missing << QString("%1.%2").arg(e.window, e.component);
      continue;
    }
    // The whileShown skip applies only to a QLabel target. A target of another type is always
    // relabelled.
    if (auto* l = qobject_cast<QLabel*>(target); e.whileShown && l && l->text().isEmpty()) continue;
    // An empty component means the target is the window itself, so w is non-null here.
    if (!*e.component && e.item < 0)
      w->setWindowTitle(e.text(t));
    else
      SetText(target, e.item, e.text(t));
  }
  return missing;
}

}  // namespace

QString LanguageItemCaption(const TTextTables& t) {
  QString c = Q(t.Menu(MenuText::Language));
  // Example: a text "X" gives "X/Language", while "Language" stays as it is.
  if (c != QLatin1String("Language")) c += QStringLiteral("/Language");
  return c;
}

// topLevelWidgets also lists popup menus, which may share a name and are skipped. The first match
// wins.
QWidget* FindWindow(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && !qobject_cast<QMenu*>(w)) return w;
  return nullptr;
}

QObject* FindComponent(QWidget* window, const QString& names) {
  for (const QString& n : names.split('|'))
    if (QObject* o = FindIn(window, n)) return o;
  return nullptr;
}

QStringList SetDefaultLangMenu(const TTextTables& t) { return Apply(MenuEntries(), t); }

QStringList SetDefaultLangIn(const TTextTables& t) {
  QStringList missing = Apply(InputEntries(), t);
  // The optimisation window names its result columns from the input texts itself.
  if (QWidget* opt = FindWindow(QStringLiteral("OptForm")))
    QMetaObject::invokeMethod(opt, "doColumns");
  return missing;
}

}  // namespace jyx
