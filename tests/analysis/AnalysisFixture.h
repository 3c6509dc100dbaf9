#pragma once
// A small school for the analysis tests, on the standing fixture's site
// (today day 39, 15 Sep 2021; infraction codes A-F worth 1-6, minors T 1
// and L 2): grades 7, 8 and A, students written by record number, and
// extension records written by number.

#include <string>
#include <vector>

#include "analysis/RankList.h"
#include "platform/ui/CommonDialog.h"
#include "tests/core/StandingFixture.h"

namespace kvt::test {

// An entry by its eight characters: kind, staff key, code, the fifth and
// sixth characters, and the day so many days ago.
inline std::string Entry(char kind, const std::string& key, char code, char fifth, int ago, char sixth = '.') {
  return std::string(1, kind) + key + code + fifth + sixth + Ago(ago);
}

struct Kid {
  std::string name;
  std::vector<std::string> history = {};
  char grade = '7';
  std::string flags = "??????";
  std::string since = "AB";
};

// A direct assignment of item with consequence, days ago.
inline std::string Assign(char item, char consequence, int ago) { return Entry('A', "ob", item, consequence, ago, '1'); }

class AnalysisTest : public StandingFixture {
 protected:
  void SetUp() override {
    StandingFixture::SetUp();
    s().core.kvt.GradeCodes = "78A";
  }
  void School(const std::vector<Kid>& kids) {
    for (std::size_t k = 0; k < kids.size(); ++k) {
      const Kid& kid = kids[k];
      const StudentRecord r = RecordBuilder()
                                  .Name(kid.name)
                                  .StudentID("S" + std::to_string(k + 1))
                                  .Grade(kid.grade)
                                  .Flags(kid.flags)
                                  .DataSince(kid.since)
                                  .History(kid.history)
                                  .Build();
      s().core.studentFile.Write(static_cast<std::uint32_t>(k + 1), r.Bytes());
    }
    s().core.StudentCount = static_cast<std::uint32_t>(kids.size());
  }
  // Extension record n holding these entries (newest first), the rest free.
  void Extension(std::uint32_t n, const std::vector<std::string>& entries) {
    std::string bytes;
    for (const std::string& e : entries) bytes += HistoryEntry(e).Text();
    bytes.resize(ExtensionRecord::kLength, '/');
    s().core.extendFile.Write(n, bytes);
    if (n > last_) {
      last_ = n;
      s().core.extendFile.Write(1, ExtensionHeaderBytes(n));
    }
  }
  StudentRecord OnFile(std::uint32_t n) { return StudentRecord(s().core.studentFile.Read(n)); }
  // The window from 1 Sep 2021 (day 25) to today.
  RankOptions Window(RankOrder order = RankOrder::Descending) {
    RankOptions o;
    o.order = order;
    o.grades = "78A";
    o.fromCode = DayCodeOf(25);
    o.toCode = DayCodeOf(kToday);
    return o;
  }
  static std::vector<std::string> Items(const std::vector<RankRow>& rows) { return ItemsOf(rows); }

 private:
  std::uint32_t last_ = 1;
};

// The analysis exports ask for their file in the save dialog, started in
// the Exported Files folder with the CSV filter.
inline bool IsCsvSaveDialog(const ui::FileDialogRequest& r) {
  return r.kind == ui::FileDialogKind::Save && r.filter == "Comma Separated Variables (*.csv)|*.csv" &&
         r.initDir.ends_with("\\Exported Files");
}

}  // namespace kvt::test
