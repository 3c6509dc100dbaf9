// The member list's export windows on the sample school, left as pictures
// for a person to look at: qt-output/members-exports.png (the member list
// with its print and export row), csv-dialog.png (frmCSV as it opens on a
// CSV export) and detention-export.png (frmExport2Detention for the list);
// and the list printed to the built-in PDF printer, read back with
// pdftotext (qt-output/member-list.pdf); the phone-dialer window built from
// the list (phone-dialer.png) and its hard copy (phone-dialer-list.pdf).

#include <gtest/gtest.h>

#include <filesystem>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "core/services/PortCalls.h"
#include "groups/export/DialerExport.h"
#include "groups/export/ListPrint.h"
#include "groups/windows/frmCSV.h"
#include "groups/windows/frmExport2Detention.h"
#include "groups/windows/frmFlags.h"
#include "groups/windows/frmListMembers.h"
#include "groups/windows/frmPhoneDialer.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

// Drives the export windows as a user would, starting from a member list that GradeList opens by
// way of the groups window. Each test takes that list, starts one or more exports from it,
// compares what comes out with the list's own rows and caption, and unloads the list at the end.
// Calls that wait for an answer need their answer scheduled beforehand, since the test cannot go
// on until they return. Printed output is found through the host's toldFiles, which is cleared
// just before each print so that its count covers that print alone.
class ListExportsRender : public SampleSchoolWindows {
 protected:
  ListExportsRender() : SampleSchoolWindows("list-exports") {}
  frmListMembers& GradeList() {
    ProgramState& s = *state;
    OpenWindow(s, s.ports.groups.showFlags);
    RunEventsFor(20);
    frmFlags& groups = s.forms->Loaded<frmFlags>();
    groups.optGrade.UserClick();
    RunEventsFor(20);
    groups.ListFlags.UserDblClickItem(0);
    RunEventsFor(20);
    return s.forms->Loaded<frmListMembers>();
  }
  // The box an export ends with, answered once it opens.
  void AnswerNextBox(std::string& told, int tries = 100) {
    // Looks for a box after each delay and schedules itself again if none is open: with tries at
    // 100 that makes 101 looks at most, after which it gives up and told stays as it was. The
    // callback writes through the reference, so the caller's string must outlive the waiting.
    Later(host, 30, [this, &told, tries] {
      const BoxProbe box = ProbeBox();
      if (box.open) {
        told = box.text;
        // The first button listed is pressed, or "OK" when the probe lists none.
        AnswerBox(box.buttons.empty() ? "OK" : box.buttons.front());
      } else if (tries > 0) {
        AnswerNextBox(told, tries - 1);
      }
    });
  }
};

TEST_F(ListExportsRender, TheCsvDialogAndTheDetentionExport) {
  ProgramState& s = *state;
  frmListMembers& list = GradeList();
  ASSERT_GT(list.Count(), 0u);
  EXPECT_TRUE(Probe(host, list.Command3).visible);
  EXPECT_EQ(Probe(host, list.exportLabel(3)).text, "CSV - [Excel]");
  Picture(list, "members-exports.png");

  WindowProbe dialog;
  std::string proposed;
  // Scheduled before ShowCsv because it has to run during that call's wait. It copies the title
  // and the proposed name while the dialog is up, for the checks after it, and its click on
  // Command1 ends the wait with an empty result.
  Later(host, 20, [&] {
    frmCSV& w = s.forms->Get<frmCSV>();
    dialog = ProbeWindow(host, w);
    proposed = Probe(host, w.Text1).text;
    Picture(w, "csv-dialog.png");
    Click(host, w.Command1);
  });
  EXPECT_EQ(ShowCsv(s, list.Caption(), CsvDialogUse::MemberListCsv), "");
  EXPECT_TRUE(dialog.visible);
  EXPECT_EQ(dialog.title, "Export to CSV format file");
  EXPECT_FALSE(proposed.empty());

  OpenExport2Detention(s, list.Caption(), list.ListShown().rows);
  RunEventsFor(20);
  frmExport2Detention& detention = s.forms->Loaded<frmExport2Detention>();
  ASSERT_TRUE(ProbeWindow(host, detention).visible);
  // The counter is compared with the window's own list, not with the number of rows handed over.
  EXPECT_EQ(Probe(host, detention.counter).text, std::to_string(detention.MyList.ListCount()));
  EXPECT_TRUE(Probe(host, detention.ThisDetention(0)).visible);
  Picture(detention, "detention-export.png");
  detention.Unload();
  list.Unload();
}

