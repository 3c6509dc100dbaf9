#include "core/settings/PhotoSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "core/records/PhotoLinks.h"
#include "core/services/MasterLog.h"
#include "core/calendar/SchoolYear.h"
#include "core/settings/SettingsFile.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"
#include "core/services/StartUpTrace.h"
#include "core/windows/WaitWindow.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

constexpr const char* kLinkFileName = "IDlink.txt";
constexpr const char* kSharedLinkFileName = "IDLink.txt";

std::string WithoutTrailingSlash(std::string path) {
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

bool IsWorkFileName(const std::string& name) {
  const std::string lower = AsciiLower(name);
  return lower.ends_with(".tmp");
}

bool Sharing(const ProgramState& s) { return !s.core.sharing.SharedFolder().empty(); }

// kvt.dat lines 12 to 14 (or 13 and 14) get the photo settings now in force.
// A file that cannot be rewritten keeps its lines; this run uses the new
// values and the next start tries again.
bool RecordPhotoLines(ProgramState& s, bool withPreset) {
  const KvtSettings& k = s.core.kvt;
  std::vector<SettingChange> changes;
  if (withPreset) changes.push_back({12, "photos"});
  changes.push_back({13, k.PhotoLinkFile});
  changes.push_back({14, WithoutTrailingSlash(k.PhotoFolder)});
  try {
    RewriteSettingLines(s.fs, "kvt.dat", changes);
    return true;
  } catch (const FileError& e) {
    WriteMasterLog(s, std::string("kvt.dat could not take the photo paths: ") + e.what() + " " + e.Path());
    return false;
  }
}

// A "photos" folder with a link file in the data folder turns photos on.
bool DetectPhotoFolder(ProgramState& s) {
  KvtSettings& k = s.core.kvt;
  if (k.Photos || !s.fs.FolderExists("photos")) return false;
  const std::vector<std::string> found = s.fs.List(std::string("photos\\") + kLinkFileName);
  if (found.empty()) return false;
  k.Photos = true;
  k.PhotoFolder = s.fs.CurDir() + "\\Photos\\";
  k.PhotoLinkFile = k.PhotoFolder + found.front();
  const bool rewritten = RecordPhotoLines(s, true);
  Tell(s, "Your new photos have been detected and linked to your KVT program.");
  return rewritten;
}

// Photo paths under last year's folder move to this year's.
bool CarryPhotosIntoThisYear(ProgramState& s) {
  KvtSettings& k = s.core.kvt;
  if (!k.Photos) return false;
  const std::string lastYear = LastYearFolderName(s);
  const std::string thisYear = YearFolderName(s);
  const std::string folder = WithYearFolder(k.PhotoFolder, lastYear, thisYear);
  if (folder == k.PhotoFolder) return false;
  k.PhotoFolder = folder;
  k.PhotoLinkFile = WithYearFolder(k.PhotoLinkFile, lastYear, thisYear);
  return RecordPhotoLines(s, false);
}

// The shared link file over this station's, only when it is whole and
// names bare photo files; another station may be writing it, and what it
// holds came from elsewhere. False (said in the master log) when refused.
bool AdoptSharedLinkFile(ProgramState& s) {
  const std::string shared = SharedPhotoFolder(s) + kSharedLinkFileName;
  const std::string fault = LinkFileFault(ReadBoundedLines(s.fs, shared, kOutsideTextLimit));
  if (!fault.empty()) {
    WriteMasterLog(s, "The shared photo link file " + shared + " was not taken: " + fault);
    return false;
  }
  CopyWholeBounded(s.fs, shared, s.core.kvt.PhotoLinkFile, kOutsideTextLimit);
  return true;
}

// A station that shares takes the shared link file when it has none. A
// replacement cut short on a share that refuses rename-over leaves the old
// file aside, which is put back first.
void ReadLinkFile(ProgramState& s) {
  KvtSettings& k = s.core.kvt;
  if (!k.PhotoLinkFile.empty()) FinishCutReplace(s.fs, k.PhotoLinkFile);
  if (!s.fs.FileExists(k.PhotoLinkFile) && Sharing(s) &&
      s.fs.FileExists(s.core.sharing.SharedFolder() + PhotoCounterName(s))) {
    MakeFolderUnlessThere(s.fs, k.PhotoFolder);
    AdoptSharedLinkFile(s);
  }
  const std::vector<std::string> lines = ReadLines(s.fs, k.PhotoLinkFile);
  k.PhotoLinkFields = CountLinkFields(lines.empty() ? std::string() : lines.front());
}

void SyncWithSharedFolder(ProgramState& s) {
  KvtSettings& k = s.core.kvt;
  const std::string sharedCounter = s.core.sharing.SharedFolder() + PhotoCounterName(s);
  const std::string localCounter = PhotoCounterName(s);
  if (!s.fs.FileExists(sharedCounter)) WritePhotoCounter(s.fs, sharedCounter, 0);
  if (!s.fs.FileExists(localCounter)) WritePhotoCounter(s.fs, localCounter, 1);
  const long shared = ReadPhotoCounter(s.fs, sharedCounter);
  const long local = ReadPhotoCounter(s.fs, localCounter);
  const std::string sharedFolder = SharedPhotoFolder(s);
  if (shared < local) {
    SyncPhotos(s, k.PhotoFolder, sharedFolder);
    // The link file reaches the shared folder before the counters say it is there.
    CopyWhole(s.fs, k.PhotoLinkFile, sharedFolder + kSharedLinkFileName);
    WritePhotoCounter(s.fs, sharedCounter, local + 1);
    WritePhotoCounter(s.fs, localCounter, local + 1);
  } else if (shared > local) {
    SyncPhotos(s, sharedFolder, k.PhotoFolder);
    // A refused shared file leaves the counter as it was, so the next start looks again.
    if (AdoptSharedLinkFile(s)) WritePhotoCounter(s.fs, localCounter, shared);
  }
}

// The shared link file's lines to merge with; nothing for a missing one or
// one that could not be adopted, which this station's file replaces whole.
std::optional<std::vector<std::string>> SharedLinkLines(ProgramState& s, const std::string& path) {
  if (!s.fs.FileExists(path)) return std::nullopt;
  std::vector<std::string> lines = ReadBoundedLines(s.fs, path, kOutsideTextLimit);
  if (!LinkFileFault(lines).empty()) return std::nullopt;
  return lines;
}

void PhotosOff(ProgramState& s, const std::string& message, const FileError& e) {
  Trace(s, "--- ERROR TRAP - KVTdata/PhotoXrefErrorRead/" + Str(e.Number()) + " " + e.what());
  Tell(s, message);
  s.core.kvt.Photos = false;
}

}  // namespace

