/*
 * Copies the settings, reports and logs that support needs into the open start-up trace, one
 * headed section after another. LogSupportFiles runs the sections in order. A FileError in the
 * settings part is traced and ends the work, while each later section is passed over by itself if
 * it fails. Some sections also change files: the system report is moved to its lasting name, and
 * two logs are cut on disk.
 */
#include "startup/diagnostics/SupportFiles.h"

#include "core/calendar/SchoolYear.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/settings/SiteFile.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/PassOver.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "startup/diagnostics/LogTail.h"
#include "startup/diagnostics/SystemInfo.h"
#include "startup/diagnostics/WorkingDirList.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

// The frame is the width handed to Rule, not derived from the text. A reworded heading needs its
// number changed too: "= Printer List & Default =" has 26 characters and is passed 26.
void SupportBanner(ProgramState& s, const std::string& text, std::size_t frame) {
  Trace(s, Rule(static_cast<int>(frame)));
  Trace(s, text);
  Trace(s, Rule(static_cast<int>(frame)));
}

void SupportFileLines(ProgramState& s, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) Trace(s, line);
}

void NewYearNoteSection(ProgramState& s) {
  if (!s.fs.FileExists("NewYearInstall.txt")) {
    SupportBanner(s, "= NewYearInstall.txt not on this machine =", 42);
    return;
  }
  SupportBanner(s, "= NewYearInstall.txt contains: =", 32);
  SupportFileLines(s, ReadLines(s.fs, "NewYearInstall.txt"));
}

void PrinterSection(ProgramState& s) {
  SupportBanner(s, "= Printer List & Default =", 26);
  // Without a host there is no printer to ask, so the list and the selection are both left out and
  // just the closing rule follows.
  if (s.host) {
    Printer& printer = s.host->printer();
    // Read before KVTprinter.txt is applied, so the list marks the printer that was current until
    // then.
    const std::string current = printer.DeviceName();
    for (const std::string& name : printer.PrinterNames()) {
      // The first zone is written even when empty, which keeps the names in one column.
      Trace(s, ZoneLine().Zone(name == current ? "  Default >>>" : "").Zone(StarredNetworkName(name)).Text());
    }
    if (s.fs.FileExists("KVTprinter.txt")) {
      const std::vector<std::string> kept = ReadLines(s.fs, "KVTprinter.txt");
      const std::string name = kept.empty() ? std::string() : kept[0];
      // A printer no longer installed leaves the current one in place.
      printer.SelectPrinter(name);
      Trace(s, "Using KVT selected printer: " + name);
    }
  }
  Trace(s, Rule(26));
}

// The shared path is joined straight to file names, so it must already end with its separator.
void SettingsSections(ProgramState& s, const std::string& shared) {
  SupportBanner(s, "= kvt.dat contains: =", 21);
  SupportFileLines(s, ReadLines(s.fs, "kvt.dat"));
  SupportBanner(s, "= site.dat contains: =", 22);
  // Tracing the raw lines here would put the verification line into the trace in readable form.
  SupportFileLines(s, SiteDumpLines(ReadLines(s.fs, "site.dat")));
  SupportBanner(s, "= teacher.dat contains: =", 25);
  const std::vector<std::string> staff = ReadLines(s.fs, "teacher.dat");
  SupportFileLines(s, staff);
  Trace(s, "Number of Staff Codes: " + std::to_string(staff.size()));
  if (!s.fs.FileExists("dtbs.dat")) {
    Trace(s, "dtbs not active");
  } else {
    Trace(s, "");
    SupportBanner(s, "= dtbs.dat contains: =", 22);
    SupportFileLines(s, ReadLines(s.fs, "dtbs.dat"));
  }
  Trace(s, "");
  SupportBanner(s, "= User Report: hosts.txt contains: =", 36);
  if (s.fs.FileExists(shared + "hosts.txt")) {
    const std::vector<std::string> hosts = ReadBoundedLines(s.fs, shared + "hosts.txt", kSmallMarkerLimit);
    SupportFileLines(s, hosts);
    Trace(s, "Number of Hosts: " + std::to_string(hosts.size()));
  } else {
    Trace(s, shared + "hosts.txt does not exist!");
  }
  Trace(s, "");
  // The file names below are appended directly, so TnLFolderName has to supply the closing
  // separator.
  const std::string tnl = shared + TnLFolderName(s);
  // Leaving here skips nothing else, because the two files of this folder are the last part of the
  // section.
  if (!s.fs.FolderExists(tnl)) return;
  Trace(s, "Testing: " + tnl + "TnL-Times.txt");
  for (const char* name : {"TnL-Times.txt", "TnL-Locations.txt"}) {
    const std::string path = tnl + name;
    if (!s.fs.FileExists(path)) {
      const std::string text = "TnL folder exits, but there is no: " + path;
      // The path varies in length, so the frame is taken from the text. The loop then goes on, and
      // one missing file does not hide the other.
      SupportBanner(s, text, text.size());
      continue;
    }
    Trace(s, "");
    const std::string text = "= " + path + " contains: =";
    SupportBanner(s, text, text.size());
    SupportFileLines(s, ReadLines(s.fs, path));
  }
}