TEST_F(ListExportsRender, APrintedListReachesThePdfPrinterAndReadsBack) {
  frmListMembers& list = GradeList();
  ASSERT_GT(list.Count(), 0u);
  list.Check1.SetValue(ui::kChecked);
  ListToExport shown = list.ListShown();
  t.toldFiles.clear();
  // The same copy of the list is printed and then searched for, so the expected text comes from
  // exactly what was sent to the printer.
  PrintMemberList(*state, shown, list.Label4.Caption());
  ASSERT_EQ(t.toldFiles.size(), 1u) << "one document";
  const std::filesystem::path pdf = t.toldFiles.front();
  // Overwriting lets a repeated run replace the picture folder's earlier copy, where copy_file
  // would otherwise report an error.
  std::filesystem::copy_file(pdf, OutputFolder() / "member-list.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string text = PdfToText(pdf, {"-layout"});
  ASSERT_FALSE(text.empty()) << "pdftotext failed";
  // Trailing blanks are trimmed from the third column because text read back from a PDF need not
  // keep a field's padding.
  for (const std::string& part : {list.Caption(), std::string("printed on"), std::string("Name"),
                                  state->core.LongPhoneWord, std::string("1."), shown.rows.front()[1],
                                  RTrim(shown.rows.front()[2]), list.Label4.Caption()})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_EQ(text.find("page "), std::string::npos) << "one page carries no number\n" << text;
  list.Unload();
}

TEST_F(ListExportsRender, TheListIsBuiltFromTheMemberListAndExportedWithItsHardCopy) {
  ProgramState& s = *state;
  frmListMembers& list = GradeList();
  ASSERT_GT(list.Count(), 0u);
  Click(host, list.cmdPhoneDialer);
  RunEventsFor(20);
  frmPhoneDialer& w = s.forms->Loaded<frmPhoneDialer>();
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "Export to Phone Dialer");
  // With no names yet there is nothing to export: the build button starts disabled and is checked
  // again as enabled once the list is filled.
  EXPECT_FALSE(Probe(host, w.cmdBuildPhoneList).enabled);
  EXPECT_EQ(Probe(host, w.phoneCount).text, "0");

  Click(host, w.cmdViewPhoneList);
  RunEventsFor(20);
  const int n = w.PhoneList.ListCount();
  ASSERT_EQ(n, static_cast<int>(list.ListShown().rows.size()));
  EXPECT_EQ(Probe(host, w.phoneCount).text, std::to_string(n));
  EXPECT_TRUE(Probe(host, w.cmdBuildPhoneList).enabled);
  w.PhoneList.UserClickItem(0);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, w.cmdRemoveName).text.starts_with("Remove "));
  // The element type is spelled out because the controls are of different classes, from which no
  // common pointer type would be deduced.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&w.chkOnlyOwes, &w.cmdAppendLastList, &w.PhoneList,
                                                            &w.cmdRemoveName, &w.cmdAddStudent, &w.cmdSortList,
                                                            &w.cmdViewRecord, &w.chkNoHeader, &w.FileHeader,
                                                            &w.exportFileName, &w.chkHardCopy, &w.cmdCancel})
    EXPECT_TRUE(Probe(host, *c).visible) << c->Name();
  Picture(w, "phone-dialer.png");

  // The lines are copied now because the export ends by unloading the window, and both the file
  // and the hard copy are checked against them afterwards.
  const std::vector<std::string> lines = w.Lines();
  t.toldFiles.clear();
  std::string told;
  // Set up before the click, as the export stops at its closing box and needs it answered to
  // finish.
  AnswerNextBox(told);
  Click(host, w.cmdBuildPhoneList);
  RunEventsFor(20);
  EXPECT_NE(told.find("Your export file has been written to ... "), std::string::npos) << told;
  EXPECT_NE(told.find("PhoneDialer\\studentexport.txt"), std::string::npos) << told;
  // The file should hold the header line first, then the id part alone of each line, in the order
  // the window listed them.
  std::vector<std::string> expected = {"Referencecode"};
  for (const std::string& line : lines) expected.push_back(IdPartOf(line));
  EXPECT_EQ(ReadLines(s.fs, "..\\PhoneDialer\\studentexport.txt"), expected);
  ASSERT_EQ(t.toldFiles.size(), 1u) << "the hard copy";
  const std::filesystem::path pdf = t.toldFiles.front();
  std::filesystem::copy_file(pdf, OutputFolder() / "phone-dialer-list.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string text = PdfToText(pdf, {"-layout"});
  ASSERT_FALSE(text.empty()) << "pdftotext failed";
  // The count's wording follows n: 1 gives "1 student on list", 3 gives "3 students on list".
  for (const std::string& part : {std::string("Phone Dialer List - ") + list.Caption(),
                                  std::string(" - with header: Referencecode"),
                                  std::to_string(n) + (n == 1 ? " student on list" : " students on list"),
                                  RTrim(NamePartOf(lines.front()))})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_FALSE(w.Loaded());
  list.Unload();
}

}  // namespace
}  // namespace kvt::qt::testing
