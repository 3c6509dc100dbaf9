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
  // The mirror's records from i to the end of the block read with i (a
  // block is read when i lies outside the one held).
  std::string_view From(std::uint32_t i) {
    if (first_ == 0 || i < first_ || i - first_ >= kRecords) {
      mirror_.ReadRecords(i, kRecords, block_);
      first_ = i;
    }
    return std::string_view(block_).substr(std::size_t{i - first_} * mirror_.RecordLength());
  }
  bool Holds(std::uint32_t i, std::string_view record) {
    const std::size_t n = mirror_.RecordLength();
    return record.size() == n && From(i).substr(0, n) == record;
  }

 private:
  static constexpr std::uint32_t kRecords = 512;
  RecordFile& mirror_;
  std::string block_;
  std::uint32_t first_ = 0;
};

// Whether any record of records (each n bytes) holds foreign text where
// HoldsForeignText looks: the whole run searched at once, a find counted
// only where it lies inside one record's slots and "/". Each text is
// looked for by a byte of it that entries seldom hold, not by its first.
bool AnyForeignText(std::string_view records, std::size_t n) {
  struct Foreign {
    std::string_view text;
    std::size_t seldom;  // the byte of text looked for
  };
  static constexpr Foreign kForeign[] = {{"Load", 1}, {"SoundUtils", 6}};
  const std::size_t checked = std::min(n, kSlotsAndSlash);
  for (const Foreign& f : kForeign) {
    for (std::size_t at = records.find(f.text[f.seldom], f.seldom); at != std::string_view::npos;
         at = records.find(f.text[f.seldom], at + 1)) {
      const std::size_t begin = at - f.seldom;
      if (records[begin] != f.text[0] || begin % n + f.text.size() > checked) continue;
      if (records.substr(begin, f.text.size()) == f.text) return true;
    }
  }
  return false;
}

// How many records from i on (to the end of the mirror's block read with
// i, at most to last) need nothing: all of them as the mirror holds them,
// none with foreign text, compared at once in the sweep's copy. 0 when
// any of them needs a look of its own.
std::uint32_t AlikeFrom(RecordFile& extend, MirrorBlocks& copies, std::uint32_t i, std::uint32_t last) {
  const std::string* swept = extend.SweptBytes();
  const std::size_t n = extend.RecordLength();
  if (!swept || n != ExtensionRecord::kLength) return 0;
  const std::string_view mirror = copies.From(i);
  const std::size_t records = std::min<std::size_t>(mirror.size() / n, std::size_t{last - i} + 1);
  const std::size_t at = std::size_t{i - 1} * n;
  if (at + records * n > swept->size()) return 0;
  const std::string_view ours = std::string_view(*swept).substr(at, records * n);
  if (ours != mirror.substr(0, records * n) || AnyForeignText(ours, n)) return 0;
  return static_cast<std::uint32_t>(records);
}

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
  for (std::uint32_t i = 1; i <= last;) {
    // Most blocks need nothing; one that does is looked at record by record.
    if (const std::uint32_t alike = AlikeFrom(extend, copies, i, last); alike != 0) {
      i += alike;
      continue;
    }
    const std::uint32_t blockEnd = i + static_cast<std::uint32_t>(copies.From(i).size() / mirror.RecordLength());
    for (; i < blockEnd && i <= last; ++i) {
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
