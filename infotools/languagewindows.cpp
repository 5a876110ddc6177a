/// @file languagewindows.cpp
/// @brief The language window, the language choice and their hooks.

#include "infotools/languagewindows.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <algorithm>

#include "charts/chartwindow.h"
#include "engine/atomicfile.h"
#include "engine/texttables.h"
#include "forms/infotoolsforms.h"
#include "infotools/langeditor.h"
#include "infotools/relabel.h"
#include "platform/dialoglanguage.h"
#include "platform/filedialogs.h"
#include "platform/shellopen.h"

namespace jyx {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Indexed by kind (0 output, 1 menu, 2 input); used in the file filters and in the default name of
// a new file.
const char* kPatterns[] = {"Lang_out", "Lang_menu", "Lang_in"};
const char* kLanguagePage = "https://jyx.halvek.example/languages";

// There is no range check; every caller here passes 0 to 2.
LangKind Kind(int k) { return static_cast<LangKind>(k); }

/// Runs a function whenever the dialog is shown.
class ShowFilter : public QObject {
 public:
  // Parented to the LanguageWindows object, which therefore owns and deletes it.
  ShowFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) f_();
    // Returning false lets the show event carry on to the dialog.
    return false;
  }

 private:
  std::function<void()> f_;
};

}  // namespace

LanguageWindows::LanguageWindows(LanguageContext context, MessageUi& boxes, DialogLanguage& dialogs,
                                 const Services& services, ChartContext& charts, QWidget* parent)
    : QObject(parent),
      context_(context),
      boxes_(boxes),
      dialogs_(dialogs),
      services_(services),
      charts_(charts),
      langForm_(std::make_unique<QDialog>(parent)),
      langInit_(std::make_unique<QDialog>(parent)),
      langUi_(std::make_unique<Ui::LangForm>()),
      initUi_(std::make_unique<Ui::LangInitForm>()) {
  langUi_->setupUi(langForm_.get());
  initUi_->setupUi(langInit_.get());
  // After a save, the editor reloads the kind's table through LoadLanguageKind with fresh hooks,
  // so the new texts reach the windows at once.
  editor_ = std::make_unique<LangEditor>(
      LangEditorContext{context_.form, context_.text}, boxes_, services_.files,
      [this](LangKind k) { LoadLanguageKind(context_, k, hooks()); }, parent);

  // FormCreate: the setting enabled, the chart list filled and English selected.
  Ui::LangForm& u = *langUi_;
  u.LangGroup->setEnabled(true);
  u.LangLab->setText(QStringLiteral("      ( )"));
  for (const std::string& n : context_.form.ChartLanguages) u.OvcSearchList1->addItem(Q(n));
  // Seven rows on show. Squeezed to a few rows by the layout, the scroll bar's track was
  // hardly longer than the least length of its handle: the little rest of the track read
  // as the handle, at the wrong end of the list.
  if (u.OvcSearchList1->count() > 0)
    u.OvcSearchList1->setFixedHeight(std::min(u.OvcSearchList1->count(), 7) *
                                         u.OvcSearchList1->sizeHintForRow(0) +
                                     2 * u.OvcSearchList1->frameWidth());
  // The last entry named "English" wins; with no such entry ChartLangIndex keeps its value.
  for (int i = 0; i < int(context_.form.ChartLanguages.size()); ++i)
    if (context_.form.ChartLanguages[static_cast<std::size_t>(i)] == "English")
      context_.form.ChartLangIndex = i;
  u.OvcURL1->setText(
      QStringLiteral("<a href=\"%1\">Language files on the web</a>").arg(kLanguagePage));
  // The handlers are connected below, so this first sync triggers none of them.
  syncFromState();

  // toggled fires for both the button being unchecked and the one being checked; only the newly
  // checked one acts. syncing_ stops changes made by syncFromState from calling SetLangGroup
  // again.
  connect(u.LangGroupItem0, &QRadioButton::toggled, this, [this](bool on) {
    if (on && !syncing_) SetLangGroup(context_, 0, hooks());
  });
  connect(u.LangGroupItem1, &QRadioButton::toggled, this, [this](bool on) {
    if (on && !syncing_) SetLangGroup(context_, 1, hooks());
  });
  for (int k = 0; k < 3; ++k) {
    connect(u.Change[k], &QPushButton::clicked, this, [this, k] { ChangeClick(k); });
    connect(u.Edit[k], &QPushButton::clicked, this, [this, k] { EditClick(k); });
    connect(u.Create[k], &QPushButton::clicked, this, [this, k] { CreateClick(k); });
    connect(u.Clear[k], &QPushButton::clicked, this, [this, k] { ClearClick(k); });
  }
  // Only the index is stored here; the chart language changes when SetLangbtn is pressed.
  connect(u.OvcSearchList1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!syncing_) context_.form.ChartLangIndex = row;
  });
  connect(u.SetLangbtn, &QPushButton::clicked, this, [this] { applyChartLanguage(true); });
  connect(u.Button1, &QPushButton::clicked, this, [this] { HelpClick(); });
  connect(u.BitBtn1, &QPushButton::clicked, langForm_.get(), &QDialog::close);
  connect(u.OvcURL1, &QLabel::linkActivated, this,
          [this](const QString& url) { services_.opener.open(url.toStdString()); });
  // Each time the window is shown, its controls are refreshed from the state, which may have
  // changed while it was hidden.
  langForm_->installEventFilter(new ShowFilter(this, [this] { FormShow(); }));

  connect(initUi_->ListBox1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { ListBox1Click(it->text()); });
  // Closes the choice and opens the full language window in its place.
  connect(initUi_->Button1, &QPushButton::clicked, this, [this] {
    langInit_->close();
    showLanguageWindow();
  });
  connect(initUi_->BitBtn1, &QPushButton::clicked, this, [this] {
    langInit_->close();
    // The window it was opened over takes the keys again, also where no window manager
    // hands them back (the first start leaves no other window active).
    if (QWidget* owner = langInit_->parentWidget(); owner && owner->isVisible())
      owner->activateWindow();
  });
  langInit_->installEventFilter(new ShowFilter(this, [this] { InitFormShow(); }));
}

