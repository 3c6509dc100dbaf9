// The member list's export windows on the sample school, left as pictures
// for a person to look at: qt-output/members-exports.png (the member list
// with its print and export row), csv-dialog.png (frmCSV as it opens on a
// CSV export) and detention-export.png (frmExport2Detention for the list);
// and the list printed to the built-in PDF printer, read back with
// pdftotext (qt-output/member-list.pdf).

#include <gtest/gtest.h>

#include <filesystem>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "core/services/PortCalls.h"
#include "groups/export/ListPrint.h"
#include "groups/windows/frmCSV.h"
#include "groups/windows/frmExport2Detention.h"
#include "groups/windows/frmFlags.h"
#include "groups/windows/frmListMembers.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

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
  PrintMemberList(*state, shown, list.Label4.Caption());
  ASSERT_EQ(t.toldFiles.size(), 1u) << "one document";
  const std::filesystem::path pdf = t.toldFiles.front();
  std::filesystem::copy_file(pdf, OutputFolder() / "member-list.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string text = PdfToText(pdf, {"-layout"});
  ASSERT_FALSE(text.empty()) << "pdftotext failed";
  for (const std::string& part : {list.Caption(), std::string("printed on"), std::string("Name"),
                                  state->core.LongPhoneWord, std::string("1."), shown.rows.front()[1],
                                  RTrim(shown.rows.front()[2]), list.Label4.Caption()})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_EQ(text.find("page "), std::string::npos) << "one page carries no number\n" << text;
  list.Unload();
}

}  // namespace
}  // namespace kvt::qt::testing
