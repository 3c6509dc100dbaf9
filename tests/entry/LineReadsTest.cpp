// The entry window's work a line does not grow with the school: a line
// typed by ID and a line posted by "Done" each read their student's record
// from the disk once, on a small school and on one twenty times its size.
// A lookup that read the record a second time, or a pass over the file,
// shows as more reads.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/OpenSchool.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentIds.h"
#include "core/settings/StaffFile.h"
#include "entry/ConnectEntry.h"
#include "entry/windows/frmInfractions.h"
#include "platform/text/ByteText.h"

namespace kvt::test {
namespace {

constexpr std::size_t kLines = 30;

struct Reads {
  std::uint64_t typing = 0;
  std::uint64_t done = 0;
};

Reads ReadsOfLines(std::size_t students) {
  TestState state;
  synthetic::SchoolOptions options;
  options.students = students;
  options.entries = students * 6;
  synthetic::OpenSyntheticSchool(state, options);
  ProgramState& s = state.s();
  state.host().SetMessageResponder([](const ui::MessageRequest&) { return std::optional(ui::MsgResult::OK); });
  LoadStaffTable(s);
  {
    // The index by ID made in the opening's pass, as a start makes it.
    const RecordFile::Sweep pass(s.core.studentFile);
    KeepStudentIds(s.core.studentFile);
  }
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < kLines; ++i) {
    const auto n = static_cast<std::uint32_t>(1 + (i * 7919) % students);
    ids.push_back(Trim(StudentRecord(s.core.studentFile.Read(n)).StudentID()));
  }
  state.AttachScreen();
  ConnectEntry(s);
  s.entry.MinorEntryMode = 0;
  ShowInfractions(s);
  frmInfractions& w = s.forms->Get<frmInfractions>();

  RecordFile& file = s.core.studentFile;
  Reads reads;
  const std::uint64_t before = file.RecordsRead();
  for (std::size_t i = 0; i < kLines; ++i) {
    w.StuName.SetText(ids[i]);
    w.StaffCode.SetText(std::string("t10") + "0123"[i % 4]);
    w.InfractCode.SetText(i % 3 == 0 ? "B" : "A");
    w.Command1.UserClick();
  }
  // The counter names the line to come.
  EXPECT_EQ(w.counter.Caption(), std::to_string(kLines + 1)) << students << " students: a line was not taken";
  const std::uint64_t typed = file.RecordsRead();
  reads.typing = typed - before;
  w.cmdDone.UserClick();
  EXPECT_FALSE(w.Loaded()) << students << " students: Done did not post the lines";
  reads.done = file.RecordsRead() - typed;
  return reads;
}

TEST(LineReads, EachLineReadsItsStudentOnceWhateverTheSchoolsSize) {
  for (const std::size_t students : {60u, 1200u}) {
    const Reads reads = ReadsOfLines(students);
    EXPECT_EQ(reads.typing, kLines) << students << " students: typing";
    EXPECT_EQ(reads.done, kLines) << students << " students: Done";
  }
}

}  // namespace
}  // namespace kvt::test
