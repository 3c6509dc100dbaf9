#pragma once
// A Qt test on its own copy of the sample school in real windows: the
// program started before each test, its windows and folder gone after.

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {

class SampleSchoolWindows : public ::testing::Test {
 protected:
  explicit SampleSchoolWindows(const std::string& name) : t{name}, host(*t.host), name_(name) {}

  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-qt-" + name_);
    state = StartSampleSchool(host, root);
  }
  void TearDown() override { EndStateAndFolder(state, root); }
  // The window's screenshot in the output folder, to be looked at.
  void Picture(const ui::Form& w, const char* name) { ASSERT_TRUE(SavedPicture(host, w, name)); }

  TestHost t;
  QtHost& host;
  std::filesystem::path root;
  std::unique_ptr<ProgramState> state;

 private:
  std::string name_;
};

}  // namespace kvt::qt::testing
