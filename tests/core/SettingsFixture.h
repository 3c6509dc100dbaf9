#pragma once
// A data folder with valid default settings files and a one-student data
// set, and a host that records what the user was shown and asked (a box
// with OK is told, any other asked).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/services/MasterLog.h"
#include "core/settings/SettingsDefaults.h"
#include "data/StudentRecord.h"
#include "platform/fs/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/shell/EndProgram.h"
#include "tests/support/TestState.h"

namespace kvt::test {

// Writes kvt.dat, site.dat, teacher.dat, maindata.dat (a sample student and
// the end marker) and extend.dat into the data folder.
inline void WriteDefaultDataSet(TestState& t, const KvtChoices& choices = {}) {
  ProgramState& s = t.s();
  WriteDefaultSettingsFiles(s.fs, s.fs.CurDir(), s.install.verificationCode, choices);
  WriteLines(s.fs, "teacher.dat", {"n1none", "o1offi", "r1rmvd", "zzzzzz"});
  WriteLines(s.fs, "extend.dat", {"1"});
  StudentRecord sample = NewStudentRecord();
  sample.SetName("Student Sample");
  sample.SetGradeCode('6');
  StudentRecord end = sample;
  end.SetName("zzz zzz");
  WriteAll(s.fs, "maindata.dat", sample.Bytes() + end.Bytes());
}

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      if (q.buttons == ui::MsgButtons::OK) {
        told.push_back(q.prompt);
        if (!q.title.empty()) titles.push_back(q.title);
        return ui::MsgResult::OK;
      }
      asked.push_back({q.prompt, q.title});
      return answer ? ui::MsgResult::Yes : ui::MsgResult::No;
    });
    t.s().startup.StartUpLogOn = true;
  }
  // The lines of the start-up trace so far.
  std::vector<std::string> Trace() { return t.LinesIfAny(t.s().BasePath() + "StartUp.log"); }

  // The reason the program ended, or "" when the call returned.
  std::string Ends(const std::function<void()>& call) { return EndReason(call).value_or(""); }
  std::vector<std::string> MasterLog() { return t.LinesIfAny(MasterLogPath(t.s())); }

  TestState t;
  bool answer = false;
  std::vector<std::string> told, titles;
  std::vector<std::pair<std::string, std::string>> asked;
};

}  // namespace kvt::test
