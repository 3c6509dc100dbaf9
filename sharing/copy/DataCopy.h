#pragma once
// One run of the copy engine: a whole data set from one folder to another.
// Into the shared folder it is a publication (the published names, a new
// sequence in pubseq.dat, a publisher-log line); out of it a download (the
// newest whole publication); otherwise a local copy under the .dat names.
//
// Every run is all or nothing on the side it writes: the files are first
// written whole under work names, synced together, then put in place one
// rename each. A
// publication renames the student file in first and pubseq.dat last, and
// only then removes the previous student file, so a reader that finds a
// newer student file than pubseq.dat names knows a publication is being
// put in place and keeps its own data. A download moves its files through
// the data folder's journal (core/records/SetInPlace.h).

#include <functional>
#include <string>

namespace kvt {

struct ProgramState;

enum class CopyKind { Local, Download, Publication };

enum class CopyEnd {
  NotRun,          // a record open, NoPub.txt, or this station may not publish
  SamePlace,       // source and destination are one folder
  Copied,
  StaleRefused,    // the station's own entries are newer (DataRefused)
  BeingPublished,  // the shared set is being put in place: nothing taken
  Failed,          // told to the user, NoPub.txt written
};

// What the window shows while the run goes; every member may be empty.
struct CopyView {
  std::function<void(const std::string&)> notice;                          // Label4
  std::function<void(const std::string& from, const std::string& to)> folders;
  std::function<void(int value)> progress;                                 // 0 to 17
  std::function<void(int phase, bool done)> phase;                         // 1 to 3
  std::function<void()> pause;  // one repaint pause; the hold wait needs it
};

struct CopyResult {
  CopyEnd end = CopyEnd::NotRun;
  CopyKind kind = CopyKind::Local;
  std::string published;  // the student file a publication wrote
};

// The sides of a run: whether a folder is the shared folder, by its
// resolved path, never by a part of its text.
bool IsSharedFolder(ProgramState& s, const std::string& folder);

// The run for from -> to with the mode word School holds; the data
// folder is the current folder. Closes the two data files; the caller
// reopens them.
CopyResult RunDataCopy(ProgramState& s, std::string from, std::string to, const CopyView& view = {});

}  // namespace kvt