LanguageWindows::~LanguageWindows() = default;

// Each call builds a new set of hooks capturing this. Menu and input texts are applied and then
// afterRelabel runs; for output texts only afterRelabel runs.
LanguageHooks LanguageWindows::hooks() {
  LanguageHooks h;
  h.applyMenuTexts = [this] {
    SetDefaultLangMenu(context_.text);
    if (afterRelabel) afterRelabel();
  };
  h.applyInputTexts = [this] {
    SetDefaultLangIn(context_.text);
    if (afterRelabel) afterRelabel();
  };
  h.applyOutputTexts = [this] {
    if (afterRelabel) afterRelabel();
  };
  h.applyChartLanguage = [this](bool selected) { applyChartLanguage(selected); };
  h.reopenResultWindows = [this] { reopenResultWindows(); };
  // The owner's windows are raised first, so the visible language windows end up on top of them.
  h.setTopWindows = [this] {
    if (setTopWindows) setTopWindows();
    raiseVisible();
  };
  h.updateLanguageButtons = [this] {
    syncFromState();
    UpdateLanguageButtons();
  };
  return h;
}

void LanguageWindows::syncFromState() {
  // syncing_ stays set while the controls are changed so that their handlers ignore these changes.
  syncing_ = true;
  const TLangFormState& L = context_.form;
  (L.LangGroup == 1 ? langUi_->LangGroupItem1 : langUi_->LangGroupItem0)->setChecked(true);
  langUi_->OvcSearchList1->setCurrentRow(L.ChartLangIndex);
  for (int k = 0; k < 3; ++k) fileLabel(k);
  syncing_ = false;
}

void LanguageWindows::fileLabel(int kind) {
  langUi_->FileLabels[kind]->setText("File: " +
                                     Q(UpperFileName(LangPath(context_.form, Kind(kind)))));
}

