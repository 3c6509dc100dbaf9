/*
 * Writes a made-up school into a data folder, brings the program up on it, and boils its files
 * down to a census that can be compared. OpenAsRunning opens the files directly while Start goes
 * through the program's own OpenFiles; both end in ApplySchool, so the state holds the same site
 * values either way. Count reads through the state's student file, so one of the two has to come
 * first. OldOrNewDifference then sets a found census against those from before and after an
 * operation.
 */
#include "tools/kill-check/KillSchool.h"

#include <algorithm>

#include "core/calendar/DayCode.h"
#include "core/records/HistoryChain.h"
#include "core/records/OpenFiles.h"
#include "core/records/RecordsTogether.h"
#include "core/records/StudentFileRebuild.h"
#include "data/ExtensionRecord.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt::killcheck {
namespace {

// Count skips entries of these kinds, so a history compares equal whether or not they are still on
// disk.
constexpr std::string_view kDroppedKinds = "WwXxYyZzVv";
constexpr std::size_t kFirstRecordEntries = 21, kLaterRecordEntries = 13;

std::string Entry(int day) { return "Do1A1X" + DayCodeOf(day); }

// Newest first, each slot one day older: Slots(13, 13) gives days 13 down to 1. A count above
// newestDay would run into day 0 and below.
std::string Slots(int newestDay, std::size_t count) {
  std::string slots;
  for (std::size_t i = 0; i < count; ++i) slots += HistoryEntry(Entry(newestDay - static_cast<int>(i))).Text();
  return slots;
}

}  // namespace

std::string Ago(int days) { return DayCodeOf(kToday - days); }
// The zero padding keeps text order the same as number order: 7 gives "Student 007". This holds up
// to 999.
std::string StudentName(int k) { return "Student " + std::to_string(1000 + k).substr(1); }
std::string StudentId(int k) { return std::to_string(1000 + k); }

void WriteSchool(test::TestState& t, const SchoolShape& shape) {
  std::vector<StudentRecord> records;
  std::string extend;
  // Raised before each use, so the first link is 2; the header goes ahead of the extension records
  // and is given the last number used.
  std::uint32_t lastExtension = 1;
  for (int k = 1; k <= shape.students; ++k) {
    test::RecordBuilder b;
    b.Name(StudentName(k)).StudentID(StudentId(k)).ChangeMark('W').ConsequenceMask(254).Grade('7');
    StudentRecord r = b.Build();
    if (k % 5 == 1) {
      // 34 entries: 21 and the link here, 13 in an extension record.
      ++lastExtension;
      extend += std::string(ExtensionRecord::Make(Slots(13, kLaterRecordEntries), r.Name()).Bytes());
      // Days 34 to 14 stay in the record and 13 to 1 follow in the extension, so the chain has
      // neither gap nor repeat.
      r.SetHistory(Slots(34, kFirstRecordEntries) + std::string(HistoryEntry::Link(lastExtension).Text()));
    } else {
      r.SetHistory(Slots(1 + k % 9, static_cast<std::size_t>(1 + k % 9)));
    }
    if (shape.owing && k % 3 == 0) r.SetConsequenceByte(static_cast<std::uint8_t>(1 | (2 << (k % 3))));
    records.push_back(r);
  }
  records.push_back(test::Marker());
  t.Write("maindata.dat", test::RecordBytes(records));
  t.Write("extend.dat", ExtensionHeaderBytes(lastExtension) + extend);
  // The same three staff that ApplySchool puts in StaffTable, code and name run together; change
  // both places alike.
  t.Write("teacher.dat", "absmit\r\no1offi\r\nzzzzzz\r\n");
  if (shape.owing) t.Write("list.dat", "smita1003\r\n");
}

void ApplySchool(ProgramState& s) {
  CoreState& c = s.core;
  TODAY(s);
  SiteTables& site = c.site;
  site.InfractionCodes = "0ABCDEF:";
  site.InfractionDemerits = "01234561";
  site.MinorCodes = "TL";
  site.MinorDemerits = "13";
  site.LevelOneMax = 4;
  site.LevelTwoMax = 9;
  site.LevelThreeMax = 14;
  site.DaysInWindow = 14;
  site.NonProgDays = 7;
  site.ShortWindowDays = 7;
  site.CallHomeOn = "no";
  site.NonProgOn = "yes";
  c.kvt.SpecialRequest = "x";
  c.kvt.GradeCodes = "K789";
  c.StaffTable = {{"ab", "smit"}, {"o1", "offi"}, {"zz", "zzzz"}};
  s.startup.StartUpLogOn = false;
  c.registers.WorkValue = "dataCheck";
  s.ports.recordScreen.video = [](ProgramState&, const StudentOnFile&) {};
}

