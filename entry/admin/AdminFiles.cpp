/*
 * Turns marker paths, item rows and consequence titles into small files kept beside the data set,
 * and rewrites those files whole. ReadPolicy and SavePolicy both find an item's file through
 * PolicyFileName, so a change to its rules cuts existing policies off from their items. The shared
 * folder is empty on a station working alone, which leaves the policy folder a relative path.
 */
#include "entry/admin/AdminFiles.h"

#include <vector>

#include "core/services/ToldOnce.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "platform/text/PlainFileName.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kPhoneDialerFolder = "..\\PhoneDialer\\";
constexpr std::string_view kPolicyNameCharacters = " 1234567890-abcdefghijklmnopqrstuvwxyz";

void MakeAdminFileFolder(ProgramState& s, const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  // A bare name such as "StepUp.dat" names no folder to make.
  if (slash == std::string::npos || slash == 0) return;
  const std::string folder = path.substr(0, slash);
  if (!s.fs.FolderExists(folder)) s.fs.MkDir(folder);
}

}  // namespace

bool PhoneListExportOn(const ProgramState& s) { return s.fs.FileExists(kPhoneListExportMarker); }

void SetDefaultMarker(ProgramState& s, const std::string& path, bool on) {
  if (!on) {
    if (s.fs.FileExists(path)) s.fs.Kill(path);
    return;
  }
  if (s.fs.FileExists(path)) return;
  MakeAdminFileFolder(s, path);
  ReplaceFile(s.fs, path, "");
}

std::string PolicyFolder(const ProgramState& s) { return s.core.sharing.SharedFolder() + "Policy\\"; }

// Slashes become blanks before the shortening, so they part words too. The character filter comes
// last: a dropped comma still counts toward the 30 characters and the four letters.
std::string PolicyFileName(std::string_view itemRow) {
  std::string n = AsciiLower(std::string(itemRow));
  if (n.size() >= 3) n[2] = '-';
  for (char& ch : n) {
    if (ch == '/') ch = ' ';
  }
  if (n.size() > 30) {
    // Each word after the first kept to its first four letters, as the
    // files of existing data sets are named.
    std::size_t c = 7;
    // c is the length kept so far. "05 Disrespect toward another student" has 36 characters; c
    // runs 7, 12, 17, 22 and the result is "05-disr-towa-anot-stud.txt".
    std::size_t p = n.find(' ');
    while (p != std::string::npos) {
      n = n.substr(0, c) + "-" + n.substr(p + 1);
      c += 5;
      p = n.find(' ');
      // A word of fewer than four letters ends before c. Pulling c back to the blank after it
      // keeps letters of the next word out of the part kept.
      if (p != std::string::npos && c >= p + 1) c = p;
    }
    n = n.substr(0, c);
  }
  std::string name;
  for (char ch : n) {
    if (kPolicyNameCharacters.find(ch) != std::string_view::npos) name += ch;
  }
  return name + ".txt";
}

std::optional<std::string> ReadPolicy(ProgramState& s, std::string_view itemRow) {
  const std::string path = PolicyFolder(s) + PolicyFileName(itemRow);
  if (!s.fs.FileExists(path)) return std::nullopt;
  try {
    return ReadBounded(s.fs, path, kOutsideTextLimit);
  } catch (const FileError& e) {
    TellIfRefused(s, e, "it is shown as no policy.");
    return std::nullopt;  // an unreadable policy is shown as none
  }
}

void MakePolicyFolder(ProgramState& s) {
  const std::string folder = PolicyFolder(s);
  const std::string bare = folder.substr(0, folder.size() - 1);
  if (!s.fs.FolderExists(bare)) s.fs.MkDir(bare);
}

void SavePolicy(ProgramState& s, std::string_view itemRow, const std::string& text) {
  MakePolicyFolder(s);
  ReplaceFile(s.fs, PolicyFolder(s) + PolicyFileName(itemRow), text + "\r\n");
}

std::optional<std::string> PhoneListPath(std::string_view consequenceTitle) {
  if (!IsPlainFileName(consequenceTitle)) return std::nullopt;
  return std::string(kPhoneDialerFolder) + std::string(consequenceTitle) + ".export.text";
}

void AddToPhoneList(ProgramState& s, const std::string& path, const std::string& studentIdField) {
  MakeAdminFileFolder(s, path);
  std::vector<std::string> lines;
  if (s.fs.FileExists(path)) lines = ReadLines(s.fs, path);
  // Nothing looks for the ID among the lines read, so a student given the consequence twice is
  // listed twice.
  lines.push_back(studentIdField);
  ReplaceLines(s.fs, path, lines);
}

}  // namespace kvt