void LanguageWindows::UpdateLanguageButtons() {
  // Only language setting 1 enables the file buttons, their labels and the chart language
  // controls.
  const bool on = context_.form.LangGroup == 1;
  Ui::LangForm& u = *langUi_;
  for (int k = 0; k < 3; ++k) {
    for (QWidget* w : {static_cast<QWidget*>(u.Change[k]), static_cast<QWidget*>(u.Edit[k]),
                       static_cast<QWidget*>(u.Create[k]), static_cast<QWidget*>(u.Clear[k]),
                       static_cast<QWidget*>(u.FileLabels[k])})
      w->setEnabled(on);
  }
  u.OvcSearchList1->setEnabled(on);
  u.SetLangbtn->setEnabled(on);
  u.LangLab->setEnabled(on);
}

void LanguageWindows::FormShow() {
  syncFromState();
  UpdateLanguageButtons();
}

void LanguageWindows::showLanguageWindow() {
  langForm_->show();
  langForm_->raise();
  langForm_->activateWindow();
}

void LanguageWindows::showLanguageChoice() {
  langInit_->show();
  langInit_->raise();
  langInit_->activateWindow();
}

void LanguageWindows::raiseVisible() {
  for (QWidget* w : {static_cast<QWidget*>(langInit_.get()), static_cast<QWidget*>(langForm_.get()),
                     static_cast<QWidget*>(editor_.get())})
    if (w->isVisible()) w->raise();
}

// The path is stored before loading because LoadLanguageKind reads the kind's file from the state.
void LanguageWindows::loadFromDesktop(int kind, const std::string& path) {
  LangPath(context_.form, Kind(kind)) = path;
  LoadLanguageKind(context_, Kind(kind), hooks());
  syncFromState();
}

void LanguageWindows::applyChartLanguage(bool selected) {
  // The chart language is that of Qt's own dialogs (print preview, page setup, print,
  // colour and file dialogs, the buttons of message boxes), through Qt's translations;
  // the chart editor's own labels stay English, and the charts' month names come from
  // the output texts.
  TLangFormState& L = context_.form;
  // MySetLang reports whether a language was applied; only then is Qt's translation for its entry
  // tried, with its outcome added to the label as an extra line. In both branches the charts then
  // take ChartPackLang.
  if (selected) {
    const ChartLanguageChoice c = MySetLang(L);
    QString label = Q(c.label);
    if (c.applied) {
      const DialogLanguage::Result r = dialogs_.apply(c.entry);
      if (r.outcome == DialogLanguage::Outcome::NoTranslation)
        label += QStringLiteral("\nno translation installed");
      else if (r.outcome == DialogLanguage::Outcome::Partial)
        label += QStringLiteral("\npartial translation");
      else if (r.outcome == DialogLanguage::Outcome::Unreadable)
        label += QStringLiteral("\ntranslation unreadable");
      if (!r.message.empty()) boxes_.messageBox(MsgKind::Warning, MsgButtons::Ok, r.message);
    }
    langUi_->LangLab->setText(label);
  } else {
    MySetLangDef(L);
    dialogs_.useEnglish();
  }
  charts_.setLanguage(Q(L.ChartPackLang));
}

// Each of these windows that is found and visible is closed and shown again; hidden or absent
// windows are left alone.
void LanguageWindows::reopenResultWindows() {
  for (const char* name : {"MinMaxTempForm", "FluidTempGraphForm", "LoadGraphForm", "PeakGraphForm",
                           "OptForm", "OutPutForm"}) {
    QWidget* w = FindWindow(QString::fromLatin1(name));
    if (!w || !w->isVisible()) continue;
    w->close();
    w->show();
  }
}

void LanguageWindows::ChangeClick(int kind) {
  // The first filter offers only this kind's files, e.g. Lang_menu*.txt for kind 1, in both cases;
  // a cancelled dialog changes nothing.
  const std::string path = services_.files.openFile(
      langForm_.get(), {"Open language file",
                        std::string("Language file (") + kPatterns[kind] + "*.txt " +
                            kPatterns[kind] + "*.TXT);;Language file (*.TXT *.txt);;*.* (*)",
                        "", context_.text.LangDir});
  if (path.empty()) return;
  LangPath(context_.form, Kind(kind)) = path;
  fileLabel(kind);
  LoadLanguageKind(context_, Kind(kind), hooks());
}

