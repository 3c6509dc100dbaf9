#pragma once
// A small school's folders for the back-up tests: this year's data folder
// with its notes and photos, last year's folder beside it, and the station
// files a restore must leave alone.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/TestState.h"
#include "tests/support/FolderTree.h"

namespace kvt::test {

inline void PutFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// tag marks every file's bytes, so an old and a new copy tell apart.
inline void PutSchool(TestState& t, const std::string& tag, bool lastYear = true) {
  const std::filesystem::path data = t.DataFolder();
  for (const char* name : {"maindata.dat", "extend.dat", "teacher.dat", "site.dat", "kvt.dat", "flag.dat",
                           "sharing.txt", "myID.txt", "Log.dat", "temp.tmp", "readme.doc"}) {
    PutFile(data / name, std::string(name) + " " + tag + "\r\n");
  }
  PutFile(data / "NotesKVT21" / "S001" / "D1.txt", "note one " + tag);
  PutFile(data / "NotesKVT21" / "S002" / "A2.txt", "note two " + tag);
  PutFile(data / "NotesKVT21" / ".sync" / "x.txt", "not a student");
  PutFile(data / "Photos" / "S001.jpg", "photo " + tag);
  if (!lastYear) return;
  const std::filesystem::path last = data.parent_path() / "kvt20";
  for (const char* name : {"maindata.dat", "extend.dat", "teacher.dat", "site.dat", "kvt.dat", "flag.dat"}) {
    PutFile(last / name, std::string("last year's ") + name + " " + tag);
  }
  PutFile(last / "NotesKVT20" / "S009" / "R3.txt", "old note " + tag);
}

}  // namespace kvt::test
