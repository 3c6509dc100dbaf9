/*
 * Builds the list of operations to be killed, each a set of callbacks over a TestState. A setUp
 * only writes files; the run then works through the state, so the data files must be opened
 * between the two. Settings that live in the state and not in the folder are made inside the run
 * itself. Only the Publisher's operation has a takenUpAgain, which repeats its load and Done on
 * whatever the first run left.
 */
#include "tools/kill-check/Operations.h"

#include <filesystem>

#include "core/records/StudentFile.h"
#include "core/settings/MergeGradeLevel.h"
#include "core/standing/SynchDates.h"
#include "entry/batch/BatchKeys.h"
#include "entry/batch/CompleteBatch.h"
#include "entry/batch/SharedBatches.h"
#include "platform/fs/TextFile.h"
#include "printing/clearing/ClearDetentionSlips.h"
#include "recordscreen/historyeditor/EditorRows.h"
#include "recordscreen/historyeditor/HistoryEdits.h"
#include "tests/support/DataFolderFixture.h"
#include "tools/kill-check/KillSchool.h"

namespace kvt::killcheck {
namespace {

// The student goes in as ID and name together, such as "[1005] Student 005", matching what
// WriteSchool wrote for that number.
EntryRow Slip(int k, const std::string& date, const std::string& code) {
  return {date, "[" + StudentId(k) + "] " + StudentName(k), "smit", code, "text " + code, "", "", ""};
}

// Forty slips, every other one back-dated into the student's history
// (some of which run on into extend.dat), one of two codes.
EntryRows DaySlips() {
  // Students 1 to 79, odd numbers only, so the school needs at least that many. Students 1, 21, 41
  // and 61 are both back-dated and have a history that runs on into extend.dat.
  EntryRows rows;
  for (int k = 1; k <= 80; k += 2) rows.push_back(Slip(k, k % 4 == 1 ? "08-10" : "09-15", "B"));
  // Lands right under the slip of student 5 (1, 3 and 5 come before it) and names no student
  // itself: it is that slip's second code.
  rows.insert(rows.begin() + 3, EntryRow{"", "", "", "C", "text C", "", "", ""});
  rows.emplace_back();
  return rows;
}

// The history editor on one student: the edit, then "Done".
void EditAndDone(ProgramState& s, int k, const std::function<void(const std::vector<EditorRow>&)>& edit) {
  // The record number equals k because WriteSchool writes the students in order from 1, with
  // nothing ahead of them.
  ReadCurrentRecord(s, static_cast<std::uint32_t>(k));
  s.core.registers.StudentName = StudentName(k);
  edit(EditorRowsOf(s, s.core.CurrentRecord));
  SynchDates(s);
  PurgeConfirmations(s, s.core.CurrentRecord);
}

// Four sessions on long histories: a re-date back past the link, one
// forward out of the extension record, a delete each side of the link.
void EditorSessions(ProgramState& s) {
  // Students 1, 6, 11 and 16 all have the long history. Ago(34) is day 5, among the days 13 to 1
  // that the extension record holds.
  EditAndDone(s, 1, [&](const std::vector<EditorRow>& rows) { RedateEvent(s, rows, EventOfRow(rows, 1), Ago(34)); });
  // Ago(3) is day 36, newer than the newest entry at day 34, so the event belongs at the front of
  // the history.
  EditAndDone(s, 6, [&](const std::vector<EditorRow>& rows) { RedateEvent(s, rows, EventOfRow(rows, 25), Ago(3)); });
  EditAndDone(s, 11, [&](const std::vector<EditorRow>&) { ToggleEvent(s, 21, false); });
  EditAndDone(s, 16, [&](const std::vector<EditorRow>&) { ToggleEvent(s, 24, false); });
}

// Ends in a backslash because callers append the rest of the path directly.
std::string ShareOf(test::TestState& t) { return (t.root() / "share").string() + "\\"; }

// This changes the state and writes nothing to the folder, so the run and takenUpAgain each call
// it before loading.
void BePublisher(test::TestState& t) {
  SharingValues& sh = t.s().core.sharing;
  sh.SetSharedFolder(ShareOf(t));
  sh.NetUserStatus = "publish";
  sh.MachineID = "FRONT";
}

// A box with only an OK button gets OK and every other box gets Yes, so no question waits for a
// user.
void AnswerYes(test::TestState& t) {
  t.host().SetMessageResponder([](const ui::MessageRequest& q) {
    return std::optional<ui::MsgResult>(q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : ui::MsgResult::Yes);
  });
}

}  // namespace

void LoadAndPostOffered(ProgramState& s) {
  // Comes before the users are listed, so the list reflects the folder as the settling leaves it.
  SettleOwnClaims(s);
  for (const std::string& user : SharedBatchUsers(s, ".put")) {
    const LoadedBatch batch = LoadSharedBatch(s, user, 1);
    // A batch this station could not claim is passed over; posting goes ahead only under a claim,
    // whose name CompleteBatch is handed.
    if (!batch.claimed) continue;
    EntryRows rows = batch.rows;
    rows.emplace_back();
    CompleteBatch(s, rows, "09-15", false, {batch.claimedName});
  }
}

std::vector<Operation> DayOperations(int students) {
  // The setUps capture by value, since the returned operations outlive this function.
  const SchoolShape plain{students, false};
  return {
      {"the entry window's Done", [=](test::TestState& t) { WriteSchool(t, plain); },
       [](test::TestState& t) { CompleteBatch(t.s(), DaySlips(), "09-15", false, {}); }},
      {"the history editor's Done",
       [=](test::TestState& t) {
         WriteSchool(t, plain);
         std::filesystem::create_directories(t.DataFolder() / "Confirmations");
         // For student 11, whose session deletes an event. Ago(25) and Ago(26) are days 14 and 13,
         // the entries on either side of the link.
         t.Write("Confirmations\\1011.txt", "Do1A1X" + Ago(25) + "31|0|Lunch|09-14-21|Late|smit\r\n" + "Do1A1X" +
                                                 Ago(26) + "31|0|Lunch|09-14-21|Late|smit\r\n");
       },
       [](test::TestState& t) { EditorSessions(t.s()); }},
      {"the Publisher's load and Done",
       [=](test::TestState& t) {
         WriteSchool(t, plain);
         std::filesystem::create_directories(t.root() / "share" / "Alt");
         EntryRows rows = DaySlips();
         // Leaves seven slips and the extra code row; the cut also drops the empty last row, so
         // one is added again.
         rows.resize(8);
         rows.emplace_back();
         WriteLines(t.s().fs, ShareOf(t) + "Alt\\ann.put", BatchLines(rows, false));
       },
       [](test::TestState& t) {
         BePublisher(t);
         LoadAndPostOffered(t.s());
       },
       [](test::TestState& t) {
         BePublisher(t);
         LoadAndPostOffered(t.s());
       }},
      {"Clear Slips", [=](test::TestState& t) { WriteSchool(t, {students, true}); },
       [](test::TestState& t) {
         AnswerYes(t);
         t.s().core.kvt.FreshStartOn = "yes";
         t.s().core.kvt.CreditMask = 4;
         ClearDetentionSlips(t.s());
       }},
      {"the merge of another grade",
       [=](test::TestState& t) {
         WriteSchool(t, plain);
         std::vector<StudentRecord> grade;
         for (int k = 1; k <= 30; ++k)
           grade.push_back(test::RecordBuilder()
                               .Name("Transfer " + std::to_string(100 + k))
                               .StudentID(std::to_string(5000 + k))
                               .ChangeMark('W')
                               .History(test::NumberedEntries(1 + k % 5, k))
                               .Build());
         // The grade file ends with a marker record, just as WriteSchool ends maindata.dat.
         grade.push_back(test::Marker());
         t.Write(kMergeGradeFile, test::RecordBytes(grade));
       },
       [](test::TestState& t) { MergeGradeLevel(t.s()); }},
  };
}

}  // namespace kvt::killcheck