void SystemInfoSection(ProgramState& s) {
  if (s.fs.FileExists(kSystemInfoWorkFile)) {
    // The old report goes only when a new one is waiting. A start that collected nothing traces
    // the report kept from before. FindHostName reads SystemInfo.txt, so it sees a newly collected
    // report only after this move.
    if (s.fs.FileExists("SystemInfo.txt")) s.fs.Kill("SystemInfo.txt");
    s.fs.Rename(kSystemInfoWorkFile, "SystemInfo.txt");
  }
  if (!s.fs.FileExists("SystemInfo.txt")) {
    SupportBanner(s, "=  System Info was not collected  =", 35);
    return;
  }
  SupportBanner(s, "=      System Info      =", 25);
  for (const std::string& line : WithoutUpdateList(ReadLines(s.fs, "SystemInfo.txt"))) {
    // Starring is done line by line on the way to the trace; the report on disk keeps its text.
    Trace(s, StarredNetworkName(line));
  }
}

void ListingSection(ProgramState& s) {
  if (!s.fs.FileExists(kWorkingDirFile)) {
    SupportBanner(s, "=  KVTDIR Directory was not collected =", 39);
    return;
  }
  SupportBanner(s, "=      KVTDIR Directory  =", 25);
  SupportFileLines(s, ReadLines(s.fs, kWorkingDirFile));
}

void MasterLogSection(ProgramState& s) {
  const std::string path = MasterLogPath(s);
  Trace(s, "");
  Trace(s, "Testing for " + path);
  if (!s.fs.FileExists(path)) {
    Trace(s, "No MasterLog at this time --> " + path);
    return;
  }
  SupportBanner(s, "= MasterLog contains: =", 24);
  // This shortens the master log on disk as well as in the trace; lines before the last 200 are
  // gone afterwards.
  SupportFileLines(s, CutLogToTail(s.fs, path, kMasterLogTail));
}

void DataLogSection(ProgramState& s) {
  for (int k = 0; k < 3; ++k) Trace(s, "");
  Trace(s, "Testing for log.dat");
  if (!s.fs.FileExists("Log.dat")) {
    Trace(s, "No 'log.dat' at this time");
    return;
  }
  SupportBanner(s, "= log.dat contains: =", 21);
  SupportFileLines(s, ReadLines(s.fs, "Log.dat"));
}

void PublisherLogSection(ProgramState& s, const std::string& shared) {
  Trace(s, "");
  Trace(s, "");
  const std::string path = shared + "PubLog." + YearFolderName(s) + ".txt";
  if (!s.fs.FileExists(path)) {
    SupportBanner(s, "File: " + path + " does not exist", 31);
    return;
  }
  SupportBanner(s, "= " + path + " contains: =", 25);
  // The publisher log in the shared folder is itself cut to 80 lines here, so the cut holds for
  // whatever else reads that file.
  SupportFileLines(s, CutLogToTail(s.fs, path, kPublisherLogTail));
}

constexpr PassReason kSectionLeftOut = "a section that cannot be read is missing from the file, never a stop";

}  // namespace

std::string StarredNetworkName(const std::string& text) {
  std::string out = text;
  // Only the first pair of backslashes is split; a text without a pair comes back unchanged.
  const std::size_t at = out.find("\\\\");
  if (at != std::string::npos) out.insert(at + 1, "*");
  return out;
}

std::vector<std::string> WithoutUpdateList(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  bool skipping = false;
  for (const std::string& line : lines) {
    if (line.rfind("Hot", 0) == 0) {
      skipping = true;
      continue;
    }
    // Blank or indented lines are dropped only while inside the list. After "Hotfix(s): 2", the
    // line "  [01]: x" goes and "Network Card" ends the skipping and is kept. The cast keeps bytes
    // above 127 from counting as negative, which would make them look like blanks.
    if (skipping && (line.empty() || static_cast<unsigned char>(line[0]) <= ' ')) continue;
    skipping = false;
    out.push_back(line);
  }
  return out;
}

// The order of the calls is the order of the sections in the trace.
void LogSupportFiles(ProgramState& s) {
  const std::string shared = s.core.sharing.SharedFolder();
  NewYearNoteSection(s);
  PrinterSection(s);
  try {
    Trace(s, "");
    Trace(s, "");
    Trace(s, ZoneLine().Zone("").Zone("").Zone("---- DATA FILES ----").Text());
    SettingsSections(s, shared);
  } catch (const FileError& e) {
    Trace(s, "Error Found in Sub:LogSupportFiles");
    Trace(s, "Error #" + std::to_string(e.Number()));
    Trace(s, e.what());
    // The sections below are not tried after a settings error, so the trace ends with the error's
    // number and text.
    return;
  }
  for (void (*section)(ProgramState&) : {SystemInfoSection, ListingSection, MasterLogSection, DataLogSection}) {
    // Each section has its own PassOver, so a failure costs the rest of that section and the next
    // one still runs. Lines it had already traced stay.
    PassOver(kSectionLeftOut, [&] { section(s); });
  }
  // Called apart from the loop because it also needs the shared path, which the loop's function
  // type does not carry.
  PassOver(kSectionLeftOut, [&] { PublisherLogSection(s, shared); });
}

}  // namespace kvt
