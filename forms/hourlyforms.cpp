/*
 * Builds the hourly load-profile window, the help windows for the three load file types and for
 * date formats, and two groups of checkable items added to a chart's Options menu. Every widget
 * gets an object name through the anonymous-namespace helpers. Widgets are created in one order
 * and placed in the layouts in another, so the layout calls alone fix what the user sees.
 * HourlyHelpForm takes its text from HourlyHelpText with the same kind number.
 */
#include "forms/hourlyforms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

namespace jyx::Ui {

namespace {

// Returns the same pointer with its static type kept, so creating, naming and assigning a widget
// fit in one expression.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QCheckBox* Check(QWidget* p, const char* name, const QString& text) {
  return Named(new QCheckBox(text, p), name);
}

QPushButton* Button(QWidget* p, const char* name, const QString& text) {
  auto* b = Named(new QPushButton(text, p), name);
  // With autoDefault off, a focused button inside a dialog is not pressed by Enter.
  b->setAutoDefault(false);
  return b;
}

QPushButton* Small(QWidget* p, const char* name, const QString& text) {
  auto* b = Button(p, name, text);
  // The width of "MM" plus 12 pixels of padding; for example, 10-pixel letters give 32 pixels,
  // which is room for the one-digit captions "1", "2" and "3".
  b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 12);
  return b;
}

}  // namespace