std::string PhotoCounterName(const ProgramState& s) { return "Photos" + YearFolderName(s); }

std::string SharedPhotoFolder(const ProgramState& s) {
  return s.core.sharing.SharedFolder() + "StuPics" + YearFolderName(s) + "\\";
}

long ReadPhotoCounter(const FileSystem& fs, const std::string& path) {
  const std::vector<std::string> lines = ReadBoundedLines(fs, path, kSmallMarkerLimit);
  if (lines.empty()) return 0;
  const double value = Val(lines.front());
  // A counter far beyond any real number of photo changes is damaged;
  // capping it keeps the arithmetic on it sound.
  if (!(value > 0)) return 0;
  return static_cast<long>(std::min(std::floor(value), 1e9));
}

void WritePhotoCounter(FileSystem& fs, const std::string& path, long value) {
  ReplaceLines(fs, path, {std::to_string(value)});
}

long CountLinkFields(const std::string& firstLine) {
  return 1 + static_cast<long>(std::count(firstLine.begin(), firstLine.end(), ','));
}

double PhotoRatioFrom(const std::vector<std::string>& ratioLines) {
  return ratioLines.empty() ? 0 : Val(ratioLines.front());
}

std::string WithYearFolder(const std::string& path, const std::string& lastYear, const std::string& thisYear) {
  std::string out;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
    const std::string part = path.substr(start, end - start);
    out += NamesEqual(part, lastYear) ? thisYear : part;
    if (end == path.size()) break;
    out += path[end];
    start = end + 1;
  }
  return out;
}

