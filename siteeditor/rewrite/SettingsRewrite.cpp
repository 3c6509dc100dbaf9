/*
 * Saves the editor's pages by building the new contents of site.dat or kvt.dat in memory and
 * writing them only once the present file has passed its check. SiteRewrite and KvtRewrite do the
 * building, tell the user when they cannot, and hand the reason back through `end`. A single file
 * then goes through the work file, while a joint save goes through ReplaceSettingsTogether. After
 * a successful write the settings are read again and the editor's dirty flag is cleared; a failed
 * save leaves that flag as it was.
 */
#include "siteeditor/rewrite/SettingsRewrite.h"

#include <optional>

#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "core/settings/KVTdata.h"
#include "core/settings/KvtFileDamage.h"
#include "core/settings/SITEdata.h"
#include "core/settings/SettingsLine.h"
#include "core/settings/SettingsTogether.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kSite = "site.dat";
constexpr const char* kKvt = "kvt.dat";
constexpr const char* kNotSaved = " Your changes were not saved.";

// A master-log line and a message; the caller's file stays as it is.
void SayNotSaved(ProgramState& s, const std::string& text) {
  WriteMasterLog(s, text);
  Tell(s, text, ui::MsgIcon::Exclamation, "Site Editor");
}

// The new text is complete in the work file before the real file is touched. A failure is told
// here, so callers only pass on WriteFailed.
bool WriteThroughWorkFile(ProgramState& s, const std::string& file, const std::vector<std::string>& lines) {
  try {
    ReplaceLines(s.fs, kRewriteWorkFile, lines);
    MoveIntoPlace(s.fs, kRewriteWorkFile, file);
    return true;
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e) + kNotSaved, ui::MsgIcon::Exclamation, "Site Editor");
    return false;
  }
}

// A missing file gives no lines instead of an error, and is then judged by the same layout or
// damage check as a file that is too short.
std::vector<std::string> LinesOf(ProgramState& s, const std::string& file) {
  return s.fs.FileExists(file) ? ReadLines(s.fs, file) : std::vector<std::string>{};
}

std::string SiteNotParsedText(int unended, const std::string& folder) {
  // `unended` 0 stands for missing header lines, any other value for the section without an end: 3
  // gives "section 3 has no "done" line."
  const std::string file = "site.dat in " + folder;
  const std::string what = unended == 0 ? " holds fewer than its 13 header lines."
                                        : " is damaged: section " + std::to_string(unended) + " has no \"done\" line.";
  return file + what + " The file was left as it is." + kNotSaved +
         " Please put back site.dat from a back-up set (Roll Back Data in the Utilities) or from another copy.";
}

// site.dat with the part replaced; nothing when the file does not read
// whole or the part would end its section early (said, and `end` set).
std::optional<std::vector<std::string>> SiteRewrite(ProgramState& s, SitePart part, const std::vector<std::string>& own,
                                                    SaveEnd& end) {
  std::vector<std::string> lines;
  try {
    lines = LinesOf(s, kSite);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e) + kNotSaved, ui::MsgIcon::Exclamation, "Site Editor");
    end = SaveEnd::WriteFailed;
    return std::nullopt;
  }
  const SiteLayout at = FindSiteLayout(lines);
  // The check comes before the part is replaced, because in a file without clear section ends the
  // new lines could overwrite a neighbouring section.
  if (!at.Whole()) {
    SayNotSaved(s, SiteNotParsedText(at.unended, s.fs.CurDir()));
    end = SaveEnd::NotParsed;
    return std::nullopt;
  }
  std::optional<std::vector<std::string>> rewritten = WithSitePart(lines, part, own);
  if (!rewritten) {
    SayNotSaved(s, "A line of the page reads as the end of its section of site.dat." + std::string(kNotSaved));
    // Refused is about the page's own lines, NotParsed about the file: here site.dat is intact and
    // the user can correct the entry and save again.
    end = SaveEnd::Refused;
  }
  return rewritten;
}

