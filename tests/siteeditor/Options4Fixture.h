#pragma once
// The Options #4 tab over a small school: kvt.dat with a blank and a
// comment line among its setting lines (so a line counted physically
// lands on the wrong setting), grades K, 6, 7 and 8, three students and a
// shared folder.

#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "core/settings/KVTdata.h"
#include "core/settings/SettingsLine.h"
#include "platform/fs/TextFile.h"
#include "siteeditor/options4/Options4Page.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/siteeditor/SiteEditorFixture.h"

namespace kvt::test {

// Setting line n (from 1) of the kvt.dat lines given, as the reader reads it.
inline std::string SettingLine(const std::vector<std::string>& lines, std::size_t n) {
  return lines[SettingLinePositions(lines)[n - 1]];
}

class Options4Test : public SiteEditorTest {
 public:
  using Lines = std::vector<std::string>;
  using UiStateTest::s;
  using SiteEditorTest::TimersRun;

  Options4Test() {
    s().startup.StartUpLogOn = false;
    s().core.sharing.SetSharedFolder("c:\\share\\");
    s().fs.MkDir("c:\\share");
    WriteStudents({Flagged("Adams Amy", "S1", "!?????"), Flagged("Baker Bob", "S2", "?!?!??"),
                   Flagged("Cole Cy", "S3", "??????"), Marker()});
    ts.Write("extend.dat", ExtensionHeaderBytes(1));
    ts.Write("teacher.dat", "aasmi\r\nabjon*\r\nzzzzzz\r\n");
    KvtChoices choices;
    choices.school = "Lee Middle";
    choices.gradeCodes = "K678";
    Lines kvt = DefaultKvtLines(choices);
    kvt[0] = "Lee Middle";
    kvt.insert(kvt.begin() + 5, "");
    kvt.insert(kvt.begin() + 6, "# kept by the office");
    WriteKvt(kvt);
  }
  void WriteStudents(const std::vector<StudentRecord>& records) {
    s().core.studentFile.Close();
    ts.Write("maindata.dat", RecordBytes(records));
    ts.OpenDataFiles();
    CountStudents(s());
  }
  static StudentRecord Flagged(const std::string& name, const std::string& id, const std::string& flags) {
    return RecordBuilder().Name(name).StudentID(id).ChangeMark('W').Flags(flags).Build();
  }
  void WriteKvt(const Lines& lines) {
    WriteLines(s().fs, "kvt.dat", lines);
    KVTdata(s());
  }
  headless::HeadlessHost& Host() { return host; }
  TestState& Files() { return ts; }
  Lines Kvt() { return ts.Lines("kvt.dat"); }
  void WriteFile(const std::string& path, const std::string& bytes) { ts.Write(path, bytes); }
  // Setting line n, physical blank and comment lines passed over.
  std::string Setting(std::size_t n) { return SettingLine(Kvt(), n); }
  void SetSetting(std::size_t n, const std::string& value) { SetSettings({{n, value}}); }
  // reload false: the file alone, as another program left it since the load.
  void SetSettings(const std::vector<std::pair<std::size_t, std::string>>& values, bool reload = true) {
    Lines lines = Kvt();
    const std::vector<std::size_t> at = SettingLinePositions(lines);
    for (const auto& [n, value] : values) lines[at[n - 1]] = value;
    if (reload) {
      WriteKvt(lines);
    } else {
      WriteLines(s().fs, "kvt.dat", lines);
    }
  }
  frmSiteEditor& Editor() { return s().forms->Get<frmSiteEditor>(); }
  Options4Page& Page() {
    Open().tabSiteData.UserChooseTab(kOptions4Tab);
    return Editor().options4Page();
  }
  void SaveByLeaving() {
    host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
    Editor().tabSiteData.UserChooseTab(kInfoTab);
  }
  StudentRecord OnFile(std::uint32_t n) { return StudentRecord(s().core.studentFile.Read(n)); }
  int Told(const std::string& part) {
    int n = 0;
    for (const auto& m : host.Messages()) n += m.request.prompt.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  std::string LastPrompt() { return host.Messages().empty() ? "" : host.Messages().back().request.prompt; }
};

}  // namespace kvt::test
