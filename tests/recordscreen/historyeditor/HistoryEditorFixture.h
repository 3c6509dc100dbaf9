#pragma once
// The record screen's small school with a shared folder of an Editor
// station: notes, time-and-location files and the confirmation queue
// under c:\share, requests in c:\share\ed1.req.

#include <string>
#include <vector>

#include "core/records/HistoryChain.h"
#include "tests/recordscreen/RecordScreenFixture.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {

class HistoryEditorFixture : public RecordScreenFixture {
 protected:
  void SetUp() override {
    RecordScreenFixture::SetUp();
    s().fs.MkDir("c:\\share");
    s().fs.MkDir("c:\\share\\TnLkvt21");
    s().core.registers.StudentName = "John Doe";
  }
  void BeEditor() {
    SharingValues& sh = s().core.sharing;
    sh.SetSharedFolder("c:\\share\\");
    sh.NetUserStatus = "Editor";
    sh.NetUserID = "ed1";
  }
  void ShareOnly() { s().core.sharing.SetSharedFolder("c:\\share\\"); }
  // Every entry of record 1's chain on file, in chain order.
  std::vector<std::string> Chain() {
    std::vector<std::string> entries;
    WalkHistoryChain(s().core.extendFile, OnFile().HistoryView(), [&](const HistoryEntry& e, const EntryPlace&) {
      entries.emplace_back(e.Text());
      return true;
    });
    return entries;
  }
  // The payloads of the requests posted (the lines of ed1.req after its heading).
  std::vector<std::string> Requests() {
    std::vector<std::string> lines = WithoutRequestTags(t.LinesIfAny("c:\\share\\ed1.req"));
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }
};

}  // namespace kvt::test
