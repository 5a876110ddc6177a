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

struct Entry {
  const char* window;     // object name of the window
  const char* component;  // object name of the component; "" the window's caption
  int item;  // -1 the component itself; k: its k-th choice (radio button, list item, table row)
  TextFn text;
};

/// The item of a table's (first) column heading.
constexpr int kColumnHeading = 1000;

QString Q(const std::string& s) { return QString::fromStdString(s); }

TextFn M(int n, const char* suffix = "", const char* prefix = "") {
  return [=](const TTextTables& t) {
    return QString::fromUtf8(prefix) + Q(t.LangMenu[n]) + QString::fromUtf8(suffix);
  };
}
TextFn I(int n, const char* suffix = "") {
  return [=](const TTextTables& t) { return Q(t.LangIn[n]) + QString::fromUtf8(suffix); };
}

const std::vector<Entry>& MenuEntries() {
  static const std::vector<Entry> e = [] {
    std::vector<Entry> v;
    const struct {
      const char* name;
      int n;
    } mainItems[] = {
        {"File1", 1},
        {"New1", 2},
        {"Open1", 3},
        {"Save1", 4},
        {"SaveAs1", 5},
        {"Memorynotes1", 6},
        {"Exit1", 7},
        {"Input1", 8},
        {"Groundproperties1", 9},
        {"Boreholeandheatexchanger1", 10},
        {"Boreholethermalresistance1", 11},
        {"Heatcarrierfluid1", 12},
        {"Baseload1", 13},
        {"Peakload1", 14},
        {"Simulationperiod1", 15},
        {"Heatpump1", 16},
        {"Solve1", 17},
        {"Meanfluidtemperatures1", 18},
        {"Requiredboreholelength1", 19},
        {"Fluidtemperatureconstraints1", 20},
        {"Output1", 21},
        {"Viewdesigndata1", 22},
        {"Plotfluidtemperatures1", 23},
        {"Plotminmax1", 23},
        {"Settings1", 25},
        {"About1", 27},
        {"SolverequiredboreholelengthOptimization1", 59},
        {"Costdata1", 61},
        {"SIunits1", 62},
        {"Englishunits1", 63},
        {"Update1", 64},
        {"Usecurrentinputasdefaultinput1", 68},
        {"Cleardefaultinput1", 69},
    };
    for (const auto& m : mainItems) v.push_back({"MainForm", m.name, -1, M(m.n)});
    v.push_back({"MainForm", "Language1", -1, LanguageItemCaption});

    const struct {
      const char* name;
      TextFn text;
    } outItems[] = {
        {"File1", M(1)},
        {"Open2", M(3)},
        {"SaveAs2", M(5)},
        {"Exit1", M(7)},
        {"Copytoclipboard1", M(42)},
        {"Exporttoxlsfileandopenit1", M(57, " (CSV)")},
        {"Print1", M(29)},
        {"Edit1", M(31)},
        {"Font1", M(32)},
        {"EditMode", M(33)},
        {"Readonlymode", M(34)},
    };
    for (const auto& o : outItems) v.push_back({"OutPutForm", o.name, -1, o.text});

    for (const char* w : {"FluidTempGraphForm", "MinMaxTempForm", "HourlyLoadForm", "LoadGraphForm",
                          "PeakGraphForm"}) {
      const bool hourly = QString(w) == "HourlyLoadForm";
      const bool fluid = QString(w) == "FluidTempGraphForm";
      v.push_back({w, "File1|File", -1, M(1)});
      v.push_back({w, "Exit1", -1, M(7)});
      v.push_back({w, "PrintSetup1", -1, M(30)});
      v.push_back({w, "Print1", -1, M(43)});
      v.push_back({w, "SaveAs1", -1, M(4, " (EMF)")});
      v.push_back({w, "Options1|Options", -1, M(44)});
      v.push_back({w, "Legendsvisible1", -1, M(45)});
      if (!hourly) v.push_back({w, "Showbaseloadvalues1", -1, M(46)});
      v.push_back({w, "Editchart1", -1, M(47)});
      v.push_back({w, "Undozoom1", -1, M(48)});
      v.push_back({w, "Blue1", -1, M(49)});
      v.push_back({w, "copy", -1, fluid ? M(42) : M(42, " (EMF)")});
      if (!fluid)
        v.push_back({w, QString(w) == "MinMaxTempForm" ? "Copytoclipboard1" : "CopytoclipboardBMP1",
                     -1, M(42, " (BMP)")});
    }

    const struct {
      const char* name;
      int n;
    } optItems[] = {{"File1", 1},
                    {"Exit1", 7},
                    {"PrintSetup1", 30},
                    {"Print1", 29},
                    {"SaveAsxls", 56},
                    {"SaveAsxlsView", 57},
                    {"Exporttotextfile1", 58},
                    {"Exportonly20firstrows1", 67}};
    for (const auto& o : optItems) v.push_back({"OptForm", o.name, -1, M(o.n)});
    v.push_back({"SolveForm", "Year", -1, M(38)});

    // Window captions, after the menu items.
    v.push_back({"Memoform", "", -1, [](const TTextTables& t) {
                   return Q(t.LangMenu[6]) + " (" + Q(t.LangMenu[40]) + ")";
                 }});
    v.push_back({"AboutBoxRegForm", "", -1, M(27)});
    const struct {
      const char* window;
      int n;
    } captions[] = {{"GroundPropForm", 9},  {"BoreHEForm", 10},     {"BTRForm", 11},
                    {"HCFForm", 12},        {"BaseLoadForm", 13},   {"PeakForm", 14},
                    {"SimPeriodForm", 15},  {"FluidTconsForm", 20}, {"FluidTempGraphForm", 23},
                    {"MinMaxTempForm", 23}, {"CostForm", 61},       {"UpdateForm", 64}};
    for (const auto& c : captions) v.push_back({c.window, "", -1, M(c.n)});
    v.push_back({"LangForm", "", -1, LanguageItemCaption});

    // Buttons.
    for (const char* w : {"FluidTconsForm", "GroundPropForm", "BTRForm", "HCFForm", "BaseLoadForm",
                          "PeakForm", "SimPeriodForm", "LangForm", "AboutBoxRegForm"})
      v.push_back({w, "BitBtn1", -1, M(50, "", "&")});
    v.push_back({"BoreHEForm", "BitBtn5", -1, M(50, "", "&")});
    v.push_back({"BoreHEForm", "Copybtn", -1, M(42)});
    v.push_back({"GraphConForm", "Copybtn", -1, M(42)});
    v.push_back({"LangForm", "Button1", -1, M(51)});
    v.push_back({"UpdateForm", "BtnCheck", -1, M(65)});
    v.push_back({"BaseLoadForm", "Button1", -1, M(53)});
    v.push_back({"BaseLoadForm", "BitBtn2", -1, M(60, "", "&")});
    v.push_back({"PeakForm", "BitBtn2", -1, M(60, "", "&")});

    // Base-load labels.
    v.push_back({"BaseLoadForm", "RadioGroup1", -1, [](const TTextTables& t) {
                   return Q(t.LangMenu[13]) + " " + Q(t.LangIn[107]) + ": ";
                 }});
    v.push_back({"BaseLoadForm", "Label26", -1, M(16)});
    return v;
  }();
  return e;
}

