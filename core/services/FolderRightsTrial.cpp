/*
 * Learns what a folder allows by doing it: a scratch file is written, renamed to Test, overwritten
 * under that name and deleted. The trial reaches files only through the FolderRightsOps it is
 * given, either the set built by FileSystemRightsOps or one of the caller's. The steps share the
 * two file names, so their order matters. RightsCheck turns a FileError into a failed step, and
 * RightsLine traces the result.
 */
#include "core/services/FolderRightsTrial.h"

#include <random>
#include <vector>

#include "core/services/StartUpTrace.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

// The two texts must differ, or a file left unchanged would pass the overwrite step.
constexpr const char* kRightsFirstText = "Testing";
constexpr const char* kRightsSecondText = "Overwritten";

// A check that raises an error counts as failed.
bool RightsCheck(const std::function<bool()>& check) {
  try {
    return check();
  } catch (const FileError&) {
    return false;
  }
}

// Traces the step; the first refusal is the one kept.
void RightsLine(ProgramState& s, const std::string& label, bool passed, RightRefused step, RightRefused& first) {
  Trace(s, label + (passed ? "PASSED" : "FAILED"));
  if (!passed && first == RightRefused::None) first = step;
}

}  // namespace

// The functions hold s by reference, so the returned set must not outlive it.
FolderRightsOps FileSystemRightsOps(ProgramState& s) {
  FolderRightsOps ops;
  ops.exists = [&s](const std::string& path) { return s.fs.FileExists(path); };
  // The quotes make the text one field, which firstField gives back without them for the
  // comparison.
  ops.write = [&s](const std::string& path, const std::string& text) { WriteLines(s.fs, path, {"\"" + text + "\""}); };
  ops.rename = [&s](const std::string& from, const std::string& to) { s.fs.Rename(from, to); };
  ops.firstField = [&s](const std::string& path) {
    const std::vector<std::string> lines = ReadLines(s.fs, path);
    if (lines.empty()) return std::string();
    const std::vector<std::string> fields = SplitFields(lines[0]);
    return fields.empty() ? std::string() : fields[0];
  };
  ops.remove = [&s](const std::string& path) { s.fs.Kill(path); };
  return ops;
}

RightRefused TryFolderRights(ProgramState& s, const FolderRightsOps& ops, const std::string& folder) {
  Trace(s, "Testing Privileges at: " + folder);
  Trace(s, "Checking to see if Test file already exists - someone else may be testing right now");
  const std::string test = folder + "Test";
  if (RightsCheck([&] { return ops.exists(test); })) {
    Trace(s, "Test file exits, we will try to delete it");
    try {
      ops.remove(test);
    } catch (const FileError&) {
      // The trial below finds what the folder refuses.
    }
  } else {
    Trace(s, "File isn't here, we will continue testing");
  }
  // Looks again instead of relying on the exception, so a removal that reported nothing but left
  // the file is noticed too.
  if (RightsCheck([&] { return ops.exists(test); })) {
    Trace(s, "File still here, we were not allowed to delete it. - We cannot continue with tests");
    return RightRefused::Delete;
  }
  const DateTime now = s.clock->Now();
  // The seed is the second of the day plus one, 1 to 86400: 10:00:00 gives 36001. The scratch name
  // then ends in a number from 0 to 19.
  std::minstd_rand random(static_cast<unsigned>(now.hour * 3600 + now.minute * 60 + now.second + 1));
  const std::string scratch = folder + s.core.dj + " " + std::to_string(random() % 20);
  RightRefused first = RightRefused::None;
  RightsLine(s, "Testing right to WRITE - ", RightsCheck([&] {
               ops.write(scratch, kRightsFirstText);
               // A write that raises no error is not enough: the file must be there afterwards.
               return ops.exists(scratch);
             }),
             RightRefused::Write, first);
  RightsLine(s, "Testing right to RENAME - ", RightsCheck([&] {
               ops.rename(scratch, test);
               return ops.exists(test);
             }),
             RightRefused::Rename, first);
  RightsLine(s, "Testing right to OVERWRITE - ", RightsCheck([&] {
               // After a refused rename Test may not exist; this write then makes it, which gives
               // the delete step a file to try.
               ops.write(test, kRightsSecondText);
               return ops.firstField(test) == kRightsSecondText;
             }),
             RightRefused::Overwrite, first);
  RightsLine(s, "Testing right to DELETE - ", RightsCheck([&] {
               // In a folder that took no file there is nothing to remove, so this step passes and
               // the result stays Write.
               if (ops.exists(test)) ops.remove(test);
               return !ops.exists(test);
             }),
             RightRefused::Delete, first);
  // A scratch file whose rename was refused is not left behind.
  try {
    if (ops.exists(scratch)) ops.remove(scratch);
  } catch (const FileError&) {
    // The rights found stand; a scratch file left does no harm.
  }
  return first;
}

}  // namespace kvt
