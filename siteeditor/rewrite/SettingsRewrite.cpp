#include "siteeditor/rewrite/SettingsRewrite.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "core/settings/KVTdata.h"
#include "core/settings/KvtFileDamage.h"
#include "core/settings/SITEdata.h"
#include "core/settings/SettingsLine.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kSite = "site.dat";
constexpr const char* kKvt = "kvt.dat";
constexpr const char* kNotSaved = " Your changes were not saved.";

// A master-log line and a message; the caller's file stays as it is.
void SayNotSaved(ProgramState& s, const std::string& text) {
  try {
    WriteMasterLog(s, text);
  } catch (const FileError&) {
    // A program folder that takes no log line does not keep the message back.
  }
  Tell(s, text, ui::MsgIcon::Exclamation, "Site Editor");
}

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

std::vector<std::string> LinesOf(ProgramState& s, const std::string& file) {
  return s.fs.FileExists(file) ? ReadLines(s.fs, file) : std::vector<std::string>{};
}

}  // namespace

std::string SiteNotParsedText(int unended, const std::string& folder) {
  const std::string file = "site.dat in " + folder;
  const std::string what = unended == 0 ? " holds fewer than its 13 header lines."
                                        : " is damaged: section " + std::to_string(unended) + " has no \"done\" line.";
  return file + what + " The file was left as it is." + kNotSaved +
         " Please put back site.dat from a back-up set (Roll Back Data in the Utilities) or from another copy.";
}

SaveEnd SaveSitePart(ProgramState& s, SitePart part, const std::vector<std::string>& own) {
  std::vector<std::string> lines;
  try {
    lines = LinesOf(s, kSite);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e) + kNotSaved, ui::MsgIcon::Exclamation, "Site Editor");
    return SaveEnd::WriteFailed;
  }
  const SiteLayout at = FindSiteLayout(lines);
  if (!at.Whole()) {
    SayNotSaved(s, SiteNotParsedText(at.unended, s.fs.CurDir()));
    return SaveEnd::NotParsed;
  }
  const std::optional<std::vector<std::string>> rewritten = WithSitePart(lines, part, own);
  if (!rewritten) {
    SayNotSaved(s, "A line of the page reads as the end of its section of site.dat." + std::string(kNotSaved));
    return SaveEnd::Refused;
  }
  if (!WriteThroughWorkFile(s, kSite, *rewritten)) return SaveEnd::WriteFailed;
  SITEdata(s);
  s.siteEditor.SiteEditorDirty = false;
  return SaveEnd::Saved;
}

SaveEnd SaveKvtLines(ProgramState& s, const std::vector<SettingChange>& changes) {
  std::vector<std::string> lines;
  try {
    lines = LinesOf(s, kKvt);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e) + kNotSaved, ui::MsgIcon::Exclamation, "Site Editor");
    return SaveEnd::WriteFailed;
  }
  const KvtDamage damage = FindKvtDamage(lines);
  if (damage.Any()) {
    SayNotSaved(s, KvtDamageText(damage, s.fs.CurDir()) + kNotSaved);
    return SaveEnd::Damaged;
  }
  for (const SettingChange& change : changes) SetSettingLine(lines, change.line, change.value);
  if (!WriteThroughWorkFile(s, kKvt, lines)) return SaveEnd::WriteFailed;
  KVTdata(s);
  s.siteEditor.SiteEditorDirty = false;
  return SaveEnd::Saved;
}

}  // namespace kvt
