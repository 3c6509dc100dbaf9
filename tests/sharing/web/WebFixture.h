#pragma once
// A Publisher with a web folder: the main window's caption names the
// Publisher, c:\web\ is the web folder, c:\share\ the shared folder with
// htmlpath, the engine on, the data files open and today 15 Sep 2021.
// What the user was told is kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/records/StudentFile.h"
#include "core/windows/SharedWindows.h"
#include "data/ExtensionRecord.h"
#include "platform/fs/TextFile.h"
#include "sharing/web/HtmlText.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/TestState.h"
#include "tests/core/UiStateFixture.h"

namespace kvt::test {

class WebFixture : public ::testing::Test {
 protected:
  WebFixture() {
    t.AttachScreen();
    RegisterSharedWindows(s());
    s().forms->Register("frmMain", [this] { return std::make_unique<TestMainWindow>(t.host()); });
    Main().SetCaption("KVT version date: 08-09-21 - Publisher");
    Main().Show();
    std::filesystem::create_directories(t.root() / "web");
    std::filesystem::create_directories(t.root() / "share");
    SharingValues& sh = s().core.sharing;
    sh.SetSharedFolder("c:\\share\\");
    sh.WebPath = "c:\\web\\";
    sh.WebEngineOn = true;
    WriteLines(s().fs, "c:\\share\\htmlpath", {"kvt21", "c:\\web"});
    t.OpenDataFiles();
    s().core.extendFile.Write(1, ExtensionHeaderBytes(1));
    TODAY(s());
    s().core.School = "Hill School";
    s().core.kvt.GradeCodes = "K7";
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      told.push_back(q.title + ": " + q.prompt);
      return ui::MsgResult::OK;
    });
  }
  ~WebFixture() override { s().forms.reset(); }

  ProgramState& s() { return t.s(); }
  TestMainWindow& Main() { return s().forms->Get<TestMainWindow>("frmMain"); }

  void Template(const std::string& name, const std::vector<std::string>& lines) {
    WriteLines(s().fs, "c:\\web\\" + name, lines);
  }
  // The page's lines without the charset declaration the engine puts first
  // in a template without a head (RawPage keeps it).
  std::vector<std::string> Page(const std::string& name) {
    std::vector<std::string> lines = RawPage(name);
    if (!lines.empty() && lines[0] == kCharsetMeta) lines.erase(lines.begin());
    return lines;
  }
  std::vector<std::string> RawPage(const std::string& name) { return t.Lines("c:\\web\\" + name); }
  bool InWeb(const std::string& name) { return t.Exists("c:\\web\\" + name); }
  void Put(std::uint32_t n, const StudentRecord& r) {
    s().core.studentFile.Write(n, r.Bytes());
    if (n > s().core.StudentCount) s().core.StudentCount = n;
  }

  TestState t;
  std::vector<std::string> told;
};

}  // namespace kvt::test
