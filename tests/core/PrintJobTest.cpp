// A print job stopped on the way: the document discarded, the user told
// once, the caller told it did not print; a job inside another lets the
// failure through to the outer one, which tells it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/services/PrintJob.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

// Answers each message box with OK and keeps its text, so a test can check how often the user was
// told as well as what was said.
class PrintJobTest : public ::testing::Test {
 protected:
  PrintJobTest() {
    // Title and prompt are joined with a colon, which is why each expected message below starts
    // with "Not printed: ".
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      told.push_back(q.title + ": " + q.prompt);
      return ui::MsgResult::OK;
    });
  }
  Printer& printer() { return t.host().printer(); }
  // Flattens the pages of the recorded documents into one list, so its size counts pages and not
  // documents.
  std::vector<std::string> PrintedTexts() {
    std::vector<std::string> out;
    for (const PrintedDocument& d : t.host().PrintedDocuments())
      for (const PrintedPage& page : d.pages) out.push_back(DumpPage(page.drawing));
    return out;
  }

  TestState t;
  std::vector<std::string> told;
};

TEST_F(PrintJobTest, AFailureOnTheWayDiscardsTheDocumentAndIsToldOnce) {
  struct Case {
    const char* what;
    std::function<void()> fail;
    const char* message;
  };
  // Each fail step runs inside the job after two pages were drawn, and has to throw. The first two
  // fail through the printer, the third through a file read, and the last two throw a FileError
  // directly. Where the error carries a path, the message names the file, the operation and the
  // folder to look at; error 63 comes with an empty path, so its message names none of them.
  const Case cases[] = {
      {"the printer refuses the document",
       [&] {
         t.host().PrinterDevice().RefuseDocuments();
         printer().EndDoc();
       },
       "Not printed: Printing stopped.\r\rError 482: Printer error on Recording Printer. Please check that a printer "
       "is installed, switched on and ready, then print again."},
      {"the printer refuses a setting", [&] { printer().SetOrientation(7); },
       "Not printed: Printing stopped.\r\rError 482: Printer error on Recording Printer. Please check that a printer "
       "is installed, switched on and ready, then print again."},
      {"a file the printout reads is missing", [&] { ReadAll(t.s().fs, "notes.txt"); },
       "Not printed: Printing stopped.\r\rError 53: File not found while reading c:\\kvt\\kvt21\\notes.txt. Nothing of "
       "this printout was printed. Please check that c:\\kvt\\kvt21 and its files are in place, then print it again."},
      {"the disk is full under a file the printout writes",
       [] { throw FileError(ErrDiskFull, "c:\\kvt\\kvt21\\Printouts\\list.pdf", FileOp::Write); },
       "Not printed: Printing stopped.\r\rError 61: Disk full while writing c:\\kvt\\kvt21\\Printouts\\list.pdf. "
       "Nothing of this printout was printed. The disk holding c:\\kvt\\kvt21\\Printouts is full: please free some "
       "space on it, then print it again."},
      {"an error the message has no advice for", [] { throw FileError(ErrBadRecordNumber, ""); },
       "Not printed: Printing stopped.\r\rError 63: Bad record number. Nothing of this printout was printed. "
       "Please print it again; if this happens again, call (555) 010-0199."},
  };
  for (const Case& c : cases) {
    told.clear();
    // Without this, PrintedTexts would also count the page that the previous round's second job
    // printed.
    t.host().PrinterDevice().ClearDocuments();
    // Stays false when fail throws, which shows that the rest of the job's body was skipped.
    bool after = false;
    const bool printed = PrintJob(t.s(), PrintTitle{"Lists"}, [&] {
      printer().Print("first page");
      printer().NewPage();
      printer().Print("second page");
      c.fail();
      after = true;
    });
    EXPECT_FALSE(printed) << c.what;
    EXPECT_FALSE(after) << c.what;
    EXPECT_FALSE(printer().DocumentOpen()) << c.what;
    // Comparing the whole list checks wording and count together: a second message, or none, fails
    // here too.
    EXPECT_EQ(told, std::vector<std::string>{c.message}) << c.what;
    // The next job's document holds its own page alone.
    t.host().PrinterDevice().AcceptDocuments();
    // Runs on the same printer right after the stopped job, so pages left over from the discarded
    // document would turn up in this one. The refusal set by the first case has to be lifted
    // before it.
    EXPECT_TRUE(PrintJob(t.s(), PrintTitle{"Lists"}, [&] {
      printer().Print("next job");
      printer().EndDoc();
    })) << c.what;
    const std::vector<std::string> pages = PrintedTexts();
    // An ASSERT, because the checks after it read pages[0].
    ASSERT_EQ(pages.size(), 1u) << c.what;
    EXPECT_NE(pages[0].find("next job"), std::string::npos) << c.what;
    // Both discarded pages contain the word "page" and "next job" does not, so one search covers
    // both.
    EXPECT_EQ(pages[0].find("page"), std::string::npos) << c.what;
  }
  EXPECT_EQ(t.s().core.PrintJobsOpen, 0);
}

TEST_F(PrintJobTest, AJobInsideAnotherLetsTheFailureThroughToTheOuterOne) {
  // One document is accepted and the next refused: "slips" prints, then "lists" fails at its
  // EndDoc.
  t.host().PrinterDevice().RefuseDocuments(1);
  std::vector<std::string> ran;
  const bool printed = PrintJob(t.s(), PrintTitle{"Task Manager"}, [&] {
    for (const char* name : {"slips", "lists", "reports"}) {
      const bool inner = PrintJob(t.s(), PrintTitle{name}, [&] {
        printer().Print(name);
        printer().EndDoc();
      });
      // Not reached for "lists": the inner PrintJob throws instead of returning false, so the loop
      // ends with one entry and "reports" is not started.
      ran.push_back(std::string(name) + (inner ? " printed" : " not printed"));
    }
  });
  EXPECT_FALSE(printed);
  EXPECT_EQ(ran, std::vector<std::string>{"slips printed"}) << "the run stops at its first failure";
  EXPECT_EQ(told.size(), 1u);
  // The document "slips" finished before the failure stays printed, although the outer job reports
  // that it did not print.
  EXPECT_EQ(t.host().PrintedDocuments().size(), 1u);
  EXPECT_EQ(t.s().core.PrintJobsOpen, 0);
}

}  // namespace
}  // namespace kvt::test
