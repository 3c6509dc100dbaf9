#pragma once
// A Publisher's data folder and one shared folder: request lines posted
// through PostRequest as the stations post them (or written by hand for
// what no station writes), the user table, and the pass run over them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "core/services/ChangeRequests.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "platform/fs/TextFile.h"
#include "sharing/logon/SealCheck.h"
#include "sharing/requests/CheckForRequests.h"
#include "sharing/requests/RequestPass.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/UserTableFixture.h"
#include "tests/support/TempFolder.h"

namespace kvt::test {

inline const std::vector<std::string> kUserTable = {
    "front,xxxx,xxxx,publisher", "amy,xxxx,xxxx,editor", "cy,xxxx,xxxx,contributor",
    "sue,xxxx,xxxx,subscriber", "stan,xxxx,xxxx,staff"};

// Ann Able [1001], Bob Baker [1002], Cat Cole (no ID), the end marker.
inline std::vector<StudentRecord> SmallSchool() {
  return {RecordBuilder().Name("Able Ann").StudentID("1001").ChangeMark('W').Build(),
          RecordBuilder().Name("Baker Bob").StudentID("1002").ChangeMark('W').History({"Do1A1XAF", "Co1300AE"}).Build(),
          RecordBuilder().Name("Cole Cat").StudentID("").ChangeMark('W').Build(), Marker()};
}

// The lines of one request file as PostRequest writes them.
inline std::string RequestText(const std::string& kind, const std::string& station,
                               const std::vector<std::string>& payload) {
  return RequestLineText(kind, "09-15-2021", "10:15:00", station, station + "-PC", payload);
}

class Publisher {
 public:
  explicit Publisher(const std::filesystem::path& shareRoot, std::vector<StudentRecord> school = SmallSchool())
      : folder(t), share(shareRoot.string() + "\\") {
    folder.Write(school);
    WriteLines(t.s().fs, share + "cntrl.csv", kUserTable);
    // As KVTKeyward signed it: the pass takes the posters' statuses from both.
    SignUserTable(t.s(), share);
    ProgramState& s = t.s();
    s.core.sharing.SetSharedFolder(share);
    // Seen at the Publisher's log-on: the pass finds it the newest.
    ReadStationSeal(s);
    s.core.sharing.SetSharedFolder(share);
    s.core.sharing.NetUserStatus = "publish";
    s.core.sharing.NetUserID = "front";
    s.core.dj = "CD";
    s.startup.StartUpLogOn = false;
    OpenFiles(s);
  }
  ProgramState& s() { return t.s(); }

  // A request file of station holding these lines (a header first).
  void Offer(const std::string& station, const std::vector<std::string>& lines, const std::string& ext = ".req") {
    std::vector<std::string> file{kRequestFileHeader};
    file.insert(file.end(), lines.begin(), lines.end());
    WriteLines(s().fs, share + station + ext, file);
  }
  // As a station posts it.
  void Post(const std::string& station, const std::string& kind, const std::vector<std::string>& payload) {
    const std::string id = s().core.sharing.NetUserID;
    s().core.sharing.NetUserID = station;
    PostRequest(s(), kind, station, payload);
    s().core.sharing.NetUserID = id;
  }
  RequestPassEnd Pass() { return ApplyRequestFiles(s()); }
  StudentRecord Record(std::uint32_t n) { return StudentRecord(s().core.studentFile.Read(n)); }
  std::vector<std::string> Answers(const std::string& station) { return t.LinesIfAny(share + station + ".ack"); }
  std::vector<std::string> SharedFiles(const std::string& pattern) { return s().fs.List(share + pattern); }

  TestState t;
  DataFolder folder;
  std::string share;
};

// An Editor of its own program state on the Publisher's shared folder
// (its own mount of it, over a network share).
class Editor {
 public:
  explicit Editor(const std::filesystem::path& mount) {
    ProgramState& s = t.s();
    s.core.sharing.SetSharedFolder(mount.string() + "\\");
    s.core.sharing.NetUserID = "amy";
    s.core.sharing.NetUserStatus = "edit";
    s.core.sharing.MachineID = "AMY-PC";
    s.core.sharing.HostName = "DESK1";
  }
  void Post(const std::string& kind, const std::string& payload) { PostRequest(t.s(), kind, "amy", payload); }
  std::vector<std::string> Answers() {
    const std::string ack = t.s().core.sharing.SharedFolder() + "amy.ack";
    return t.LinesIfAny(ack);
  }
  TestState t;
};

// The Publisher's history slots of Bob that hold an entry, newest first.
inline std::vector<std::string> BobEntries(Publisher& p) {
  std::vector<std::string> out;
  const StudentRecord bob = p.Record(2);
  for (std::size_t k = 1; k <= kHistorySlots && !bob.HistorySlot(k).IsFree(); ++k)
    out.emplace_back(bob.HistorySlot(k).Text());
  return out;
}

class RequestTest : public ::testing::Test {
 protected:
  void SetUp() override { shareRoot = MakeTempFolder("kvt-share"); }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(shareRoot, ec);
  }
  std::filesystem::path shareRoot;
};

}  // namespace kvt::test
