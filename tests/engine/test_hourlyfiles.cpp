// Hourly load files: the three types, the date parser, the faults the readers mend,
// and the option readers that fill the design's arrays only after a good read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "document/documentstate.h"
#include "engine/hourlyfiles.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;

TLoadFileResult Read12(const std::string& text, TLoadFileSettings st = {}) {
  return ReadLoadFileText(text, "q.txt", LoadFileKind::Type12, st);
}
TLoadFileResult Read3(const std::string& text, TLoadFileSettings st = {}) {
  return ReadLoadFileText(text, "qxls.txt", LoadFileKind::Type3, st);
}
float Slot(const TLoadFileResult& r, int k, int a = 0) {
  return r.values[a][static_cast<std::size_t>(k)];
}
std::string Message(const TLoadFileResult& r) { return r.message ? r.message->text : ""; }

TEST(LoadDate, OrderComesFromTheFormatLetters) {
  struct Case {
    const char* text;
    const char* format;
    char sep;
    int y, m, d;
  };
  const Case ok[] = {{"2006-03-21", "yyyy-mm-dd", '-', 2006, 3, 21},
                     {"21/3/2006", "d/M/yyyy", '/', 2006, 3, 21},
                     {"3.21.2006", "mdy", '.', 2006, 3, 21},
                     {"06-03-21", "ymd", '-', 2006, 3, 21},
                     {"2004-02-29", "ymd", '-', 2004, 2, 29}};
  for (const Case& c : ok) {
    const auto d = ParseLoadDate(c.text, c.format, c.sep);
    ASSERT_TRUE(d.has_value()) << c.text;
    EXPECT_EQ(d->year, c.y) << c.text;
    EXPECT_EQ(d->month, c.m) << c.text;
    EXPECT_EQ(d->day, c.d) << c.text;
  }
  for (const char* bad :
       {"2006-13-01", "2005-02-29", "2006-03", "2006/03/21", "2006-03-2x", "", "2006-03-21-1"})
    EXPECT_FALSE(ParseLoadDate(bad, "yyyy-mm-dd", '-').has_value()) << bad;
  // 21 March 2006 10:00 is 79 days and 10 hours after the start of 2006.
  EXPECT_EQ(HoursSinceYearStart(2006, {2006, 3, 21}, 10), 1906);
  EXPECT_EQ(HoursSinceYearStart(2006, {2007, 1, 1}, 0), 8760);
}

TEST(LoadFileType1, ValuesFillSlotsFromOneAndCountThem) {
  std::string text = "% comment before the type\r\n1\r\n";
  for (int i = 1; i <= 8760; ++i) text += std::to_string(i) + "\r\n";
  const TLoadFileResult r = Read12(text);
  ASSERT_TRUE(r.ok) << Message(r);
  EXPECT_EQ(r.type, 1);
  EXPECT_EQ(r.count, 8760);
  EXPECT_EQ(Slot(r, 1), 1.0f);
  EXPECT_EQ(Slot(r, 8760), 8760.0f);
  EXPECT_LT(Slot(r, 8761), kMissingBelow);
  EXPECT_LT(Slot(r, 0), kMissingBelow);
  EXPECT_EQ(r.trace.back(), "Load file read: q.txt count:8760 filetype:1");
}

TEST(LoadFileType1, ValuesBeyondTheArrayAreCountedButNotStored) {
  std::string text = "1\n";
  text.reserve(3 * 876003);
  for (int i = 1; i <= 876002; ++i) text += i <= 876000 ? "1\n" : "7\n";
  const TLoadFileResult r = Read12(text);
  ASSERT_TRUE(r.ok) << Message(r);
  EXPECT_EQ(r.count, 876002);
  EXPECT_EQ(kLoadFileLastSlot, 876000);  // the last hour of year 100
  EXPECT_EQ(Slot(r, 876000), 1.0f);
  EXPECT_EQ(r.droppedBeyond, 2);
}

// 100 years of hours, 876,000 values: every one is kept, the last hour of year 100 in
// the array's slot 876000, and nothing is said to be left out.
TEST(LoadFileType1, ACompleteHundredYearFileIsKeptWhole) {
  std::string text = "1\n";
  text.reserve(2 * 876001 + 2);
  for (int i = 1; i <= 876000; ++i) text += i == 876000 ? "9\n" : "1\n";
  TLoadFileSettings st;
  st.runLastHour = 876000;
  const TLoadFileResult r = Read12(text, st);
  ASSERT_TRUE(r.ok) << Message(r);
  EXPECT_EQ(r.count, 876000);
  EXPECT_EQ(Slot(r, 876000), 9.0f);
  EXPECT_EQ(r.droppedBeyond, 0);
  EXPECT_TRUE(r.notes.empty()) << r.notes.front();
}