const std::vector<Entry>& InputEntries() {
  static const std::vector<Entry> e = [] {
    std::vector<Entry> v;
    auto add = [&v](const char* w, const char* c, TextFn f, int item = -1) {
      v.push_back({w, c, item, std::move(f)});
    };
    add("GroundPropForm", "Label1", I(1));
    add("GroundPropForm", "Label2", I(2));
    add("GroundPropForm", "Label3", I(3));
    add("GroundPropForm", "Label4", I(4));

    add("BoreHEForm", "GroupBox3", I(5));
    add("BoreHEForm", "Label18", I(6));
    add("BoreHEForm", "Label7", I(7));
    add("BoreHEForm", "Label8", I(8));
    add("BoreHEForm", "Label9", I(9));
    add("BoreHEForm", "Label11", I(10));
    add("BoreHEForm", "RGFlow", I(11, " Q: "));
    add("BoreHEForm", "RGFlow", I(109), 0);
    add("BoreHEForm", "RGFlow", I(110), 1);
    add("BoreHEForm", "Label12", I(111));
    add("BoreHEForm", "reslabel", [](const TTextTables& t) { return Q(t.LangOut[31]).trimmed(); });
    add("BoreHEForm", "IPBox", I(14, " "));
    for (const char* l : {"Label4", "Label1", "Label13"}) add("BoreHEForm", l, I(15));
    for (const char* l : {"Label14", "Label2", "Label5"}) add("BoreHEForm", l, I(16));
    for (const char* l : {"Label3", "Label15", "Label6"}) add("BoreHEForm", l, I(17));
    add("BoreHEForm", "Label16", I(18));
    add("BoreHEForm", "Label34", I(18));
    add("BoreHEForm", "Label17", I(19));
    add("BoreHEForm", "OPBox", I(67, " "));
    add("BoreHEForm", "Upipebox", I(68, " "));
    for (int k = 0; k < 4; ++k) add("BoreHEForm", "ComboBox1", I(63 + k), k);

    add("BTRForm", "RG", I(20), 0);
    add("BTRForm", "RG", I(21), 1);
    add("BTRForm", "account", I(22));
    add("BTRForm", "GroupBox2", I(25));
    add("BTRForm", "Label4", I(26));
    add("BTRForm", "Label1", I(27));
    add("BTRForm", "Label2", I(28));

    add("HCFForm", "Label1", I(29));
    add("HCFForm", "Label2", I(30));
    add("HCFForm", "Label3", I(31));
    add("HCFForm", "Label4", I(32));
    add("HCFForm", "Label9", I(33));

    add("BaseLoadForm", "RadioGroup1", I(34), 0);
    add("BaseLoadForm", "RadioGroup1", I(35), 1);
    add("BaseLoadForm", "Label1", I(36));
    add("BaseLoadForm", "Label2", I(37));
    add("BaseLoadForm", "Label3", I(38));
    add("BaseLoadForm", "Label5", I(39));
    add("BaseLoadForm", "Label66", I(39));
    add("BaseLoadForm", "Label6", I(40));
    add("BaseLoadForm", "Label65", I(40));
    static const char* const months[] = {"Label7",  "Label8",  "Label9",  "Label10",
                                         "Label11", "Label12", "Label13", "Label14",
                                         "Label15", "Label16", "Label17", "Label18"};
    for (int m = 0; m < 12; ++m) add("BaseLoadForm", months[m], I(41 + m));
    add("BaseLoadForm", "Label27", I(38));
    add("BaseLoadForm", "Label28", I(70));
    add("BaseLoadForm", "Label23", I(36));
    add("BaseLoadForm", "Label33", I(37));
    add("BaseLoadForm", "GroupBox1", I(73, ": "));
    add("BaseLoadForm", "Label67", I(74));
    add("BaseLoadForm", "RadioGroup1",
        [](const TTextTables& t) { return Q(t.LangMenu[13]) + " " + Q(t.LangIn[107]) + ": "; });
    add("BaseLoadForm", "Label19", I(108, ":"));
    add("BaseLoadForm", "CBDirectHeat", I(123));
    add("BaseLoadForm", "CBDirectCool", I(123));

    // The monthly tables of the load dialogs: month rows and column headings.
    for (int m = 0; m < 12; ++m) {
      add("BaseLoadForm", "Array1", I(41 + m), m);
      add("PeakForm", "Array1", I(41 + m), m);
    }
    add("BaseLoadForm", "Array1", I(36), kColumnHeading);
    add("BaseLoadForm", "Array2", I(37), kColumnHeading);
    add("BaseLoadForm", "Array3", I(38), kColumnHeading);
    add("PeakForm", "Array1", I(55), kColumnHeading);
    add("PeakForm", "Array2", I(56), kColumnHeading);
    add("PeakForm", "Array3", I(55), kColumnHeading);
    add("PeakForm", "Array4", I(56), kColumnHeading);

    add("Testfm", "RGConvert", I(124, " "));
    add("Testfm", "RGConvert", M(34), 0);

    for (int m = 0; m < 12; ++m) add("PeakForm", months[m], I(41 + m));
    add("PeakForm", "Label1", I(53));
    add("PeakForm", "Label2", I(54));
    add("PeakForm", "Label3", I(55));
    add("PeakForm", "Label5", I(56));
    add("PeakForm", "Label6", I(55));
    add("PeakForm", "Label23", I(56));
    add("PeakForm", "Label21", [](const TTextTables&) { return QStringLiteral("[h]"); });
    add("PeakForm", "Label22", [](const TTextTables&) { return QStringLiteral("[h]"); });

    add("SimPeriodForm", "Label1", I(57));
    add("SimPeriodForm", "Label2", I(58));
    add("SimPeriodForm", "Label3", I(59));
    add("FluidTconsForm", "Label1", I(60));
    add("FluidTconsForm", "Label2", I(61));
    add("FluidTconsForm", "Includepeakloads", I(62));
    add("ErrForm", "", I(69));

    add("OptForm", "Label12", I(7));
    add("OptForm", "Label1", I(75));
    add("OptForm", "Label9", I(76));
    add("OptForm", "Label7", I(77));
    add("OptForm", "Label10", I(78));
    add("OptForm", "BitBtn1", I(79));
    add("OptForm", "Label11", I(81));
    add("OptForm", "CBDetail", I(82));
    add("OptForm", "Label3", I(83));
    add("OptForm", "RoundOff", I(84));
    add("OptForm", "ListSolutionsWithWarnings", I(85));
    add("OptForm", "", I(86));
    add("OptForm", "RGSort", I(120));
    add("OptForm", "RGSort", I(121), 0);
    add("OptForm", "RGSort", I(122), 1);
    add("OptForm", "Label5", I(87));
    add("OptForm", "Label6", I(7));
    add("GraphConForm", "", I(7));

    add("CostForm", "Label9", I(112));
    add("CostForm", "Label1", I(113));
    add("CostForm", "Label7", I(114));
    add("CostForm", "Label2", I(115));
    add("CostForm", "Label3", I(115));
    for (const char* l : {"Label6", "Label4", "Label17"}) add("CostForm", l, I(116));
    add("CostForm", "Label8", I(117));
    add("CostForm", "Label5", I(118));
    add("CostForm", "Label16", I(119));
    return v;
  }();
  return e;
}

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