void LanguageWindows::EditClick(int kind) {
  // A missing file first asks for another; if there is still none, nothing opens.
  if (!LanguageFileExists(LangPath(context_.form, Kind(kind)))) ChangeClick(kind);
  const std::string path = ExistingLanguageFile(LangPath(context_.form, Kind(kind)));
  if (path.empty()) return;
  LangPath(context_.form, Kind(kind)) = path;
  // MyShow saves the file already open in the editor before switching, and the table is then
  // loaded from the file now shown.
  editor_->MyShow(kind);
  LoadLanguageKind(context_, Kind(kind), hooks());
}

void LanguageWindows::CreateClick(int kind) {
  const std::string path = services_.files.saveFile(
      langForm_.get(), {"Create new text-file", "Language file (*.TXT *.txt);;*.* (*)", "txt",
                        context_.text.LangDir + kPatterns[kind] + "_***.txt"});
  if (path.empty()) return;
  // An existing file is never replaced here; the user is told and nothing changes.
  if (QFileInfo::exists(Q(path))) {
    boxes_.messageBox(MsgKind::Information, MsgButtons::Ok, path + " already exists!");
    return;
  }
  // An empty file is written first so that the editor and LoadLanguageKind have a file to open.
  const std::string err = WriteFileAtomic(path, {});
  if (!err.empty()) {
    boxes_.messageBox(MsgKind::Warning, MsgButtons::Ok, "Could not create " + path + ": " + err);
    return;
  }
  LangPath(context_.form, Kind(kind)) = path;
  fileLabel(kind);
  editor_->MyShow(kind);
  LoadLanguageKind(context_, Kind(kind), hooks());
}

void LanguageWindows::ClearClick(int kind) {
  // With the path cleared, the built-in defaults are loaded, and only the hook of this one kind
  // runs.
  LangPath(context_.form, Kind(kind)).clear();
  fileLabel(kind);
  LoadDefaultLang(context_.text, Kind(kind));
  const LanguageHooks h = hooks();
  if (Kind(kind) == LangKind::Out && h.applyOutputTexts) h.applyOutputTexts();
  if (Kind(kind) == LangKind::Menu && h.applyMenuTexts) h.applyMenuTexts();
  if (Kind(kind) == LangKind::In && h.applyInputTexts) h.applyInputTexts();
}

void LanguageWindows::HelpClick() {
  boxes_.messageBox(
      MsgKind::Information, MsgButtons::Ok,
      "New language files can easily be created and edited.\r"
      "There are three files for the menu text, the input dialogue text, and the output text:\r"
      "\r"
      "Menu text: Lang_menu_***.txt\r"
      "Input text: Lang_in_***.txt\r"
      "Output text: Lang_out_***.txt\r"
      "\r"
      "E.g. the Swedish files can be named\r"
      "\"Lang_menu_swe.txt\"\r"
      "\"Lang_in_swe.txt\"\r"
      "\"Lang_out_swe.txt\"\r"
      "\r"
      "New language files are welcome: send them by e-mail to the maker, so that other users "
      "can have them too.");
}

void LanguageWindows::InitFormShow() {
  // The missing-file message names lang.txt in lower case, while the search itself ignores case.
  const std::string path = context_.text.LangDir + "lang.txt";
  const std::string found = FindFileNoCase(context_.text.LangDir, "lang.txt");
  std::vector<std::string> names;
  FileError fault;
  // A missing file gives an information box, any other read fault a warning with its message;
  // either way the list keeps its previous entries.
  if (found.empty() || !ReadLanguageList(found, names, &fault)) {
    if (!found.empty() && fault.kind != FileErrorKind::Missing)
      boxes_.messageBox(MsgKind::Warning, MsgButtons::Ok, fault.message());
    else
      boxes_.messageBox(MsgKind::Information, MsgButtons::Ok, "Could not find " + path);
    return;
  }
  initUi_->ListBox1->clear();
  for (const std::string& n : names) initUi_->ListBox1->addItem(Q(n));
}

void LanguageWindows::ListBox1Click(const QString& line) {
  // The clicked line is passed as it appears in lang.txt; TrySetLang decides whether it names a
  // usable language.
  TrySetLang(context_, line.toStdString(), hooks());
}

}  // namespace jyx
