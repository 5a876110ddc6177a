#include "app/theme.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/filereader.h"
#include "engine/textutil.h"
#include "platform/messageservice.h"

namespace jyx {

namespace {
std::string g_active = "Windows";

// The look the program started with, which "Windows" brings back.
QString g_startStyle;

/// The colours of a carried style, shown as a palette on Fusion.
struct StyleColours {
  const char* name;
  const char* window;
  const char* text;
  const char* base;
  const char* button;
  const char* highlight;
  const char* highlightedText;
};

constexpr StyleColours kStyles[] = {
    {"Aqua Light Slate", "#dfe6ee", "#1b2733", "#ffffff", "#cfd9e4", "#4a7bb7", "#ffffff"},
    {"Auric", "#2b2b2b", "#f0e6c8", "#1e1e1e", "#3a3a3a", "#d4a017", "#000000"},
    {"Golden Graphite", "#3c3c3c", "#eeeeee", "#2e2e2e", "#474747", "#c8a13a", "#000000"},
    {"Luna", "#ece9d8", "#000000", "#ffffff", "#ece9d8", "#316ac5", "#ffffff"},
    {"Metropolis UI Black", "#1f1f1f", "#ffffff", "#121212", "#2d2d2d", "#1ba1e2", "#ffffff"},
    {"Metropolis UI Blue", "#1e3a5f", "#ffffff", "#16304f", "#2a4a73", "#2e8bd6", "#ffffff"},
    {"Metropolis UI Dark", "#2d2d30", "#f1f1f1", "#1e1e1e", "#3e3e42", "#3399ff", "#ffffff"},
    {"Metropolis UI Green", "#1f3d2b", "#ffffff", "#17301f", "#2b5239", "#60a917", "#ffffff"},
    {"Ruby Graphite", "#3a3a3a", "#eeeeee", "#2b2b2b", "#474747", "#b3122e", "#ffffff"},
    {"Sapphire Kamri", "#d9e4f2", "#0b1a33", "#ffffff", "#c5d5ea", "#0f52ba", "#ffffff"},
    {"Smokey Quartz Kamri", "#d8d3cf", "#2b2320", "#f5f2ef", "#c9c2bc", "#7a6a5f", "#ffffff"},
    {"TabletDark", "#2b2b2b", "#ffffff", "#202020", "#3a3a3a", "#0078d7", "#ffffff"},
    {"Tablet Light", "#f3f3f3", "#000000", "#ffffff", "#e6e6e6", "#0078d7", "#ffffff"},
};

QColor mix(const QColor& a, const QColor& b) {
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

double channel(int c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

/// The colour c moved towards black or white (whichever the backgrounds call for) until
/// it is legible on each of them; c itself when it already is.
QColor legibleOn(const QColor& c, std::initializer_list<QColor> backgrounds) {
  auto legible = [&](const QColor& x) {
    return std::all_of(backgrounds.begin(), backgrounds.end(),
                       [&](const QColor& b) { return ContrastRatio(x, b) >= kLegibleContrast; });
  };
  double dark = 0;
  for (const QColor& b : backgrounds) dark += luminance(b) < 0.18 ? 1 : -1;
  const QColor target = dark > 0 ? QColor(Qt::white) : QColor(Qt::black);
  for (int step = 0; step <= 20; ++step) {
    const double f = step / 20.0;
    const QColor x(static_cast<int>(std::lround(c.red() + f * (target.red() - c.red()))),
                   static_cast<int>(std::lround(c.green() + f * (target.green() - c.green()))),
                   static_cast<int>(std::lround(c.blue() + f * (target.blue() - c.blue()))));
    if (legible(x)) return x;
  }
  return target;
}

/// Makes the palette's accents legible: selected text on its highlight, links on the
/// window and on the fields.
void makeLegible(QPalette& p) {
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    const QColor selected = p.color(group, QPalette::HighlightedText);
    p.setColor(group, QPalette::Highlight,
               legibleOn(p.color(group, QPalette::Highlight), {selected}));
    const QColor window = p.color(group, QPalette::Window), base = p.color(group, QPalette::Base);
    for (auto role : {QPalette::Link, QPalette::LinkVisited})
      p.setColor(group, role, legibleOn(p.color(group, role), {window, base}));
  }
}

QPalette paletteOf(const StyleColours& c) {
  const QColor window(c.window), text(c.text), base(c.base), button(c.button);
  const QColor highlight(c.highlight), highlightedText(c.highlightedText);
  QPalette p;
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, mix(base, window));
  p.setColor(QPalette::ToolTipBase, base);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, mix(text, base));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Highlight, highlight);
  p.setColor(QPalette::HighlightedText, highlightedText);
  p.setColor(QPalette::Link, highlight);
  p.setColor(QPalette::Light, button.lighter(150));
  p.setColor(QPalette::Midlight, button.lighter(125));
  p.setColor(QPalette::Mid, button.darker(130));
  p.setColor(QPalette::Dark, button.darker(170));
  p.setColor(QPalette::Shadow, Qt::black);
  const QColor disabled = mix(text, window);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, disabled);
  p.setColor(QPalette::Disabled, QPalette::Highlight, mix(highlight, window));
  makeLegible(p);
  return p;
}