// kvt.dat with the lines changed; nothing when it is damaged (said).
std::optional<std::vector<std::string>> KvtRewrite(ProgramState& s, const std::vector<SettingChange>& changes,
                                                   SaveEnd& end) {
  std::vector<std::string> lines;
  try {
    lines = LinesOf(s, kKvt);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e) + kNotSaved, ui::MsgIcon::Exclamation, "Site Editor");
    end = SaveEnd::WriteFailed;
    return std::nullopt;
  }
  // Changes are placed by setting-line number, so damage must be ruled out first; with lines
  // missing, a value could land on another setting.
  const KvtDamage damage = FindKvtDamage(lines);
  if (damage.Any()) {
    SayNotSaved(s, KvtDamageText(damage, s.fs.CurDir()) + kNotSaved);
    end = SaveEnd::Damaged;
    return std::nullopt;
  }
  // Only the copy in memory changes here, which lets the joint save drop it without a trace.
  for (const SettingChange& change : changes) SetSettingLine(lines, change.line, change.value);
  return lines;
}

// The joint save takes whole file contents, not lines. Each line, the last included, ends in CR
// LF.
std::string LinesBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace

// n counts from 1. `at` leads from a setting line to its physical line, so if the file opens with
// a comment line, setting 1 is found at lines[1]. A FileError passes through to the caller, unlike
// in the saves.
std::string KvtSettingLine(ProgramState& s, std::size_t n) {
  const std::vector<std::string> lines = LinesOf(s, kKvt);
  const std::vector<std::size_t> at = SettingLinePositions(lines);
  return at.size() >= n ? Trim(lines[at[n - 1]]) : std::string();
}

SaveEnd SaveSitePart(ProgramState& s, SitePart part, const std::vector<std::string>& own) {
  SaveEnd end = SaveEnd::Saved;
  const auto rewritten = SiteRewrite(s, part, own, end);
  // SiteRewrite has already told the user and set `end`, so nothing is added here.
  if (!rewritten) return end;
  if (!WriteThroughWorkFile(s, kSite, *rewritten)) return SaveEnd::WriteFailed;
  // The program's tables are refreshed from the file just written, and the dirty flag is cleared
  // last; every earlier return leaves the page marked as unsaved.
  SITEdata(s);
  s.siteEditor.SiteEditorDirty = false;
  return SaveEnd::Saved;
}

// Follows the same order as SaveSitePart, with KVTdata as the re-read.
SaveEnd SaveKvtLines(ProgramState& s, const std::vector<SettingChange>& changes) {
  SaveEnd end = SaveEnd::Saved;
  const auto lines = KvtRewrite(s, changes, end);
  if (!lines) return end;
  if (!WriteThroughWorkFile(s, kKvt, *lines)) return SaveEnd::WriteFailed;
  KVTdata(s);
  s.siteEditor.SiteEditorDirty = false;
  return SaveEnd::Saved;
}

SaveEnd SaveSitePartWithKvtLines(ProgramState& s, SitePart part, const std::vector<std::string>& own,
                                 const std::vector<SettingChange>& changes) {
  SaveEnd end = SaveEnd::Saved;
  const auto site = SiteRewrite(s, part, own, end);
  if (!site) return end;
  // Both texts are finished before either file is written, so a damaged kvt.dat also stops the
  // change to site.dat.
  const auto kvt = KvtRewrite(s, changes, end);
  if (!kvt) return end;
  try {
    ReplaceSettingsTogether(s, {{kSite, LinesBytes(*site)}, {kKvt, LinesBytes(*kvt)}});
  } catch (const FileError& e) {
    // A journal still present means the change will be completed later, so the message must not
    // say it was lost. The result is WriteFailed all the same: the tables are not read again and
    // the page stays marked as unsaved.
    const bool pending = s.fs.FileExists(kSettingsJournal);
    Tell(s,
         FileErrorMessage(s, e) +
             (pending ? " Both files are finished the next time KVT reads its settings." : std::string(kNotSaved)),
         ui::MsgIcon::Exclamation, "Site Editor");
    return SaveEnd::WriteFailed;
  }
  KVTdata(s);
  SITEdata(s);
  s.siteEditor.SiteEditorDirty = false;
  return SaveEnd::Saved;
}

}  // namespace kvt
