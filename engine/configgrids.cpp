/*
 * Lays out the borehole fields of the g-function database. A configuration number is mapped to a
 * layout family by fixed number ranges. A name of the form "count:N1xN2, description" is read into
 * a borehole count and grid dimensions, with the larger and smaller dimension kept apart.
 * ConfigPositions combines the family and the name info to emit coordinates leg by leg through
 * AddRun, so the output order follows the family's legs.
 */
#include "engine/configgrids.h"

#include <charconv>

#include "engine/textutil.h"

namespace jyx {

// The ranges are 0 single, 1–20 line, 21–65 L, 66–101 L2, 102–173 U, 174–232 open rectangle and
// 233–797 rectangle; the tests run in ascending order, so each only needs its upper bound.
ConfigFamily FamilyOfConfig(int recNum) {
  if (recNum < 0 || recNum >= kConfigCount) return ConfigFamily::None;
  if (recNum == 0) return ConfigFamily::Single;
  if (recNum <= 20) return ConfigFamily::Line;
  if (recNum <= 65) return ConfigFamily::L;
  if (recNum <= 101) return ConfigFamily::L2;
  if (recNum <= 173) return ConfigFamily::U;
  if (recNum <= 232) return ConfigFamily::OpenRectangle;
  return ConfigFamily::Rectangle;
}

namespace {

// Only the space character is dropped; a tab left inside a number makes ReadWholeInt fail.
std::string WithoutBlanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// A leading '+' is skipped by hand because from_chars accepts only '-'. The parse must consume the
// whole text, and an overflowing number fails. value is left untouched on any failure.
bool ReadWholeInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+') ++first;
  int v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last) return false;
  value = v;
  return true;
}

}  // namespace

std::optional<ConfigNameInfo> ReadConfigName(std::string_view name) {
  const std::string trimmed = Trim(name);
  std::string_view s = trimmed;
  std::string countText;
  // For "12:4x3, rectangle", countText is "12", then n1Text is "4" and n2Text is "3". A missing
  // ':', 'x' or ',' leaves its text empty, and the name is refused.
  if (auto colon = s.find(':'); colon != std::string_view::npos) {
    countText = WithoutBlanks(s.substr(0, colon));
    s.remove_prefix(colon + 1);
  }
  std::string n1Text, n2Text;
  if (auto x = s.find('x'); x != std::string_view::npos) {
    n1Text = WithoutBlanks(s.substr(0, x));
    s.remove_prefix(x + 1);
  }
  if (auto comma = s.find(','); comma != std::string_view::npos)
    n2Text = WithoutBlanks(s.substr(0, comma));

  ConfigNameInfo info;
  if (!ReadWholeInt(n1Text, info.N1) || !ReadWholeInt(n2Text, info.N2) ||
      !ReadWholeInt(countText, info.numbh))
    return std::nullopt;
  // On equal dimensions N2Greater is false, and MaxN and MinN both take N1.
  info.N2Greater = info.N1 < info.N2;
  info.MaxN = info.N2Greater ? info.N2 : info.N1;
  info.MinN = info.N2Greater ? info.N1 : info.N2;
  return info;
}

// The smaller of the two per-side spacings is returned. For example, maxLen 90 with maxN 10 gives
// 10, and minLen 40 with minN 5 gives 10, so the result is 10.
float LargestSpacing(float maxLen, float minLen, int maxN, int minN) {
  const float h = maxN > 1 ? maxLen / static_cast<float>(maxN - 1) : 0.0f;
  const float l = minN == 1 ? h : minLen / static_cast<float>(minN - 1);
  return h >= l ? l : h;
}

namespace {

// One row or leg of n boreholes from (x0, y0), each step adding (dx, dy).
void AddRun(std::vector<BoreholePos>& out, float x0, float y0, float dx, float dy, int n) {
  // A count of zero or less adds nothing, so a grid too small for a leg (for example minN 2 with
  // minN - 2) just omits it.
  float x = x0, y = y0;
  for (int k = 0; k < n; ++k) {
    out.push_back({x, y});
    x = x + dx;
    y = y + dy;
  }
}

}  // namespace

std::vector<BoreholePos> ConfigPositions(int recNum, float B, const ConfigNameInfo& info,
                                         int lineCount) {
  std::vector<BoreholePos> out;
  int maxN = info.MaxN, minN = info.MinN;
  switch (FamilyOfConfig(recNum)) {
    case ConfigFamily::None:
      break;
    case ConfigFamily::Single:
      out.push_back({0, 0});
      break;
    case ConfigFamily::Line:
      AddRun(out, 0, 0, B, 0, lineCount);
      break;
    case ConfigFamily::L:
      AddRun(out, 0, 0, B, 0, maxN);
      // The leg runs up the y axis from (0, B). For "7:4x4", four boreholes lie along x and three
      // at (0,B), (0,2B), (0,3B).
      AddRun(out, 0, B, 0, B, info.numbh - maxN);
      break;
    case ConfigFamily::L2:
      AddRun(out, 0, 0, B, 0, maxN);
      AddRun(out, 0, B, B, 0, maxN);
      // The two side legs start at y = 2B above the double base row and take minN - 2 boreholes
      // each.
      AddRun(out, 0, 2 * B, 0, B, minN - 2);
      AddRun(out, B, 2 * B, 0, B, minN - 2);
      break;
    case ConfigFamily::U:
      if (info.N2Greater) std::swap(maxN, minN);  // the base always has N1 boreholes
      AddRun(out, 0, 0, B, 0, maxN);
      // After the swap, maxN holds N1 and minN holds N2. The two legs start at y = B above the
      // base's end boreholes, at x = 0 and x = (maxN - 1)B.
      AddRun(out, 0, B, 0, B, minN - 1);
      AddRun(out, static_cast<float>(maxN - 1) * B, B, 0, B, minN - 1);
      break;
    case ConfigFamily::OpenRectangle:
      AddRun(out, 0, 0, B, 0, maxN);
      // For 4x3, the rows lie at y = 0 and y = 2B, with one side borehole each at (0,B) and
      // (3B,B), giving 10 in all.
      AddRun(out, 0, static_cast<float>(minN - 1) * B, B, 0, maxN);
      AddRun(out, 0, B, 0, B, minN - 2);
      AddRun(out, static_cast<float>(maxN - 1) * B, B, 0, B, minN - 2);
      break;
    case ConfigFamily::Rectangle: {
      float y = 0;
      for (int j = 0; j < minN; ++j) {
        AddRun(out, 0, y, B, 0, maxN);
        y = y + B;
      }
      break;
    }
  }
  return out;
}

}  // namespace jyx
