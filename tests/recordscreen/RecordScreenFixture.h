#pragma once
// The standing tests' small school with a screen: the headless host, the
// record screen registered, a staff table, item names and stage titles.

#include <string>
#include <vector>

#include "platform/headless/HeadlessHost.h"
#include "recordscreen/ConnectRecordScreen.h"
#include "recordscreen/windows/frmVideo.h"
#include "tests/core/StandingFixture.h"

namespace kvt::test {

class RecordScreenFixture : public StandingFixture {
 protected:
  void SetUp() override {
    StandingFixture::SetUp();
    SiteTables& site = s().core.site;
    site.InfractionNames = {"Absent", "Running", "Late to class", "Defiance", "Fighting", "Cheating", "Vandalism"};
    site.MinorNames = {"Tardy", "Loitering"};
    site.DirectCodes = "a";
    site.DirectInfractionLines = {"a Office referral"};
    site.ConsequenceTable[1][0] = "Warning";
    site.ConsequenceTable[2][0] = "Lunch Detention";
    site.ConsequenceTable[3][0] = "After School";
    s().core.StaffTable = {{"ab", "smit"}, {"o1", "off"}, {kStaffEndKey, ""}};
    s().core.kvt.ContactKinds[1] = "Phone call home";
    s().core.School = "Synthetic High School";
  }
  void TearDown() override {
    if (s().forms) s().forms->DestroyAll();
    s().forms.reset();
  }
  // The screen: the host attached and the record screen connected.
  frmVideo& Screen() {
    if (!s().forms) {
      s().AttachUi(host);
      ConnectRecordScreen(s());
    }
    return s().forms->Get<frmVideo>("frmVideo");
  }
  std::string Cell(int row, int col) { return Screen().grdVideoExtra.Cell(row, col); }

  headless::HeadlessHost host{t.clock(), *t.s().shell};
};

}  // namespace kvt::test
