#pragma once
// A data folder for the standing tests: the data files open, today
// 15 Sep 2021 (day 39 of a year starting 8 Aug), and a small site with
// infraction codes A-F worth 1-6 demerits, minors T (1) and L (2), levels
// up to 4, 9 and 14, a 14-day window and 7-day non-progressive window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "data/ExtensionRecord.h"
#include "core/records/StudentFile.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/TestState.h"

namespace kvt::test {

inline constexpr int kToday = 39;

// The day code `ago` days before today (negative: after).
inline std::string Ago(int ago) { return DayCodeOf(kToday - ago); }
inline std::string Inf(char code, int ago, char step = '1', const std::string& key = "ab") {
  return "D" + key + code + step + "X" + Ago(ago);
}
inline std::string Minor(char code, int ago, char progress = '-', const std::string& key = "ab") {
  return "T" + key + code + "." + progress + Ago(ago);
}
inline std::string Extra(char code, int ago, const std::string& key = "ab") {
  return "M" + key + code + " ." + Ago(ago);
}
inline std::string Direct(char degree, int ago) { return std::string("Aoba3") + degree + Ago(ago); }
inline std::string Bravo(char points, int ago) { return std::string("Bo1..") + points + Ago(ago); }
inline std::string Fresh(int ago) { return "FRESH-" + Ago(ago); }
inline std::string Force(char level, int ago) { return std::string("FORCE") + level + Ago(ago); }
inline std::string Restart(int ago) { return "Ro1001" + Ago(ago); }
inline std::string Contact(int ago, const std::string& key = "ab") { return "C" + key + "2.." + Ago(ago); }

class StandingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    t.OpenDataFiles();
    s().core.extendFile.Write(1, ExtensionHeaderBytes(1));
    TODAY(s());
    SiteTables& site = s().core.site;
    site.InfractionCodes = "0ABCDEF";
    site.InfractionDemerits = "0123456";
    site.MinorCodes = "TL";
    site.MinorDemerits = "12";
    site.LevelOneMax = 4;
    site.LevelTwoMax = 9;
    site.LevelThreeMax = 14;
    site.DaysInWindow = 14;
    site.NonProgDays = 7;
    site.ShortWindowDays = 7;
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) {
      notices.push_back(q.title + "|" + q.prompt);
      return std::optional<ui::MsgResult>(ui::MsgResult::OK);
    });
  }
  ProgramState& s() { return t.s(); }
  // The record goes into the buffer as record 1 of the student file.
  void Load(const StudentRecord& r) {
    s().core.CurrentRecord = r;
    s().core.CurrentRecordNo = 1;
    WriteCurrentRecord(s());
  }
  StudentRecord OnFile() { return StudentRecord(s().core.studentFile.Read(1)); }
  void WriteExtension(std::uint32_t n, const std::vector<std::string>& entries) {
    std::string slots;
    for (const std::string& e : entries) slots += HistoryEntry(e).Text();
    s().core.extendFile.Write(n, ExtensionRecord::Make(slots, "Doe John").Bytes());
    if (n > lastRecord) {
      lastRecord = n;
      s().core.extendFile.Write(1, ExtensionHeaderBytes(n));
    }
  }
  std::string Extension(std::uint32_t n) { return s().core.extendFile.Read(n); }

  TestState t;
  std::vector<std::string> notices;
  std::uint32_t lastRecord = 1;
};

}  // namespace kvt::test