// A file whose values all lie after the run's last hour gives the run no load: the notes
// say so, with the file, its lines and the run's last hour. A file with one value within
// the run, or read for no run, says nothing of it.
TEST(LoadFileType2, AFileAfterTheRunsEndIsNamed) {
  TLoadFileSettings oneYear;
  oneYear.runLastHour = 8760;
  EXPECT_EQ(Read12("2\n20000 -50000 100\n", oneYear).notes,
            std::vector<std::string>{"Load file q.txt, line 2: every value lies after hour 8760, "
                                     "the last hour of the run; the file gives the run no load."});
  EXPECT_EQ(Read12("2\n% two lines\n9000 1 5\n20000 -50000 100\n", oneYear).notes,
            std::vector<std::string>{"Load file q.txt, lines 3 to 4: every value lies after hour "
                                     "8760, the last hour of the run; the file gives the run no "
                                     "load."});
  EXPECT_TRUE(Read12("2\n8759 1 5\n20000 -50000 100\n", oneYear).notes.empty());
  EXPECT_TRUE(Read12("2\n20000 -50000 100\n").notes.empty());
  TLoadFileSettings threeYears;
  threeYears.runLastHour = 3 * 8760;
  EXPECT_TRUE(Read12("2\n20000 -50000 100\n", threeYears).notes.empty());
}

TEST(LoadFileType1, DateLineMovesTheNextValue) {
  const TLoadFileResult r = Read12("1\nDATE 2006-03-21 10\n5\n6\nDATE 2006-01-01 00:00\n7\n");
  ASSERT_TRUE(r.ok) << Message(r);
  EXPECT_EQ(Slot(r, 1907), 5.0f);
  EXPECT_EQ(Slot(r, 1908), 6.0f);
  EXPECT_EQ(Slot(r, 1), 7.0f);
  EXPECT_EQ(r.count, 1);
  EXPECT_LT(Slot(r, 1906), kMissingBelow);
}

TEST(LoadFileType1, DateLinesThatGoBackInTimeAreNoted) {
  // Ten hours of 2010, then a DATE back to hour 2 and three values: they take hours 3 .. 5
  // again and the count ends at 5 (the rule of the file format), so with net loads hours
  // 6 .. 10 are left without a value.
  std::string text = "1\nDATE 2010-01-01 0\n";
  for (int i = 1; i <= 10; ++i) text += std::to_string(i) + "\n";
  text += "DATE 2010-01-01 2\n20\n30\n40\n";
  const std::string head =
      "Load file q.txt, line 13: DATE 2010-01-01 2 goes back in time, from hour 10 to hour 2; "
      "the values after it take hours 3 and on again";
  TLoadFileSettings net;
  net.countEndsHours = true;
  const TLoadFileResult r = Read12(text, net);
  ASSERT_TRUE(r.ok) << Message(r);
  EXPECT_EQ(r.count, 5);
  EXPECT_EQ(Slot(r, 3), 20.0f);
  EXPECT_EQ(Slot(r, 6), 6.0f);
  EXPECT_EQ(r.notes, std::vector<std::string>{
                         head + ", and the file ends at hour 5: hours 6 .. 10 are not filled."});
  // Files of option B keep every slot they filled: only the overwriting is noted.
  EXPECT_EQ(Read12(text).notes, std::vector<std::string>{head + "."});
  // Values on past the hours read before leave nothing unfilled; a DATE forward is no
  // jump.
  EXPECT_EQ(Read12(text + "DATE 2010-01-01 8\n1\n2\n3\n4\n5\n", net).notes,
            std::vector<std::string>{head + "."});
  EXPECT_TRUE(Read12("1\nDATE 2010-01-01 0\n1\nDATE 2010-01-01 5\n2\n", net).notes.empty());
}

