// SortFile and WhoIsWho.

#include <gtest/gtest.h>

#include "platform/fs/TextFile.h"
#include "printing/ConnectPrinting.h"
#include "core/services/SortFile.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// Checks the sorting of a queue file and the student list in WhoIsWho.txt by reading the written
// files back. WhoIsWho takes its student from the shared CurrentRecord and CurrentRecordNo, so the
// tests set these before calling it, directly or through the port.
TEST_F(PrintingTest, SortFileIgnoresCaseAndKeepsEveryLine) {
  WriteLines(s().fs, "list.dat", {"smitb", "JONEa", "smitB", "", "jonea", "smitb"});
  SortFile(s(), "list.dat");
  // Lines equal but for case keep their file order: smitb, smitB, smitb stay as they were, and the
  // empty line sorts first.
  EXPECT_EQ(t.Lines("list.dat"), (std::vector<std::string>{"", "JONEa", "jonea", "smitb", "smitB", "smitb"}));
}

TEST_F(PrintingTest, WhoIsWhoAddsEachStudentOnceInFirstNameOrder) {
  s().fs.MkDir("Confirmations");
  s().core.CurrentRecord = RecordBuilder().Name("Smith, Anna").StudentID("S12").Build();
  s().core.CurrentRecordNo = 3;
  s().core.registers.StudentName = "kept";
  WhoIsWho(s());
  WhoIsWho(s());
  s().core.CurrentRecord = RecordBuilder().Name("Brown Carl").StudentID("A7").Build();
  WhoIsWho(s());
  // The ID is padded to ten characters and the name turned round, without its comma. A7 was added
  // last but stands first.
  EXPECT_EQ(t.Lines("Confirmations\\WhoIsWho.txt"),
            (std::vector<std::string>{"A7        ,Carl Brown", "S12       ,Anna Smith"}));
  EXPECT_EQ(s().core.registers.StudentName, "kept");
  EXPECT_EQ(WhoIsWhoEntry(t.Lines("Confirmations\\WhoIsWho.txt"), "S12"), "Anna Smith");
}

TEST_F(PrintingTest, TheQueuesPortListsTheStudent) {
  ConnectPrinting(s());
  s().fs.MkDir("Confirmations");
  s().core.CurrentRecord = RecordBuilder().Name("Smith Anna").StudentID("S12").Build();
  s().core.CurrentRecordNo = 3;
  s().ports.printing.whoIsWho(s());
  EXPECT_EQ(t.Lines("Confirmations\\WhoIsWho.txt"), (std::vector<std::string>{"S12       ,Anna Smith"}));
}

TEST_F(PrintingTest, WhoIsWhoNeedsACurrentStudent) {
  s().fs.MkDir("Confirmations");
  // Record number 0 means no current student, so not even an empty file is made.
  s().core.CurrentRecordNo = 0;
  WhoIsWho(s());
  EXPECT_FALSE(t.Exists("Confirmations\\WhoIsWho.txt"));
}

}  // namespace
}  // namespace kvt::test
