#pragma once
// The standing tests' small school with a screen: the window registry on
// the test's host, the record screen registered, a staff table, item names
// and stage titles.

#include <string>
#include <vector>

#include "recordscreen/ConnectRecordScreen.h"
#include "recordscreen/windows/frmVideo.h"
#include "tests/core/StandingFixture.h"
#include "tests/recordscreen/SmallSchoolSite.h"

namespace kvt::test {

class RecordScreenFixture : public StandingFixture {
 protected:
  void SetUp() override {
    StandingFixture::SetUp();
    UseSmallSchoolSite(s());
  }
  void TearDown() override {
    if (s().forms) s().forms->DestroyAll();
    s().forms.reset();
  }
  // The screen: the host attached and the record screen connected.
  frmVideo& Screen() {
    if (!s().forms) {
      t.AttachScreen();
      ConnectRecordScreen(s());
    }
    return s().forms->Get<frmVideo>();
  }
  std::string Cell(int row, int col) { return Screen().grdVideoExtra.Cell(row, col); }
};

}  // namespace kvt::test