void OpenAsRunning(test::TestState& t) {
  t.OpenDataFiles();
  CountStudents(t.s());
  ApplySchool(t.s());
}

// Up to three tries. A start that gets through still returns false if the records journal is there
// afterwards, and is not tried again.
bool Start(test::TestState& t) {
  t.s().core.studentFile.Close();
  t.s().core.extendFile.Close();
  test::DataFolder folder(t);
  folder.answers = {ui::MsgResult::No};
  for (int start = 0; start < 3; ++start) {
    if (folder.Run([&] { OpenFiles(t.s()); }).empty()) {
      ApplySchool(t.s());
      return !t.Exists(kRecordsJournal);
    }
  }
  return false;
}

Census Count(test::TestState& t) {
  Census census;
  ProgramState& s = t.s();
  RecordFile& file = s.core.studentFile;
  if (ReadAll(s.fs, "maindata.dat").size() % StudentRecord::kLength != 0) census["!"].insert("maindata.dat cut");
  for (std::uint32_t k = 1; k <= file.RecordCount(); ++k) {
    const StudentRecord r(file.Read(k));
    if (IsBlankRecordName(r.Name()) || r.IsEndMarker()) continue;
    std::string id = r.StudentID();
    // An ID of nothing but blanks becomes empty, since npos + 1 is 0.
    id.erase(id.find_last_not_of(' ') + 1);
    // Two records with the same name and ID share one multiset, so a record written twice shows as
    // doubled entries.
    std::multiset<std::string>& entries = census[r.NameTrimmed() + "/" + id];
    const ChainWalk walk = WalkHistoryChain(s, r, [&](const HistoryEntry& e, const EntryPlace&) {
      if (kDroppedKinds.find(e.Kind()) == std::string_view::npos) entries.emplace(e.Text());
      return true;
    });
    if (walk.Damaged()) entries.insert("! damaged chain");
    // Kept as an entry of its own, so a changed byte makes the student differ even when the
    // history is the same.
    entries.insert("#owed " + std::to_string(r.ConsequenceByte()));
  }
  // The day's queue goes with the clearing: emptied only once the students are.
  if (t.Exists("list.dat"))
    for (const std::string& line : t.Lines("list.dat")) census["#list.dat"].insert(line);
  return census;
}

std::optional<Census> CensusOfAStartedSchool(int students) {
  test::TestState t;
  WriteSchool(t, {students, false});
  // Counting only after a start means that whatever the start itself changes is already in the
  // census.
  if (!Start(t)) return std::nullopt;
  return Count(t);
}

std::string OldOrNewDifference(const Census& before, const Census& after, const Census& found) {
  std::set<std::string> students;
  for (const Census* c : {&before, &after, &found})
    for (const auto& [student, _] : *c) students.insert(student);
  std::string text;
  const auto of = [](const Census& c, const std::string& k) {
    const auto at = c.find(k);
    return at == c.end() ? std::optional<std::multiset<std::string>>() : at->second;
  };
  for (const std::string& student : students) {
    const auto now = of(found, student), was = of(before, student), will = of(after, student);
    // Each student is judged alone: some may be old and others new. Being absent is a state too,
    // so a student not yet added passes.
    if (now == was || now == will) continue;
    if (!now) {
      text += " " + student + " lost;";
      continue;
    }
    std::string doubled;
    for (const std::string& e : *now) {
      // The larger of the two counts is the limit: with 1 before and 2 after, a third copy is
      // reported.
      const std::size_t most = std::max(was ? was->count(e) : 0, will ? will->count(e) : 0);
      if (now->count(e) > most && doubled.empty()) doubled = e;
    }
    if (!doubled.empty()) text += " " + student + " holds " + doubled + " twice;";
    else text += " " + student + " lost entries (" + std::to_string(now->size()) + " items, neither old nor new);";
  }
  return text;
}

}  // namespace kvt::killcheck