TEST(LoadFileCalendar, TheFirstDateGivesTheCalendarAndHoursMapBack) {
  EXPECT_EQ(Read12("1\n5\nDATE 2010-08-10 17\n6\n").calendarYear, 2010);
  EXPECT_EQ(Read12("1\n5\n6\n").calendarYear, 0);
  EXPECT_EQ(Read12("2\n0 5 10\n").calendarYear, 0);
  EXPECT_EQ(Read3("3\n2008-03-01 00:00 1\n2009-01-01 00:00 1\n").calendarYear, 2008);
  // The date of a line's hour maps back to it: random dates of 1900 .. 2199 (fixed seed).
  std::uint32_t seed = 12345;
  auto next = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  for (int i = 0; i < 2000; ++i) {
    const int base = 1900 + next(300);
    TLoadDate d{base + next(101), 1 + next(12), 1};
    d.day = 1 + next(d.month == 2 ? 28 : 30);
    const int hour = next(24);
    int clock = -1;
    const long long h = HoursSinceYearStart(base, d, hour);
    const TLoadDate back = LoadDateAfterHours(base, h, clock);
    ASSERT_EQ(std::tie(back.year, back.month, back.day, clock),
              std::tie(d.year, d.month, d.day, hour))
        << base << " " << h;
  }
  // The DATE line of the issue: 2010-08-10 at 17 is 5321 hours after 1 January, its
  // value fills hour 5322 = 17:00-18:00 on that day.
  const TLoadFileResult r = Read12("1\nDATE 2010-08-10 17\n3\n");
  EXPECT_EQ(Slot(r, 5322), 3.0f);
  int clock = 0;
  const TLoadDate d = LoadDateAfterHours(2010, 5322 - 1, clock);
  EXPECT_EQ(std::tie(d.month, d.day, clock), std::make_tuple(8, 10, 17));
}

TEST(LoadFileType1, EveryDecimalReadsAsTheNearestDouble) {
  // Random decimals of 1 to 19 digits with the point anywhere (fixed seed), read as
  // values; each must be the 32-bit float of the nearest double, as std::from_chars
  // gives it, whichever way the reader takes (at most 15 digits are read at once).
  std::uint64_t seed = 7;
  auto next = [&](std::uint64_t n) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return (seed >> 17) % n;
  };
  std::vector<std::string> numbers;
  std::string text = "1\n";
  for (int i = 0; i < 5000; ++i) {
    // Up to 9 digits before the point (loads within 1E9) and up to 9 after it.
    std::string t = next(2) ? "-" : "";
    const auto whole = next(10), fraction = whole == 0 ? 1 + next(9) : next(10);
    for (std::uint64_t d = 0; d < whole; ++d) t += static_cast<char>('0' + next(10));
    if (fraction > 0 || next(2)) t += '.';
    for (std::uint64_t d = 0; d < fraction; ++d) t += static_cast<char>('0' + next(10));
    numbers.push_back(t);
    text += t + "\n";
  }
  TLoadFileSettings plain;
  const TLoadFileResult r = Read12(text, plain);
  ASSERT_TRUE(r.ok) << Message(r);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::string& t = numbers[i];
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    EXPECT_EQ(Slot(r, static_cast<int>(i) + 1), static_cast<float>(v)) << t;
  }
}

TEST(LoadFileType1, FactorUnitsCommentsAndKeywords) {
  // Factor -1 flips the signs; BTU mid-file converts only the values after it; block
  // comments and % comments are skipped; a date format and separator of the file's own.
  const TLoadFileResult r = Read12(
      "1 -1 % kW\n100\n{ a block\n999\n}\n% a comment\nBTU\n100\n"
      "dateformat dmy\ndateseparator /\ndate 2/1/2006 0\n10\n");
  ASSERT_TRUE(r.ok) << Message(r);
  EXPECT_EQ(Slot(r, 1), -100.0f);
  EXPECT_FLOAT_EQ(Slot(r, 2), -29.307112f);
  EXPECT_FLOAT_EQ(Slot(r, 25), -2.9307112f);
  EXPECT_EQ(r.count, 25);
  EXPECT_NE(std::find(r.trace.begin(), r.trace.end(), "comment: % a comment"), r.trace.end());
  // A factor of 0 counts as 1; in English units values are taken as W and shown as Btu/h.
  TLoadFileSettings english;
  english.englishUnits = true;
  const TLoadFileResult e = Read12("1 0\n10\nBTU\n10\n", english);
  ASSERT_TRUE(e.ok);
  EXPECT_FLOAT_EQ(Slot(e, 1), 34.12141f);
  EXPECT_EQ(Slot(e, 2), 10.0f);
}

TEST(LoadFileType2, TimesAndDurationsFillSlots) {
  const TLoadFileResult r = Read12("2 1000\n1D 0.5 2D\n0 1\n100 2 0\n200 3 1h\n");
  ASSERT_TRUE(r.ok) << Message(r);
  EXPECT_LT(Slot(r, 24), kMissingBelow);
  EXPECT_EQ(Slot(r, 25), 500.0f);
  EXPECT_EQ(Slot(r, 72), 500.0f);
  EXPECT_LT(Slot(r, 73), kMissingBelow);
  EXPECT_EQ(Slot(r, 1), 1000.0f);
  EXPECT_EQ(Slot(r, 101), 2000.0f);
  EXPECT_LT(Slot(r, 102), kMissingBelow);
  EXPECT_EQ(Slot(r, 201), 3000.0f);
  EXPECT_LT(Slot(r, 202), kMissingBelow);
  EXPECT_EQ(r.count, 201);
}

