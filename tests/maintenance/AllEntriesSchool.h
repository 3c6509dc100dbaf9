/*
 * Builds a complete small data folder, opens it as a running program and exports its entries, so
 * that a test only has to change one thing and call Import. The constructor does this in a fixed
 * order: student records first, then the open files and the start date, then histories, notes and
 * time-and-location lines, and last the export and a copy of the student file's bytes. Message
 * boxes are answered from a table by title and their texts collected, which lets tests steer the
 * import and check what the user was told. The free functions build the expected histories and
 * note paths, re-dated ones included.
 */
#pragma once
// A small school for the import of all entries: three students (one with
// every kind of entry, notes and time-and-location lines, one whose history
// runs on into extension records, one without entries), the data files
// open as the start opens them, the start date 8 Aug 2021, and the export
// of all entries written to "Exported Files".

#include <map>
#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/records/HistoryChain.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/HistoryRow.h"
#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "core/services/ExportedFiles.h"
#include "maintenance/ConnectMaintenance.h"
#include "maintenance/allentries/AllEntriesExport.h"
#include "maintenance/allentries/AllEntriesImport.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/core/StandingFixture.h"
#include "tests/recordscreen/SmallSchoolSite.h"

namespace kvt::test {

// The newest entry comes first, as Entries reads a history back, so tests can compare the two
// lists directly.
inline const std::vector<std::string> kFirstHistory = {Inf('B', 2),   Minor('T', 3), Direct('2', 4), Contact(7),
                                                       Restart(8),    Bravo('3', 9), Extra('B', 10)};

// 30 infractions, the newest a direct assignment with no note.
inline std::vector<std::string> SecondHistory() {
  // One direct assignment and the 29 infractions of ago 5 to 33 make 30. From index 1 on, an
  // entry's age is its index plus 4.
  std::vector<std::string> out{Direct('3', 1)};
  for (int ago = 5; ago < 34; ++ago) out.push_back(Inf(static_cast<char>('A' + ago % 4), ago));
  return out;
}

// The entry's key is part of the file name, so an entry with a new date has its note under another
// path.
inline std::string NoteOf(const std::string& id, const std::string& entry) {
  return "NotesKVT21\\" + id + "\\" + GridNoteKey(entry) + ".txt";
}

// The entry dated n days later in the school's count.
inline std::string Later(const std::string& entry, int n) {
  // The first six characters stay and the two after them are the day code, which is turned into a
  // number, moved by n and coded again. Moving the start n days back has this same effect on an
  // entry whose calendar day stays the same.
  return entry.substr(0, 6) + DayCodeOf(DayNumber(entry.substr(6, 2)) + n);
}
inline std::vector<std::string> Later(const std::vector<std::string>& entries, int n) {
  std::vector<std::string> out;
  for (const std::string& e : entries) out.push_back(Later(e, n));
  return out;
}

inline constexpr const char* kTnLFile = "TnLkvt21\\1001.txt";

class AllEntriesSchool {
 public:
  AllEntriesSchool() {
    folder.Write({Student("Abel Ann", "1001"), Student("Best Bo", "1002"), Student("Cole Cy", "1003"), Marker()});
    OpenFiles(s());
    s().core.StudentCount = 3;
    UseSmallSchoolSite(s());
    ConnectMaintenance(s());
    s().core.StartUpDate = "8/8/2021";
    t.Write("NZ.dat", "8/8/2021\r\n");
    TODAY(s());
    // An OK box is noted in told and other questions in asked. A question whose title is not in
    // answers gets Cancel, so one a test did not expect does not slip through as a Yes. The
    // responder holds this, so the school must stay where it was built.
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      if (q.buttons == ui::MsgButtons::OK) {
        told.push_back(q.prompt);
        return ui::MsgResult::OK;
      }
      asked.push_back(q.title);
      const auto answer = answers.find(q.title);
      return answer == answers.end() ? ui::MsgResult::Cancel : answer->second;
    });
    Put(1, kFirstHistory);
    Put(2, SecondHistory());
    MakeFolderUnlessThere(s().fs, "NotesKVT21");
    MakeFolderUnlessThere(s().fs, "NotesKVT21\\1001");
    MakeFolderUnlessThere(s().fs, "NotesKVT21\\1002");
    t.Write(NoteOf("1001", Inf('B', 2)), "late again\r\n");
    t.Write(NoteOf("1001", Direct('2', 4)), "referred\r\n");
    t.Write(NoteOf("1002", SecondHistory()[3]), "second\r\n");
    MakeFolderUnlessThere(s().fs, "TnLkvt21");
    t.Write("TnLkvt21\\TnL-Times.txt", "--\r\n");
    t.Write(kTnLFile, Inf('B', 2) + "\t8:05\tGym\r\n" + Minor('T', 3) + "\t9:10\tHall\r\n");
    exportFile = ExportedFilesFolder(s().fs, s().fs.CurDir()) + "\\all.csv";
    // The export comes after the histories, notes and lines it is to contain. A test that changes
    // a student later has to export again.
    maintenance::ExportAllEntries(s(), exportFile);
    studentsBefore = t.Read("maindata.dat");
  }

  ProgramState& s() { return t.s(); }

  void Put(std::uint32_t k, const std::vector<std::string>& entries) {
    StudentOnFile student = ReadStudent(s(), k);
    // Each entry goes in front of those already there, so the list is added from its oldest end to
    // read newest first. Entries the student already has stay behind the new ones.
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) AddHistoryEntry(s(), student.record, HistoryEntry(*e));
    WriteStudent(s(), student);
  }

  std::vector<std::string> Entries(std::uint32_t k) {
    std::vector<std::string> out;
    // The record is read from the file afresh, so the result shows what was written and not a copy
    // in memory. Returning true keeps the walk going to the end of the chain.
    WalkHistoryChain(s(), StudentRecord(s().core.studentFile.Read(k)), [&](const HistoryEntry& e, const EntryPlace&) {
      out.emplace_back(e.Text());
      return true;
    });
    return out;
  }

  maintenance::ImportEnd Import(bool clip = false) {
    maintenance::ImportHooks hooks;
    // An unset chosen gives the export file, while one holding an empty string is passed on and
    // counts as no file chosen.
    hooks.chooseFile = [this](const std::string&) { return chosen ? chosen : std::optional<std::string>(exportFile); };
    return maintenance::ImportAllEntriesAsked(s(), clip, hooks);
  }

  TestState t;
  // It is built from t, so t has to be declared before it.
  DataFolder folder{t};
  // Yes to this question clears the old entries before the import; tests that keep them or cancel
  // overwrite it.
  std::map<std::string, ui::MsgResult> answers{{"Caution...", ui::MsgResult::Yes}};
  std::vector<std::string> told, asked;
  std::string exportFile, studentsBefore;
  std::optional<std::string> chosen;  // nothing: the export file
};

}  // namespace kvt::test