/// Gives the palette to the whole program. A label's rich text takes the link colour of
/// the palette when its text is set, not when it is drawn: every label with a link is
/// given its text again, so that its links turn to the new theme's colour at once.
void SetProgramPalette(const QPalette& palette) {
  QApplication::setPalette(palette);
  for (QWidget* w : QApplication::allWidgets()) {
    auto* label = qobject_cast<QLabel*>(w);
    if (!label || label->textFormat() == Qt::PlainText) continue;
    const QString text = label->text();
    if (!text.contains(QLatin1String("<a"), Qt::CaseInsensitive)) continue;
    label->clear();
    label->setText(text);
  }
}

}  // namespace

const std::vector<std::string>& AvailableStyleNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const StyleColours& c : kStyles) n.emplace_back(c.name);
    n.emplace_back("Windows");
    std::sort(n.begin(), n.end());
    return n;
  }();
  return names;
}

bool StylePalette(const std::string& name, QPalette* palette) {
  for (const StyleColours& c : kStyles)
    if (name == c.name) {
      *palette = paletteOf(c);
      return true;
    }
  return false;
}

bool ApplyStyleByName(const std::string& name) {
  if (g_startStyle.isEmpty() && QApplication::style()) g_startStyle = QApplication::style()->name();
  QPalette palette;
  const bool carried = StylePalette(name, &palette);
  if (!carried && name != "Windows") return false;  // an unknown name applies nothing
  QStyle* style = QStyleFactory::create(carried ? QStringLiteral("Fusion") : g_startStyle);
  if (!style) style = QStyleFactory::create(QStringLiteral("Fusion"));
  if (!style) return false;
  QApplication::setStyle(style);
  if (!carried) {
    palette = style->standardPalette();
    makeLegible(palette);
  }
  SetProgramPalette(palette);
  g_active = name;
  return true;
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string ActiveStyleName() { return g_active; }

std::string ReadThemeFile(const std::string& path, FileError* fault) {
  std::string bytes;
  const FileError e = ReadFileBytes(path, kMaxThemeFileBytes, bytes);
  if (fault) *fault = e;
  if (e) return {};
  return Trim(bytes.substr(0, bytes.find('\n')));
}

void ApplySavedTheme(const std::string& folder, MessageUi& messages) {
  FileError fault;
  const std::string name = ReadThemeFile(folder + kThemeFileName, &fault);
  // A missing file is the first start; anything else in its place is said.
  if (fault && fault.kind != FileErrorKind::Missing)
    messages.messageBox(MsgKind::Warning, MsgButtons::Ok, fault.message());
  if (ApplyStyleByName(name)) return;
  // The look the program started with, its accents legible as in every theme.
  QPalette palette = QApplication::palette();
  makeLegible(palette);
  SetProgramPalette(palette);
}

}  // namespace jyx