TEST(LoadFileType2, ALaterLineOverwritesTheSlotsOfEarlierOnes) {
  // Each span is written once, the last line first; what an earlier line covers keeps
  // only the slots no later line gave.
  const TLoadFileResult r = Read12("2\n0 1 10\n4 2 3\n2 3 1\n0 4 1e9\n9 5\n");
  ASSERT_TRUE(r.ok) << Message(r);
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(Slot(r, k), k == 10 ? 5.0f : 4.0f) << k;
  EXPECT_EQ(Slot(r, kLoadFileLastSlot), 4.0f);
  const TLoadFileResult t = Read12("2\n0 1 10\n4 2 3\n2 3 1\n");
  const float want[11] = {0, 1, 1, 3, 1, 2, 2, 2, 1, 1, 1};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(Slot(t, k), want[k]) << k;
  EXPECT_LT(Slot(t, 11), kMissingBelow);
  EXPECT_EQ(t.count, 10);
}

TEST(LoadFileType2, SlotsOutsideTheArrayAreDroppedAndCounted) {
  // A negative time would write before the array; a huge duration would never end.
  const TLoadFileResult r = Read12("2\n-5 7 10\n875990 8 1e12\n");
  ASSERT_TRUE(r.ok) << Message(r);
  EXPECT_EQ(r.droppedBefore, 5);  // slots -4 .. 0
  // The user is told which line lost how many hours: slots 875991 .. 875990 + 1e12 - 1,
  // of which 875991 .. 876000 are filled.
  ASSERT_EQ(r.notes.size(), 2u);
  EXPECT_EQ(r.notes[0],
            "Load file q.txt, line 2: 5 hour(s) before the first hour of the simulation were "
            "left out.");
  EXPECT_EQ(r.notes[1],
            "Load file q.txt, line 3: 999999999990 hour(s) beyond hour 876000 (the end of 100 "
            "years) were left out.");
  const TLoadFileResult two = Read12("2\n-1 1\n0 2\n-3 3 2\n");
  ASSERT_EQ(two.notes.size(), 1u);
  EXPECT_EQ(two.notes[0],
            "Load file q.txt, line 2 and 1 more line(s): 3 hour(s) before the first hour of the "
            "simulation were left out.");
  EXPECT_TRUE(Read12("2\n0 1\n").notes.empty());
  EXPECT_EQ(Slot(r, 1), 7.0f);
  EXPECT_EQ(Slot(r, 5), 7.0f);
  EXPECT_LT(Slot(r, 6), kMissingBelow);
  EXPECT_EQ(Slot(r, kLoadFileLastSlot), 8.0f);
  EXPECT_GT(r.droppedBeyond, 0);
  EXPECT_EQ(r.count, kLoadFileLastSlot);
}

TEST(LoadFileType3, RowsOfDateHourAndThreeValues) {
  const TLoadFileResult r = Read3(
      "3 1000\n2006-01-01 00:00 1 2 3\n2006-03-21 00:00 -82.65 0 X\n2006-03-21 1 5\n"
      "2006-03-21 02:00 x 4\n");
  ASSERT_TRUE(r.ok) << Message(r);
  EXPECT_EQ(Slot(r, 1, 0), 1000.0f);
  EXPECT_EQ(Slot(r, 1, 2), 3000.0f);
  EXPECT_FLOAT_EQ(Slot(r, 1897, 0), -82650.0f);
  EXPECT_EQ(Slot(r, 1897, 1), 0.0f);
  EXPECT_LT(Slot(r, 1897, 2), kMissingBelow);
  EXPECT_EQ(Slot(r, 1898, 0), 5000.0f);  // no ":": a one-character hour
  EXPECT_LT(Slot(r, 1899, 0), kMissingBelow);
  EXPECT_EQ(Slot(r, 1899, 1), 4000.0f);
  EXPECT_EQ(r.count, 1899);
}

TEST(LoadFileType3, RowWithoutHourTakesTheFirstCharactersOfTheValueAsHour) {
  // "2006-01-01 12 3" has no ":" and no hour: "12" becomes the hour, "3" the value.
  const TLoadFileResult r = Read3("3\n2006-01-01 12 3\n");
  ASSERT_TRUE(r.ok) << Message(r);
  EXPECT_EQ(Slot(r, 13), 3.0f);
}