bool RunPhotoSteps(ProgramState& s) {
  KvtSettings& k = s.core.kvt;
  bool rewritten = DetectPhotoFolder(s);
  rewritten = CarryPhotosIntoThisYear(s) || rewritten;
  if (!k.Photos) return rewritten;
  try {
    ReadLinkFile(s);
  } catch (const FileError& e) {
    PhotosOff(s, "Unable to locate photo link file " + k.PhotoLinkFile, e);
    return rewritten;
  }
  try {
    const std::string ratio = k.PhotoFolder + "ratio.txt";
    if (s.fs.FileExists(ratio)) k.PhotoRatio = PhotoRatioFrom(ReadLines(s.fs, ratio));
    if (Sharing(s)) SyncWithSharedFolder(s);
  } catch (const FileError& e) {
    PhotosOff(s, std::string("Unable to update student photos: ") + e.what() + " " + e.Path(), e);
  }
  return rewritten;
}

bool SharePhotoChanges(ProgramState& s, const std::vector<std::string>& before) {
  const KvtSettings& k = s.core.kvt;
  const std::string sharedCounter = s.core.sharing.SharedFolder() + PhotoCounterName(s);
  if (!k.Photos || !Sharing(s) || !s.fs.FileExists(sharedCounter)) return false;
  const std::string sharedFolder = SharedPhotoFolder(s);
  SyncPhotos(s, k.PhotoFolder, sharedFolder);
  // Photos another station shared since this one last looked, for its lines kept below.
  if (ReadPhotoCounter(s.fs, sharedCounter) > ReadPhotoCounter(s.fs, PhotoCounterName(s)))
    SyncPhotos(s, sharedFolder, k.PhotoFolder);
  const std::vector<std::string> mine = ReadLinkLines(s);
  const std::string sharedLinks = sharedFolder + kSharedLinkFileName;
  // The shared copy keeps every other student's lines: another station may
  // have saved since this one last took it.
  const std::optional<std::vector<std::string>> shared = SharedLinkLines(s, sharedLinks);
  const std::vector<std::string> merged = shared ? MergedLinkLines(before, mine, *shared) : mine;
  if (merged != mine) ReplaceLinkFile(s, merged);
  CopyWhole(s.fs, k.PhotoLinkFile, sharedLinks);
  const long raised = ReadPhotoCounter(s.fs, sharedCounter) + 1;
  WritePhotoCounter(s.fs, sharedCounter, raised);
  WritePhotoCounter(s.fs, PhotoCounterName(s), raised);
  return true;
}

void SyncPhotos(ProgramState& s, const std::string& source, const std::string& target) {
  if (!s.fs.FolderExists(source)) return;
  if (!s.fs.FolderExists(target)) s.fs.MkDir(target);
  const std::vector<std::string> names = s.fs.List(source);
  std::set<std::string> present;
  for (const std::string& name : s.fs.List(target)) present.insert(AsciiLower(name));

  const std::string caption = target.find("c:") != std::string::npos
                                  ? "\r\n Updating student photos from your network"
                                  : "\r\n Updating student photos on your network";
  WaitWindow wait(s, caption, names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    wait.Progress(i);
    if (IsWorkFileName(names[i])) continue;  // another station's copy still under way
    // Whole or not at all: a copy is never overwritten, so a torn one would stay.
    if (present.insert(AsciiLower(names[i])).second) CopyWhole(s.fs, source + names[i], target + names[i]);
  }
}

}  // namespace kvt
