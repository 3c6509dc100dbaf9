// On a machine with no printer at all, the windows that fit captions to
// their boxes open and work in real windows: the detention export and the
// site editor's Options #2 page, left as pictures for a person to look at
// (qt-output/noprinter-detention.png, noprinter-options2.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "BackendTestSupport.h"
#include "core/services/PortCalls.h"
#include "groups/windows/frmExport2Detention.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingPrinter.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

class NoPrinterRender : public ::testing::Test {
 protected:
  NoPrinterRender() {
    QtHostOptions options;
    options.printerDevice = std::make_shared<RecordingPrinter>(std::vector<PrinterInfo>{});
    host = std::make_unique<QtHost>(std::move(options));
  }
  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-qt-noprinter");
    AnswerEveryBox();
    state = StartSampleSchool(*host, root);
  }
  void TearDown() override {
    answering_ = false;
    EndStateAndFolder(state, root);
  }
  // The start says the printer is missing; every box is answered and kept.
  void AnswerEveryBox() {
    Later(*host, 40, [this] {
      const BoxProbe box = ProbeBox();
      if (box.open) {
        told.push_back(box.text);
        AnswerBox(box.buttons.empty() ? "OK" : box.buttons.front());
      }
      if (answering_) AnswerEveryBox();
    });
  }
  void Picture(const ui::Form& w, const char* name) { ASSERT_TRUE(SavedPicture(*host, w, name)); }

  std::unique_ptr<QtHost> host;
  std::filesystem::path root;
  std::unique_ptr<ProgramState> state;
  std::vector<std::string> told;

 private:
  bool answering_ = true;
};

TEST_F(NoPrinterRender, TheDetentionExportAndOptions2OpenAndFitTheirTitles) {
  ProgramState& s = *state;
  ASSERT_FALSE(host->printer().Installed());
  s.core.site.ConsequenceTable[4][0] = "Saturday School in the library with Mr. Abernathy-Wolcott and Mrs. Featherstonehaugh";

  MemberRow row;
  row[1] = "Adams, Amy";
  row[3] = "S1";
  OpenExport2Detention(s, "Roll Group: smit", {row});
  RunEventsFor(20);
  frmExport2Detention& detention = s.forms->Loaded<frmExport2Detention>();
  ASSERT_TRUE(ProbeWindow(*host, detention).visible);
  EXPECT_TRUE(Probe(*host, detention.ThisDetention(3)).text.ends_with("..."));
  EXPECT_EQ(Probe(*host, detention.counter).text, "1");
  Picture(detention, "noprinter-detention.png");
  detention.Unload();

  OpenWindow(s, s.ports.siteEditor.showSiteEditor);
  RunEventsFor(20);
  frmSiteEditor& editor = s.forms->Get<frmSiteEditor>();
  editor.tabSiteData.UserChooseTab(kOptions2Tab);
  RunEventsFor(20);
  EXPECT_EQ(ProbeWindow(*host, editor).title, "KVT Site Data Editor - Options Group 2");
  Picture(editor, "noprinter-options2.png");
  for (const std::string& text : told) EXPECT_EQ(text.find("482"), std::string::npos) << text;
}

}  // namespace
}  // namespace kvt::qt::testing