void SetText(QObject* o, int item, const QString& text) {
  if (item >= 0) {
    if (auto* table = qobject_cast<QTableWidget*>(o)) {
      const bool heading = item == kColumnHeading;
      const int k = heading ? 0 : item;
      if (k >= (heading ? table->columnCount() : table->rowCount())) return;
      QTableWidgetItem* h = heading ? table->horizontalHeaderItem(k) : table->verticalHeaderItem(k);
      if (!h) {
        h = new QTableWidgetItem;
        heading ? table->setHorizontalHeaderItem(k, h) : table->setVerticalHeaderItem(k, h);
      }
      h->setText(text);
      return;
    }
    if (auto* cb = qobject_cast<QComboBox*>(o)) {
      if (item < cb->count()) cb->setItemText(item, text);
      return;
    }
    QList<QAbstractButton*> buttons = o->findChildren<QAbstractButton*>();
    if (item < buttons.size()) buttons[item]->setText(text);
    return;
  }
  if (auto* a = qobject_cast<QAction*>(o)) {
    a->setText(text);
  } else if (auto* m = qobject_cast<QMenu*>(o)) {
    m->setTitle(text);
  } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
    g->setTitle(text);
  } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
    b->setText(text);
  } else if (auto* l = qobject_cast<QLabel*>(o)) {
    l->setText(text);
  } else if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) {
    w->setWindowTitle(text);
  }
}