TEST(LoadFileType3, ShortRowsNeverReadPastTheirEnd) {
  for (const char* row : {"2006-01-01 00:", "2006-01-01 0", "2006-01-01"}) {
    const TLoadFileResult r = Read3(std::string("3\n") + row + "\n");
    ASSERT_FALSE(r.ok) << row;
    EXPECT_EQ(Message(r), std::string("\"") + row + "\" is not ok!");
    EXPECT_EQ(r.line, 2);
  }
}

TEST(LoadFileType2, HoursBeyondTheArrayAreNotedWithTheirLineAndTrueCount) {
  struct Case {
    const char* text;
    std::vector<std::string> notes;
  };
  const std::string before = " hour(s) before the first hour of the simulation were left out.";
  const std::string beyond = " hour(s) beyond hour 876000 (the end of 100 years) were left out.";
  const Case cases[] = {
      // A year of heat injection that starts after 100 years: nothing of it is simulated.
      {"2\n900000 -50000 8760\n", {"Load file q.txt, line 2: 8760" + beyond}},
      {"2\n0 1 10\n875999 2 3\n876500 3\n",
       {"Load file q.txt, line 3 and 1 more line(s): 3" + beyond}},
      // Counted in full, not up to a cap: 1E20 hours before hour 1 and from hour 876001
      // up to 1E30 - 1E20 (six digits shown).
      {"2\n-1e20 5 1e30\n",
       {"Load file q.txt, line 2: 1E20" + before, "Load file q.txt, line 2: 1E30" + beyond}},
      {"2\n-3000000000 5 3000000001\n", {"Load file q.txt, line 2: 3000000000" + before}},
  };
  for (const Case& c : cases) {
    const TLoadFileResult r = Read12(c.text);
    ASSERT_TRUE(r.ok) << c.text << Message(r);
    EXPECT_EQ(r.notes, c.notes) << c.text;
  }
  // A type-1 file longer than the array.
  std::string text = "1\n";
  for (int i = 1; i <= kLoadFileLastSlot + 3; ++i) text += "1\n";
  EXPECT_EQ(Read12(text).notes, std::vector<std::string>{
                                    "Load file q.txt, line 876002 and 2 more line(s): 3" + beyond});
}

