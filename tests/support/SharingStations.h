#pragma once
// Stations of one school over one shared folder, each its own program
// state with its own data folder and clock: the Publisher ("front") and a
// Subscriber ("back"). The shared folder is a local temporary folder, or
// the private network share with each station on its own mount.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/ExtensionRecord.h"
#include "data/StudentRecord.h"
#include "platform/fs/TextFile.h"
#include "tests/support/TestState.h"
#include "tests/support/LookAgain.h"
#include "tests/support/PrivateShare.h"
#include "tests/support/TempFolder.h"

namespace kvt::test {

// A student named name whose newest entry is of day code day.
inline StudentRecord SampleStudent(const std::string& name, const std::string& id, const std::string& day) {
  StudentRecord r;
  r.SetName(name);
  r.SetStudentID(id);
  r.SetHistory("Do1A1x" + day);
  return r;
}

// The data set of a station: students in name order, the end marker, an
// extension file of one header record, and the supporting files.
// few: only two supporting files (the crash sweeps cut at every step).
inline void WriteDataSet(TestState& t, const std::vector<StudentRecord>& students, const std::string& tag,
                         bool few = false) {
  std::string bytes;
  for (const StudentRecord& r : students) bytes += r.Bytes();
  StudentRecord marker = students.empty() ? StudentRecord() : students.back();
  marker.SetName(kEndMarkerName);
  bytes += marker.Bytes();
  t.Write("maindata.dat", bytes);
  std::string extension = ExtensionRecord().Bytes();
  extension.replace(0, tag.size(), tag);
  t.Write("extend.dat", ExtensionHeaderBytes(2) + extension);
  for (const char* file : {"kvt.dat", "site.dat", "flag.dat", "IDlink.txt", "list.dat"}) {
    t.Write(file, std::string(file) + " of " + tag + "\r\n");
    if (few) break;
  }
  t.Write("teacher.dat", "AASMI\r\nzzzzzz\r\n");
}

struct Station {
  explicit Station(const std::string& machine) {
    t.s().core.dj = "BC";
    t.s().core.sharing.HostName = machine;
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) {
      told.push_back(q.prompt);
      return std::optional<ui::MsgResult>(ui::MsgResult::OK);
    });
  }
  ProgramState& s() { return t.s(); }
  // Joins the shared folder as Publisher or Subscriber (Simple Networking).
  void Join(const std::string& share, bool publisher) {
    t.Write("sharing.txt", std::string(publisher ? "Publish" : "Subscribe") + "," + share + "\r\n");
    s().core.sharing.SetSharedFolder(share);
    LookAgainAsTheFolderLists(s(), share);
  }
  std::string DataFolder() { return s().fs.CurDir(); }

  TestState t;
  std::vector<std::string> told;
};

// The shared folder of a test: a local temporary folder, or a folder of
// the private share as each station's mount sees it.
struct SharedFolder {
  std::string front, back;  // as each station names it, with "\"
  std::filesystem::path server;
  // Removes a local folder once the last copy of this goes.
  std::shared_ptr<void> cleanup;
  static SharedFolder Local() {
    SharedFolder f;
    f.server = MakeTempFolder("kvt-shared");
    f.cleanup = std::shared_ptr<void>(nullptr, [folder = f.server](void*) {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
    f.front = f.back = f.server.string() + "\\";
    return f;
  }
  static SharedFolder OnShare(const PrivateShare::Folder& share) {
    SharedFolder f;
    f.server = share.server;
    f.front = share.stationA.string() + "\\";
    f.back = share.stationB.string() + "\\";
    return f;
  }
  // The names the server holds, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(server)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace kvt::test
