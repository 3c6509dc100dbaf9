#pragma once
// Stations that are not the Publisher, each its own program state over
// the shared folder of a test: a pending change (ChangeMark "X") the
// Publisher may lack, the published ID list, the SOS files and calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "core/records/RecordsTogether.h"
#include "data/StudentRecord.h"
#include "platform/fs/TextFile.h"
#include "sharing/rescue/RecordRescue.h"
#include "sharing/rescue/SosFile.h"
#include "sharing/stations/StationMarkers.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/sharing/requests/RequestFixture.h"

namespace kvt::test {

inline StudentRecord Pending(const std::string& name, const std::string& id) {
  return RecordBuilder().Name(name).StudentID(id).ChangeMark('X').Build();
}

class Rescuer {
 public:
  Rescuer(const std::string& share, const std::string& id, std::vector<StudentRecord> school,
          const std::string& sequence = "BC3")
      : folder(t) {
    school.push_back(Marker());
    folder.Write(school);
    ProgramState& s = t.s();
    s.core.sharing.SetSharedFolder(share);
    s.core.sharing.NetUserID = id;
    s.core.sharing.NetUserStatus = "edit";
    s.core.sharing.HostName = id + "-PC";
    s.startup.StartUpLogOn = false;
    t.Write("date.dat", "9/15/2021\r\n");
    t.Write("pubseq.dat", sequence + "\r\n");
    OpenFiles(s);
  }
  ProgramState& s() { return t.s(); }
  std::string Share() { return s().core.sharing.SharedFolder(); }
  void SignOn() { PutMarker(s(), s().core.sharing.NetUserID, MarkerKind::Active); }
  std::vector<std::string> Shared(const std::string& pattern) { return s().fs.List(Share() + pattern); }
  SosFile Sos(const std::string& id) {
    const std::optional<SosFile> sos = ParseSosFile(t.Read(Share() + id + kSosExtension));
    EXPECT_TRUE(sos) << id;
    return sos.value_or(SosFile{});
  }

  TestState t;
  DataFolder folder;
};

// The published list of the shared folder.
inline void PublishIds(const std::string& share, FileSystem& fs, const std::vector<std::string>& ids) {
  std::vector<std::string> lines;
  for (const std::string& id : ids) lines.push_back((id + std::string(10, ' ')).substr(0, 10));
  WriteLines(fs, share + "FullHouse.kvt21", lines);
}

}  // namespace kvt::test