TEST(LoadFileErrors, MessagesNameTheFaultAndTheLine) {
  struct Case {
    const char* text;
    LoadFileKind kind;
    std::string message;  // start of the message
    int line;
    LoadFileMessageKind msgKind;
  };
  const std::string q = "\"";
  const Case cases[] = {
      {"% only a comment\n1\n% and another\n", LoadFileKind::Type12,
       "Error in load file q.txt. No valid rows.", 3, LoadFileMessageKind::Information},
      {"", LoadFileKind::Type12, "Error in load file q.txt. No valid rows.", 0,
       LoadFileMessageKind::Information},
      {"3\n1\n", LoadFileKind::Type12,
       "Error in load file \"q.txt\". First row should give type:  \r\n\"1\": q\r\nor\r\n\"2\": t "
       "q "
       "[duration] (optional)\r\n\r\n1 Error string: \"3\"\r\n",
       1, LoadFileMessageKind::Information},
      {"1\n5\n7,5\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 3: \"7,5\" is not a valid number.", 3,
       LoadFileMessageKind::Plain},
      {"1\nDATE 21.03.2006 10\n5\n", LoadFileKind::Type12,
       "\"21.03.2006\" is not a valid date format, see help\n\r\n\rCurrent date format : "
       "\"yyyy-mm-dd\"\n\rCurrent date separator : \"-\"",
       2, LoadFileMessageKind::Plain},
      {"1\nDATE 2006-03-21 24\n5\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 2: the hour 24", 2, LoadFileMessageKind::Plain},
      {"1\nDATE 2006-03-21 1\n5\nDATE 2005-12-31 1\n6\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 4: the date 2005-12-31 lies before", 4,
       LoadFileMessageKind::Plain},
      {"2\n1h2d 5\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 2: 1h2d is not a valid time string.", 2,
       LoadFileMessageKind::Plain},
      {"2\n1 5 1x\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 2: 1x is not a valid time string.", 2,
       LoadFileMessageKind::Plain},
      // Times and durations no load file means, and numbers beyond any double.
      {"2\n0 1\n1e39 5\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 3: the time 1e39 lies beyond 1E38 hours", 3,
       LoadFileMessageKind::Plain},
      {"2\n0 5 1e39\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 2: the duration 1e39 lies beyond 1E38 hours", 2,
       LoadFileMessageKind::Plain},
      {"2\n2e38Y 5\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 2: the time 2e38Y lies beyond 1E38 hours", 2,
       LoadFileMessageKind::Plain},
      {"2\n1e400 5\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 2: 1e400 is not a valid time string.", 2,
       LoadFileMessageKind::Plain},
      {"2\n0 5 nan\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 2: nan is not a valid time string.", 2,
       LoadFileMessageKind::Plain},
      {"2\n1\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 2: \"\" is not a valid number.", 2,
       LoadFileMessageKind::Plain},
      {"1 abc\n5\n", LoadFileKind::Type12, "Error in load file q.txt, line 1: \"abc\"", 1,
       LoadFileMessageKind::Plain},
      {"3\n2006-01-01 00:00 abc 1\n", LoadFileKind::Type3, "\"2006-01-01 00:00 abc 1\" is not ok!",
       2, LoadFileMessageKind::Plain},
      {"3\n2006-01-01 00:00 1 abc\n", LoadFileKind::Type3,
       "Error in load file qxls.txt, line 2: \"abc\" is not a valid number.", 2,
       LoadFileMessageKind::Plain},
      {"1\n", LoadFileKind::Type3,
       "Error in load file \"qxls.txt\". First row should give type:  \r\n\"3\": Date q_h q_c "
       "q_dhw\r\n",
       1, LoadFileMessageKind::Information},
      // Values that no 32-bit float holds, loads no field carries, and values that
      // would read as the missing marker.
      {"1\n1\n1e39\n5\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 3: the value 1e39 is too large for a load.", 3,
       LoadFileMessageKind::Plain},
      {"2\n0 1e11 8760\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 2: the value 1e11 lies outside -1E9 .. 1E9", 2,
       LoadFileMessageKind::Plain},
      {"1\n-1e25\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 2: the value -1e25 lies outside", 2,
       LoadFileMessageKind::Plain},
      {"1 1e6\n5\n2e3\n", LoadFileKind::Type12,
       "Error in load file q.txt, line 3: the value 2e3 (2e+09 as a load) lies outside", 3,
       LoadFileMessageKind::Plain},
      {"3\n2006-01-01 00:00 1 2 -3e38\n", LoadFileKind::Type3,
       "Error in load file qxls.txt, line 2: the value -3e38 lies outside", 2,
       LoadFileMessageKind::Plain},
  };
  for (const Case& c : cases) {
    const TLoadFileResult r = c.kind == LoadFileKind::Type3 ? Read3(c.text) : Read12(c.text);
    EXPECT_FALSE(r.ok) << c.text;
    ASSERT_TRUE(r.message.has_value()) << c.text;
    EXPECT_EQ(r.message->text.substr(0, c.message.size()), c.message) << c.text;
    EXPECT_EQ(r.message->kind, c.msgKind) << c.text;
    EXPECT_EQ(r.line, c.line) << c.text;
  }
  EXPECT_TRUE(Read12("1\nDATE 21.03.2006 10\n5\n").message->dateHelp);
}

TEST(LoadFileText, EncodingsLineEndsAndDecimalSeparators) {
  // UTF-8 with a byte-order mark, Windows-1252 comments, CR LF, LF, lone CR and a
  // last line without its line end all read alike.
  const std::string bodies[] = {
      "\xEF\xBB\xBF"
      "1\r\n% Värme\r\n1.5\r\n2",
      "1\n% V\xE4rme\n1.5\n2", "1\r% V\xE4rme\r1.5\r2\r"};
  for (const std::string& b : bodies) {
    const TLoadFileResult r = Read12(b);
    ASSERT_TRUE(r.ok) << Message(r);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(Slot(r, 1), 1.5f);
    EXPECT_EQ(Slot(r, 2), 2.0f);
    EXPECT_NE(std::find(r.trace.begin(), r.trace.end(), "comment: % Värme"), r.trace.end());
  }
  TLoadFileSettings comma;
  comma.decimalSeparator = ',';
  const TLoadFileResult c = Read12("1\n7,5\n7.5\n", comma);
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(Slot(c, 1), 7.5f);
  EXPECT_EQ(Slot(c, 2), 7.5f);
}

/// The option readers on a design: files in a folder of their own.
class LoadFileOptions : public ::testing::Test {
 protected:
  std::unique_ptr<THourlyLoads> owner = std::make_unique<THourlyLoads>();
  THourlyLoads& loads = *owner;
  int loadsAsked = 0;  // how often the check asked where the loads go
  HourlyLoadsPlace place = [this]() -> THourlyLoads& {
    ++loadsAsked;
    return loads;
  };
  TLoadDesign load;
  TSimSettings sim;
  test::RecordingUi ui;
  test::TempFolder dir;
  TLoadFileSettings read;  // SI units, ISO dates
  TRunOptions opt;