QString Caption(QObject* o) {
  if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
  return {};
}

QString Plain(QString s) { return s.remove(QLatin1Char('&')).trimmed(); }

/// A component that has no object name but shows the English text of its entry: it is
/// given the entry's name, so that it is found by name from now on (in any language).
QObject* Adopt(QObject* parent, const QString& name, const QString& english) {
  for (QObject* c : parent->children()) {
    if (auto* w = qobject_cast<QWidget*>(c); w && w->isWindow()) continue;
    if (c->objectName().isEmpty() && !english.isEmpty() && Plain(Caption(c)) == english) {
      c->setObjectName(name);
      return c;
    }
    if (QObject* f = Adopt(c, name, english)) return f;
  }
  return nullptr;
}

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
    QWidget* w = FindWindow(QString::fromLatin1(e.window));
    QObject* target = w;
    if (w && *e.component) target = FindComponent(w, QString::fromLatin1(e.component));
    if (w && !target && e.item < 0) {
      const QString name = QString::fromLatin1(e.component).section('|', 0, 0);
      target = Adopt(w, name, Plain(e.text(English())));
    }
    if (!target) {
      missing << QString("%1.%2").arg(e.window, e.component);
      continue;
    }
    if (!*e.component && e.item < 0)
      w->setWindowTitle(e.text(t));
    else
      SetText(target, e.item, e.text(t));
  }
  return missing;
}

}  // namespace

QString LanguageItemCaption(const TTextTables& t) {
  QString c = Q(t.LangMenu[26]);
  if (c != QLatin1String("Language")) c += QStringLiteral("/Language");
  return c;
}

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

QStringList SetDefaultLangIn(const TTextTables& t) { return Apply(InputEntries(), t); }

}  // namespace jyx
