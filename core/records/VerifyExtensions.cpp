#include "core/records/VerifyExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/DataLog.h"
#include "data/ExtensionRecord.h"
#include "core/services/LogStamp.h"
#include "core/services/Text.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/RecordFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"

namespace kvt {
namespace {

constexpr std::size_t kSlotsAndSlash = kExtensionSlots * HistoryEntry::kWidth + 1;
const std::string kRule(40, '=');

// The number a header record holds, within what a record number can be.
std::uint32_t HeaderNumber(const std::string& bytes) {
  const double v = Val(bytes);
  if (!(v >= 1)) return 0;
  if (v >= static_cast<double>(UINT32_MAX)) return UINT32_MAX;
  return static_cast<std::uint32_t>(std::floor(v));
}

// The student-name tail after the "/": the name copy of a whole record,
// else the text after the first "/"; cut at the line end, since it goes
// into a caption and a log line.
std::string TitleOf(const std::string& record) {
  std::size_t slash = kSlotsAndSlash - 1;
  if (record.size() <= slash || record[slash] != '/') slash = record.find('/');
  if (slash == std::string::npos) return "Extend.dat Error";
  std::string title = record.substr(slash + 1);
  title.resize(std::min(title.size(), title.find_first_of("\r\n")));
  return RTrim(title);
}

struct Finding {
  std::uint32_t i = 0, n = 0, total = 0;
  std::string title;
};

// Log.dat: a dated first line, continuation lines, the closing rule.
void LogBlock(ProgramState& s, const std::string& first, const std::vector<std::string>& rest) {
  ZoneLine line = StampedZoneLine(s);
  if (!first.empty()) line.Zone(first);
  AppendDataLogLine(s, line.Text());
  for (const std::string& text : rest) WriteDataLogContinuation(s, text);
  AppendDataLogLine(s, kRule);
}

std::string Total(const Finding& f) { return "             RXtotal =" + Str(f.total); }
std::string Number(const Finding& f) { return "    Extension Number =" + Str(f.i); }
std::string Count(const Finding& f) { return "Number of Extensions =" + Str(f.n); }

void AskForMail(ProgramState& s, const Finding& f) {
  Tell(s,
             "Please email a copy of the files 'maindata.dat', 'extend.dat' and 'Log.dat' to " +
                 s.install.supportAddress + " ASAP",
             ui::MsgIcon::Critical, f.title);
}

ui::MsgResult AskToRepair(ProgramState& s, const Finding& f) {
  ui::MessageRequest question;
  question.prompt =
      "An error was found in a student record. A clean copy of the same record has been found."
      " Would you like to repair this record now?";
  question.buttons = ui::MsgButtons::YesNoCancel;
  question.icon = ui::MsgIcon::Exclamation;
  question.title = f.title;
  return Ask(s, question);
}

// One record with foreign text; true when it was repaired.
bool HandleForeignText(ProgramState& s, RecordFile& mirror, const Finding& f) {
  if (f.total < f.i) {
    LogBlock(s, "", {"Found at Start Up", "GetModuleHandleA Succeeded", "No clean copy exists!", Total(f),
                     Number(f), Count(f), f.title});
    AskForMail(s, f);
    return false;
  }
  const std::string clean = mirror.Read(f.i);
  if (static_cast<unsigned char>(clean.front()) <= 32) {
    LogBlock(s, "Found at Start Up",
             {"GetModuleHandleA Succeeded", "RX.dat contains empty extension", "    Extension number =" + Str(f.i),
              "Number of extensions = " + Str(f.n), f.title, "Email prompt"});
    AskForMail(s, f);
    return false;
  }
  switch (AskToRepair(s, f)) {
    case ui::MsgResult::Yes:
      s.core.extendFile.Write(f.i, clean);
      LogBlock(s, "Found at Start Up",
               {"GetModuleHandleA Succeeded", "User selected repair", Total(f), Number(f), Count(f), f.title});
      return true;
    case ui::MsgResult::Cancel:
      LogBlock(s, "Found at Start Up",
               {"GetModuleHandleA Succeeded", "User selected CANCEL - Program terminated", f.title, Total(f),
                Number(f), Count(f)});
      mirror.Close();
      EndProgram("User selected CANCEL - Program terminated");
    default:
      LogBlock(s, "Found at Start Up",
               {"GetModuleHandleA Succeeded", "User selected no repair - Email Prompt", f.title, Total(f),
                Number(f), Count(f)});
      AskForMail(s, f);
      return false;
  }
}

// The mirror read in order a block at a time: it is only compared with,
// so it is never held whole beside the data files.
class MirrorBlocks {
 public:
  explicit MirrorBlocks(RecordFile& mirror) : mirror_(mirror) {}
  bool Holds(std::uint32_t i, std::string_view record) {
    if (first_ == 0 || i < first_ || i - first_ >= kRecords) {
      mirror_.ReadRecords(i, kRecords, block_);
      first_ = i;
    }
    const std::size_t n = mirror_.RecordLength();
    return record.size() == n && std::string_view(block_).substr(std::size_t{i - first_} * n, n) == record;
  }

 private:
  static constexpr std::uint32_t kRecords = 512;
  RecordFile& mirror_;
  std::string block_;
  std::uint32_t first_ = 0;
};

void CompareWithMirror(ProgramState& s, RecordFile& mirror) {
  RecordFile& extend = s.core.extendFile;
  // Every record of both files is compared: each is read once.
  const RecordFile::Sweep extensions(extend);
  MirrorBlocks copies(mirror);
  Finding f;
  f.n = HeaderNumber(extend.Read(1));
  f.total = HeaderNumber(mirror.Read(1));
  // A damaged header may name records far beyond the file; there is
  // nothing to compare there.
  const std::uint32_t last = std::min(f.n, extend.RecordCount());
  std::string read;
  for (std::uint32_t i = 1; i <= last; ++i) {
    if (HoldsForeignText(extend.View(i, read))) {
      f.i = i;
      f.title = TitleOf(std::string(extend.View(i, read)));
      if (!HandleForeignText(s, mirror, f)) continue;
    }
    // Read again: the repair may have written it.
    const std::string_view current = extend.View(i, read);
    if (!copies.Holds(i, current)) mirror.Write(i, std::string(current));
  }
}

void DropMirror(ProgramState& s, RecordFile& mirror) {
  mirror.Close();
  try {
    if (s.fs.FileExists(kExtensionMirrorFile)) s.fs.Kill(kExtensionMirrorFile);
  } catch (const FileError&) {
    // Left for the next start, which compares against it again.
  }
}

}  // namespace

bool HoldsForeignText(std::string_view record) {
  const std::string_view checked = record.substr(0, std::min(record.size(), kSlotsAndSlash));
  return checked.find("Load") != std::string_view::npos || checked.find("SoundUtils") != std::string_view::npos;
}

void VerifyExtensions(ProgramState& s) {
  if (!s.fs.FileExists(kDataLogFile)) {
    WriteDataLog(s, "Log Created at Start Up");
    AppendDataLogLine(s, kRule);
  }
  RecordFile mirror;
  try {
    mirror = RecordFile(s.fs, kExtensionMirrorFile, ExtensionRecord::kLength);
    CompareWithMirror(s, mirror);
    mirror.Close();
  } catch (const FileError&) {
    DropMirror(s, mirror);
  } catch (const std::filesystem::filesystem_error&) {
    DropMirror(s, mirror);
  }
}

}  // namespace kvt