  void SetUp() override {
    sim.HourlyDir = dir.dir();
    sim.hourly.ReadFiles = true;
  }
  void file(const std::string& name, const std::string& text) {
    std::ofstream(dir.path() / name, std::ios::binary) << text;
  }
};

TEST_F(LoadFileOptions, AFailedReadLeavesThePreviousSeries) {
  file("good.txt", "1\n4\n5\n");
  file("bad.txt", "1\n6\nseven\n");
  sim.HourlyFileA = "good.txt";
  ASSERT_TRUE(FileRead_q(loads, sim, read, ui));
  EXPECT_EQ(loads.q_file[2], 5.0f);
  EXPECT_EQ(loads.q_file_count, 2);

  sim.HourlyFileA = "bad.txt";
  EXPECT_FALSE(FileRead_q(loads, sim, read, ui));
  EXPECT_EQ(loads.q_file[1], 4.0f);
  EXPECT_EQ(loads.q_file_count, 2);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "Error in load file bad.txt, line 3: \"seven\" is not a valid number.");

  sim.HourlyFileA = "none.txt";
  EXPECT_FALSE(FileRead_q(loads, sim, read, ui));
  EXPECT_EQ(ui.boxes.back().text, "Could not find load file " + dir.dir() + "none.txt");
  EXPECT_EQ(ui.boxes.back().kind, MsgKind::Information);

  // A file that is there but cannot be read is not "not found": the message says it could
  // not be read and adds the system's reason. A named pipe is refused without waiting for
  // a writer, a device without reading it.
  ::mkfifo((dir.path() / "pipe.txt").c_str(), 0600);
  fs::create_symlink("loop.txt", dir.path() / "loop.txt");
  fs::create_directory(dir.path() / "folder.txt");
  fs::create_symlink("/dev/zero", dir.path() / "device.txt");
  file("locked.txt", "1\n4\n");
  fs::permissions(dir.path() / "locked.txt", fs::perms::none);
  for (const auto& [name, reason] : std::vector<std::pair<std::string, std::string>>{
           {"pipe.txt", "not a regular file"},
           {"loop.txt", "Too many levels of symbolic links"},
           {"folder.txt", "not a regular file"},
           {"device.txt", "not a regular file"},
           {"locked.txt", "Permission denied"}}) {
    if (name == "locked.txt" && ::geteuid() == 0) continue;  // permissions do not hold for root
    sim.HourlyFileA = name;
    EXPECT_FALSE(FileRead_q(loads, sim, read, ui));
    EXPECT_EQ(ui.boxes.back().text,
              "Could not read load file " + dir.dir() + name + " (" + reason + ")");
  }
  EXPECT_EQ(loads.q_file[1], 4.0f);
}

TEST_F(LoadFileOptions, RefusedValuesAndOversizedFilesLeaveThePreviousSeries) {
  file("good.txt", "2\n-2 4 3\n");
  file("huge.txt", "1\n4\n-1e30\n");
  file("big.txt", "1\n");
  std::filesystem::resize_file(dir.path() / "big.txt", kMaxLoadFileBytes + 1);
  sim.HourlyFileA = "good.txt";
  ASSERT_TRUE(FileRead_q(loads, sim, read, ui));
  EXPECT_EQ(loads.q_file[1], 4.0f);
  ASSERT_EQ(loads.LoadFileNotes.size(), 1u);  // two hours before the first one

  for (const char* name : {"huge.txt", "big.txt"}) {
    sim.HourlyFileA = name;
    EXPECT_FALSE(FileRead_q(loads, sim, read, ui)) << name;
    EXPECT_EQ(loads.q_file[1], 4.0f) << name;
    EXPECT_LT(loads.q_file[2], kMissingBelow) << name;
    EXPECT_EQ(loads.q_file_count, 1) << name;
    EXPECT_EQ(loads.LoadFileNotes.size(), 1u) << name;
  }
  EXPECT_EQ(ui.boxes.back().text, "Error in load file big.txt. The file is larger than 64 MB.");
}

