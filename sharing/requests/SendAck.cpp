/*
 * Adds one answer to those a station has waiting: the earlier lines are gathered from the work
 * file and the waiting file, the new one goes behind them, and the whole is written and renamed
 * into place.
 */
#include "sharing/requests/SendAck.h"

#include "core/services/ToldOnce.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// None also when the station took it meanwhile.
std::vector<std::string> LinesIfThere(ProgramState& s, const std::string& path) {
  return SharedLinesOrAside(s, path, kRequestFileLimit);
}

}  // namespace

void SendAck(ProgramState& s, const std::string& share, const std::string& station, const std::string& kind,
             const std::string& text) {
  const std::string base = share + station;
  const std::string ack = base + ".ack", acx = base + ".acx";
  for (const std::string& file : {ack, acx}) RefuseLink(s.fs, file);
  std::vector<std::string> lines = LinesIfThere(s, acx);
  if (s.fs.FileExists(ack)) {
    try {
      if (lines.empty()) {
        // With no leftover lines the waiting file itself becomes the work file, which also takes
        // it out of the station's reach.
        s.fs.Rename(ack, acx);
        lines = LinesIfThere(s, acx);
      } else {
        // Both: the leftover's lines first, then the waiting answers.
        for (const std::string& l : LinesIfThere(s, ack)) lines.push_back(l);
        ReplaceLines(s.fs, acx, lines);
        s.fs.Kill(ack);
      }
    } catch (const FileError& e) {
      if (e.Number() != ErrFileNotFound) throw;  // the station claimed it first
    }
  }
  lines.push_back(kind + "," + text);
  ReplaceLines(s.fs, acx, lines);
  // Until this rename the lines stand in the .acx, where a later call picks them up.
  RenameOntoFreeName(s, acx, ack);
}

}  // namespace kvt