void HourlyForm::setupUi(QWidget* window) {
  window->setObjectName(QStringLiteral("HourlyForm"));
  window->setWindowTitle(QStringLiteral("Hourly calculation (load profile)"));
  auto* v = new QVBoxLayout(window);

  CB_SolveHours = Check(window, "CB_SolveHours", QStringLiteral("Solve for hours"));
  CB_readqifile =
      Check(window, "CB_readqifile",
            QStringLiteral("Read file(s) with hourly values (exchanging any value given "
                           "by monthly base and peak loads)"));
  CB_UseAnnualVariation =
      Check(window, "CB_UseAnnualVariation",
            QStringLiteral("Use same annual variation (values for the first year will be used for "
                           "all years)"));
  CB_UseInitialBase = Check(window, "CB_UseInitialBase",
                            QStringLiteral("Make hourly loads from monthly base loads"));
  CB_UseInitialPeak = Check(window, "CB_UseInitialPeak",
                            QStringLiteral("Make hourly loads from monthly peak loads"));
  // Placed in this order, not creation order: the base and peak options appear between Solve for
  // hours and the file options.
  for (QCheckBox* c :
       {CB_SolveHours, CB_UseInitialBase, CB_UseInitialPeak, CB_readqifile, CB_UseAnnualVariation})
    v->addWidget(c);

  // Folder
  auto* dirRow = new QHBoxLayout;
  dirRow->addWidget(new QLabel(QStringLiteral("Directory path:"), window));
  EditDir = Named(new QLineEdit(window), "EditDir");
  dirRow->addWidget(EditDir, 1);
  Button4 = Named(new QToolButton(window), "Button4");
  Button4->setText(QStringLiteral("..."));
  Button4->setToolTip(QStringLiteral("Pick folder"));
  dirRow->addWidget(Button4);
  v->addLayout(dirRow);
  LabelDir = Named(new QLabel(window), "LabelDir");
  // Selectable so that the path shown can be copied; the label starts empty.
  LabelDir->setTextInteractionFlags(Qt::TextSelectableByMouse);
  v->addWidget(LabelDir);

  // File options
  GB1 = Named(new QGroupBox(QStringLiteral("File load options:"), window), "GB1");
  auto* g = new QGridLayout(GB1);
  // Parented to GB1, so it is deleted with the box. The ids 0, 1 and 2 match options A, B and C,
  // so the chosen option can be read as one number.
  RBGroup = new QButtonGroup(GB1);
  RB0 =
      Named(new QRadioButton(QStringLiteral("A. Read file with net heat injection:"), GB1), "RB0");
  RB1 = Named(new QRadioButton(QStringLiteral("B. Read files with loads:"), GB1), "RB1");
  RB2 =
      Named(new QRadioButton(QStringLiteral("C. Read file with loads in xls-style:"), GB1), "RB2");
  RBGroup->addButton(RB0, 0);
  RBGroup->addButton(RB1, 1);
  RBGroup->addButton(RB2, 2);
  // Parallel name tables indexed by file row: index 0 is option A, 1 to 3 are the heat, cool and
  // DHW rows of option B, and 4 is option C. The names are not sequential; the fifth open button,
  // for example, is "Button1".
  static const char* const kEdit[5] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
  static const char* const kLabel[5] = {"LabelFile1", "LabelFile2", "LabelFile3", "LabelFile4",
                                        "LabelFile5"};
  static const char* const kPick[5] = {"Button16", "Button17", "Button18", "Button19", "Button20"};
  static const char* const kOpen[5] = {"Button5", "Button6", "Button7", "Button8", "Button1"};
  for (int i = 0; i < 5; ++i) {
    Edit[i] = Named(new QLineEdit(GB1), kEdit[i]);
    LabelFile[i] = Named(new QLabel(GB1), kLabel[i]);
    // Reserves the width of "File not found" plus two spaces, so a status of that length fits in
    // the label.
    LabelFile[i]->setMinimumWidth(
        LabelFile[i]->fontMetrics().horizontalAdvance(QStringLiteral("File not found  ")));
    PickFile[i] = Named(new QToolButton(GB1), kPick[i]);
    PickFile[i]->setText(QStringLiteral("..."));
    PickFile[i]->setToolTip(QStringLiteral("Pick file"));
    Open[i] = Button(GB1, kOpen[i], QStringLiteral("Open"));
  }
  CB_useheat = Check(GB1, "CB_useheat", QStringLiteral("Heat:"));
  CB_usecool = Check(GB1, "CB_usecool", QStringLiteral("Cool:"));
  CB_usedhw = Check(GB1, "CB_usedhw", QStringLiteral("DHW:"));
  // Index i of Type1 and Type2 is file row i for rows 0 to 3; row 4 (option C) gets only Button15,
  // for file type 3.
  static const char* const kT1[4] = {"Button2", "Button11", "Button9", "Button13"};
  static const char* const kT2[4] = {"Button3", "Button12", "Button10", "Button14"};
  for (int i = 0; i < 4; ++i) {
    Type1[i] = Small(GB1, kT1[i], QStringLiteral("1"));
    Type2[i] = Small(GB1, kT2[i], QStringLiteral("2"));
  }
  Button15 = Small(GB1, "Button15", QStringLiteral("3"));

  // Columns: option/use box, edit, pick, open, label, help buttons.
  g->addWidget(new QLabel(QStringLiteral("File types possible:\n(Click for help)"), GB1), 0, 5, 1,
               2);
  // Places one file row in columns 0 to 6; a null head leaves column 0 empty, as in rows A and C,
  // whose radio button sits on the row above. A null help button leaves its column empty.
  auto fileRow = [&](int row, QWidget* head, int i, QPushButton* h1, QPushButton* h2) {
    if (head != nullptr) g->addWidget(head, row, 0);
    g->addWidget(Edit[i], row, 1);
    g->addWidget(PickFile[i], row, 2);
    g->addWidget(Open[i], row, 3);
    g->addWidget(LabelFile[i], row, 4);
    if (h1 != nullptr) g->addWidget(h1, row, 5);
    if (h2 != nullptr) g->addWidget(h2, row, 6);
  };
  // The radio buttons span columns 0 to 4 only, so the help columns 5 and 6, headed on row 0, stay
  // clear.
  g->addWidget(RB0, 1, 0, 1, 5);
  fileRow(2, nullptr, 0, Type1[0], Type2[0]);
  g->addWidget(RB1, 3, 0, 1, 5);
  g->addWidget(
      new QLabel(QStringLiteral("You can enable/disable separate loads for options B and C:"), GB1),
      4, 0, 1, 5);
  fileRow(5, CB_useheat, 1, Type1[1], Type2[1]);
  fileRow(6, CB_usecool, 2, Type1[2], Type2[2]);
  fileRow(7, CB_usedhw, 3, Type1[3], Type2[3]);
  g->addWidget(RB2, 8, 0, 1, 5);
  fileRow(9, nullptr, 4, Button15, nullptr);
  // Only the path edits take extra width.
  g->setColumnStretch(1, 1);
  v->addWidget(GB1);

  auto* dateRow = new QHBoxLayout;
  LabelDateFormat = Named(new QLabel(window), "LabelDateFormat");
  dateRow->addWidget(LabelDateFormat, 1);
  Button21 = Button(window, "Button21", QStringLiteral("Help on date formats"));
  dateRow->addWidget(Button21);
  v->addLayout(dateRow);

  BtnChart = Button(window, "BtnChart", QStringLiteral("Show chart with resulted load profile"));
  v->addWidget(BtnChart);
  CBDebug = Check(window, "CBDebug",
                  QStringLiteral("Debug. Check this box if you get error in load file."));
  v->addWidget(CBDebug);
  // Keeps all controls at the top when the window is taller than needed.
  v->addStretch(1);
}

