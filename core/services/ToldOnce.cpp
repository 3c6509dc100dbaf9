/*
 * Handles shared files that the bounded reader refuses: they are renamed out of the way, the user
 * is told, and the caller gets an empty list to go on with. TellOnceARun keeps the texts already
 * told in ToldOnceARun, and the other functions that tell the user go through it.
 */
#include "core/services/ToldOnce.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {

bool IsRefusedFile(const FileError& e) {
  return e.Number() == ErrNotPlainFile || e.Number() == ErrFileTooLarge || e.Number() == ErrLinkRefused;
}

bool TellOnceARun(ProgramState& s, const std::string& text) {
  // The whole text is the key, so the same refusal of another path is told separately. It is
  // entered before the box opens, so a repeat during the box stays silent.
  if (!s.core.sharing.ToldOnceARun.insert(text).second) return false;
  WriteMasterLog(s, text);
  Tell(s, text, ui::MsgIcon::Exclamation, "Shared Folder");
  return true;
}

bool TellIfRefused(ProgramState& s, const FileError& e, const std::string& outcome) {
  if (!IsRefusedFile(e)) return false;
  TellOnceARun(s, FileErrorMessage(s, e) + " KVT never writes such a file there: " + outcome);
  return true;
}

std::string SetAsideRefused(ProgramState& s, const std::string& path) {
  // A bound: whoever plants files faster than this is told of each.
  constexpr int kAsideNames = 20;
  for (int n = 1;; ++n) {
    const std::string aside = path + ".refused" + (n == 1 ? "" : std::to_string(n));
    try {
      s.fs.Rename(path, aside);
      return aside;
    } catch (const FileError& e) {
      // Only a taken name leads to another try: x.refused, x.refused2 and so on up to x.refused20,
      // after which the error goes to the caller.
      if (e.Number() != ErrFileAlreadyExists || n == kAsideNames) throw;
    }
  }
}

std::vector<std::string> SharedLinesOrAside(ProgramState& s, const std::string& path, std::size_t limit) {
  try {
    return ReadBoundedLines(s.fs, path, limit);
  } catch (const FileError& e) {
    if (e.Number() == ErrFileNotFound) return {};
    // Other failures must not count as empty, or a caller that rewrites the file whole would drop
    // its lines.
    if (!IsRefusedFile(e)) throw;
    const std::string aside = SetAsideRefused(s, path);
    TellOnceARun(s, FileErrorMessage(s, e) + " No KVT station writes such a file there: it was moved aside as " +
                        aside + ", and the work goes on without it.");
    return {};
  }
}

void RenameOntoFreeName(ProgramState& s, const std::string& from, const std::string& to) {
  try {
    s.fs.Rename(from, to);
    return;
  } catch (const FileError& e) {
    // A plain file under the target name is left alone and the error passed on.
    if (e.Number() != ErrFileAlreadyExists || s.fs.FileExists(to)) throw;
  }
  // Called for its side effect of moving a refused file aside; the lines are not used.
  SharedLinesOrAside(s, to, kSmallMarkerLimit);
  s.fs.Rename(from, to);
}

}  // namespace kvt