TEST_F(LoadFileOptions, TheOptionsKeepTheCalendarAndTheNotesOfTheirFiles) {
  // A net load file that goes back in time: option A takes its hours up to its count.
  file("net.txt", "1\nDATE 2011-01-01 0\n1\n2\n3\nDATE 2011-01-01 0\n4\n");
  sim.HourlyFileA = "net.txt";
  ASSERT_TRUE(FileRead_q(loads, sim, read, ui));
  EXPECT_EQ(loads.LoadFileCalendarYear, 2011);
  EXPECT_EQ(loads.LoadFileNotes,
            std::vector<std::string>{
                "Load file net.txt, line 6: DATE 2011-01-01 0 goes back in time, from hour 3 to "
                "hour 0; the values after it take hours 1 and on again, and the file ends at "
                "hour 1: hours 2 .. 3 are not filled."});

  // Option B: one calendar when every file starts in the same year, none otherwise.
  file("heat.txt", "1\nDATE 2011-03-01 0\n-1\n");
  file("cool.txt", "1\nDATE 2011-06-01 0\n1\n");
  file("cool2012.txt", "1\nDATE 2012-06-01 0\n1\n");
  file("dhw.txt", "2\n0 -1 10\n");
  sim.hourly.UseHeat = sim.hourly.UseCool = true;
  sim.HourlyFileHeat = "heat.txt";
  struct Case {
    const char* cool;
    bool dhw;
    std::int32_t year;
  };
  for (const Case& c :
       {Case{"cool.txt", false, 2011}, Case{"cool2012.txt", false, 0}, Case{"cool.txt", true, 0}}) {
    sim.HourlyFileCool = c.cool;
    sim.hourly.UseDHW = c.dhw;
    sim.HourlyFileDHW = "dhw.txt";
    ASSERT_TRUE(FileRead_qh_qc(loads, sim, read, ui)) << c.cool;
    EXPECT_EQ(loads.LoadFileCalendarYear, c.year) << c.cool << c.dhw;
    EXPECT_TRUE(loads.LoadFileNotes.empty());
  }
}

TEST_F(LoadFileOptions, CheckNamesTheFirstMissingFileOfTheOption) {
  opt.SolveHours = true;
  sim.hourly.FileOption = 1;
  sim.hourly.UseHeat = false;
  sim.hourly.UseCool = true;
  sim.HourlyFileHeat = "heat.txt";  // not ticked: need not exist
  sim.HourlyFileCool = "cool.txt";
  EXPECT_EQ(CheckHourlyFiles(place, load, sim, opt, ui), HourlyFilesCheck::FileMissing);
  EXPECT_EQ(ui.boxes.back().text, " Hourly file \"cool.txt\" not found");
  file("cool.txt", "2\n0 3 2\n");
  EXPECT_EQ(CheckHourlyFiles(place, load, sim, opt, ui), HourlyFilesCheck::Ok);
  EXPECT_EQ(loads.qc_file[2], 3.0f);
  EXPECT_LT(loads.qh_file[1], kMissingBelow);

  sim.hourly.FileOption = 2;
  sim.HourlyFileC = "qxls.txt";
  EXPECT_EQ(CheckHourlyFiles(place, load, sim, opt, ui), HourlyFilesCheck::FileMissing);
  EXPECT_EQ(ui.boxes.back().text, " Hourly file qxls.txt not found");

  // A name that is there is not "not found", whatever it is: a folder, a named pipe or a
  // device goes to the reader, which says why it cannot be read, at once.
  fs::create_directory(dir.path() / "folder.txt");
  ::mkfifo((dir.path() / "pipe.txt").c_str(), 0600);
  fs::create_symlink("/dev/zero", dir.path() / "device.txt");
  for (const char* name : {"folder.txt", "pipe.txt", "device.txt"}) {
    SCOPED_TRACE(name);
    sim.HourlyFileC = name;
    EXPECT_EQ(CheckHourlyFiles(place, load, sim, opt, ui), HourlyFilesCheck::ReadError);
    EXPECT_EQ(ui.boxes.back().text,
              "Could not read load file " + dir.dir() + name + " (not a regular file)");
  }

  // A file that stops its reader, and a period the series cannot have, are told apart.
  sim.hourly.FileOption = 0;
  file("bad.txt", "1\n6\nseven\n");
  sim.HourlyFileA = "bad.txt";
  EXPECT_EQ(CheckHourlyFiles(place, load, sim, opt, ui), HourlyFilesCheck::ReadError);
  EXPECT_EQ(ui.boxes.back().text,
            "Error in load file bad.txt, line 3: \"seven\" is not a valid number.");
  file("bad.txt", "1\n6\n7\n");
  sim.max_number_of_cycles = 101;
  EXPECT_EQ(CheckHourlyFiles(place, load, sim, opt, ui), HourlyFilesCheck::SeriesRefused);
  EXPECT_EQ(ui.boxes.back().text,
            "The simulation period of 101 years cannot be simulated by hours (1 to 100 years).");
  sim.max_number_of_cycles = 25;

  // Nothing to check without hourly solving, and no hour series to make.
  opt.SolveHours = false;
  loadsAsked = 0;
  EXPECT_EQ(CheckHourlyFiles(place, load, sim, opt, ui), HourlyFilesCheck::Ok);
  EXPECT_EQ(loadsAsked, 0);
}

}  // namespace
}  // namespace jyx