// kind indexes both tables directly, so it must be 0 to 3: 0 is the date-format help, and 1 to 3
// are load file types 1 to 3.
void HourlyHelpForm::setupUi(QWidget* window, int kind) {
  static const char* const kNames[4] = {"HelpDateForm", "HelpForm1", "HelpForm2", "HelpForm3"};
  static const char* const kTitles[4] = {"Help for date formats", "Load file type 1",
                                         "Load file type 2", "Load file type 3"};
  window->setObjectName(QString::fromLatin1(kNames[kind]));
  window->setWindowTitle(QString::fromLatin1(kTitles[kind]));
  auto* v = new QVBoxLayout(window);
  Memo1 = Named(new QPlainTextEdit(window), "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setFont(QFont(QStringLiteral("Monospace")));
  Memo1->setPlainText(HourlyHelpText(kind));
  v->addWidget(Memo1, 1);
  // Reset so callers can test for the button. Only types 1 and 3 get it, because only their files
  // contain calendar dates; type 2 uses hour counts.
  DateHelp = nullptr;
  if (kind == 1 || kind == 3) {
    DateHelp = Button(window, "DateHelp", QStringLiteral("Help on date formats"));
    v->addWidget(DateHelp, 0, Qt::AlignRight);
  }
  window->resize(640, 520);
}

// Chooses the text by kind; 0, and any value other than 1 to 3, falls through to the date-format
// help.
QString HourlyHelpText(int kind) {
  switch (kind) {
    case 1:
      // The hour in the example is traced from dates: 31 days of January, 28 of February and 20 of
      // March give 79 days, and 79 × 24 = 1896, so the next value is hour 1897.
      return QStringLiteral(
          "Load file type 1: one value per hour\n"
          "\n"
          "First row: the type, 1, and an optional factor that multiplies every value\n"
          "(for example 1000 when the values are in kW). A factor of -1 turns a heating\n"
          "file into a cooling file.\n"
          "An optional date row, DATE followed by a date and an hour, moves the next value\n"
          "to that hour; the first date of the file counts from 1 January of its year.\n"
          "Then one value per row, hour after hour, in W.\n"
          "\n"
          "Heating and domestic hot water loads are negative, cooling loads positive.\n"
          "\n"
          "Keywords (each on a row of its own):\n"
          "  dateformat ymd      order of year, month and day in the dates (ymd, dmy, mdy)\n"
          "  dateseparator -     the character between the numbers of a date\n"
          "  BTU                 the following values are in Btu/h (1 W = 3.41214 Btu/h)\n"
          "Comments: the rest of a row after %, and every row from a row beginning\n"
          "with { to a row beginning with }.\n"
          "\n"
          "Example, values in W:\n"
          "  1\n"
          "  -2500\n"
          "  -2400\n"
          "  ...\n"
          "\n"
          "Example, values in kW:\n"
          "  1 1000\n"
          "  -2.5\n"
          "  ...\n"
          "\n"
          "Example, kBtu/h:\n"
          "  1 1000\n"
          "  BTU\n"
          "  -8.5\n"
          "\n"
          "Example, a negative factor and date rows (2006-03-21 gives hour 1896):\n"
          "  1 -1\n"
          "  dateformat ymd\n"
          "  dateseparator -\n"
          "  DATE 2006-03-21 00:00\n"
          "  2500     % hour 1897\n"
          "  2400\n"
          "\n"
          "Example, a block comment:\n"
          "  {\n"
          "  Heating load of the office building, measured 2006\n"
          "  }\n");
    case 2:
      // The index in the last example follows from the letter units: 5y6m is 5 × 8760 + 6 × 730 =
      // 43800 + 4380 = 48180 hours.
      return QStringLiteral(
          "Load file type 2: time, value and an optional duration\n"
          "\n"
          "First row: the type, 2, and an optional factor.\n"
          "Then rows of: time  value  [duration]\n"
          "The value fills the hours from the time on, for the duration (one hour when\n"
          "no duration is given). Rows need not come in order; a later row replaces what\n"
          "an earlier one gave for the same hours.\n"
          "\n"
          "Times and durations are hours, or time strings of number-letter pairs in\n"
          "descending order: y = 8760 h, m = 730 h, d = 24 h, h = 1 h (the h may be left\n"
          "out). 2d1h is valid, 1h2d is not.\n"
          "\n"
          "Example, unordered hours:\n"
          "  2\n"
          "  100 -2000\n"
          "  10  -3000\n"
          "\n"
          "Example, monthly loads in kW with a peak replacing the last 10 hours of January:\n"
          "  2 1000\n"
          "  0     -5   1m\n"
          "  1m    -4   1m\n"
          "  720   -12  10\n"
          "\n"
          "Example, a cooling peak after the fifth year (index 48180):\n"
          "  2 1000\n"
          "  5y6m  20  12h\n");
    case 3:
      // The example shows both rules for missing values: the second row leaves q_dhw out, and the
      // third gives "x" for q_heat.
      return QStringLiteral(
          "Load file type 3: rows of date, time and loads (as copied from a spreadsheet)\n"
          "\n"
          "First row: the type, 3, and an optional factor.\n"
          "Then rows of: date [time] q_heat q_cool q_dhw\n"
          "The first row's year starts the file (1 January 00:00 is hour 1).\n"
          "Heating and hot water loads negative, cooling loads positive.\n"
          "Trailing values may be left out, and a value \"x\" is missing: the hour keeps\n"
          "the value made from the monthly base and peak loads.\n"
          "Decimal commas work where the system uses them.\n"
          "\n"
          "Example:\n"
          "  3 1000\n"
          "  dateformat ymd\n"
          "  dateseparator -\n"
          "  2006-01-01 00:00  -82,65  0  -5,2\n"
          "  2006-01-01 01:00  -80,10  0\n"
          "  2006-01-01 02:00  x       1,5\n");
    default:
      return QStringLiteral(
          "Date formats of the load files\n"
          "\n"
          "The default date format and separator come from the operating system's short\n"
          "date format. A file that gives its own format and separator, once before the\n"
          "first date, reads alike on every computer:\n"
          "  dateformat ymd        year-month-day\n"
          "  dateformat dmy        day-month-year\n"
          "  dateformat mdy        month-day-year\n"
          "  dateseparator -       the character between the numbers\n"
          "\n"
          "Type 1 examples:\n"
          "  dateformat ymd\n"
          "  dateseparator -\n"
          "  DATE 2006-03-21 10\n"
          "\n"
          "  dateformat dmy\n"
          "  dateseparator .\n"
          "  DATE 21.03.2006 10\n"
          "\n"
          "  dateformat mdy\n"
          "  dateseparator /\n"
          "  DATE 3/21/2006 10\n"
          "\n"
          "Type 3 examples:\n"
          "  2006-03-21 10:00  -82.65  0  0\n"
          "  21.03.2006 10:00  -82.65  0  0\n"
          "  3/21/2006 10:00   -82.65  0  0\n"
          "\n"
          "Hours run from 0 to 23; a year of two digits means 1950 to 2049.\n");
  }
}

// Appends two groups of checkable items to an existing Options menu, each group after a separator.
// Each QActionGroup is exclusive by default, so exactly one item per group stays checked; both
// groups are parented to owner and live as long as it does.
void HourlyLoadChartMenus::setupUi(QMenu* options, QObject* owner) {
  options->addSeparator();
  auto act = [&](const char* name, const QString& text) {
    QAction* a = options->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    return a;
  };
  Showsimulationyears1 = act("Showsimulationyears1", QStringLiteral("Show simulation years"));
  Showfirstyear1 = act("Showfirstyear1", QStringLiteral("Show first year"));
  Showfirst5years1 = act("Showfirst5years1", QStringLiteral("Show first 5 years"));
  auto* period = new QActionGroup(owner);
  for (QAction* a : {Showsimulationyears1, Showfirstyear1, Showfirst5years1}) period->addAction(a);
  // The period starts as all simulation years.
  Showsimulationyears1->setChecked(true);
  options->addSeparator();
  Useyears1 = act("Useyears1", QStringLiteral("Use years"));
  Usemonths1 = act("Usemonths1", QStringLiteral("Use months"));
  Usedays1 = act("Usedays1", QStringLiteral("Use days"));
  Usehours1 = act("Usehours1", QStringLiteral("Use hours"));
  auto* unit = new QActionGroup(owner);
  for (QAction* a : {Useyears1, Usemonths1, Usedays1, Usehours1}) unit->addAction(a);
  // The time unit starts as years.
  Useyears1->setChecked(true);
}

}  // namespace jyx::Ui
