#include "siteeditor/options1/Options1Save.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "core/settings/LevelTitleFile.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "siteeditor/options2/OptionsTail.h"
#include "siteeditor/rewrite/SettingsRewrite.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// One line of a file read line by line: line breaks become blanks.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

}  // namespace

std::string ExtraLineShown(ProgramState& s, bool betterList) {
  const char* file = betterList ? kExtraWelcome : kOldExtraWelcome;
  if (!s.fs.FileExists(file)) return {};
  const std::vector<std::string> lines = ReadLines(s.fs, file);
  return lines.empty() ? std::string() : lines[0];
}

void SaveExtraLine(ProgramState& s, const std::string& text, bool betterList) {
  const char* kept = betterList ? kExtraWelcome : kOldExtraWelcome;
  const char* other = betterList ? kOldExtraWelcome : kExtraWelcome;
  if (text.empty()) {
    RemoveUnlessGone(s.fs, kExtraWelcome);
    RemoveUnlessGone(s.fs, kOldExtraWelcome);
    return;
  }
  ReplaceLines(s.fs, kept, {OneLine(text)});
  RemoveUnlessGone(s.fs, other);
}

bool SaveOptions1(ProgramState& s, Options1Fields& f) {
  for (const auto& [text, what] : {std::pair{&f.principal, "The person in charge"},
                                   std::pair{&f.verificationCode, "The verification code"}}) {
    if (const std::optional<std::string> refused = HeaderTextRefusal(*text, what)) {
      Tell(s, *refused + " Your changes were not saved.", ui::MsgIcon::Exclamation, "Site Editor");
      return false;
    }
  }
  const Options1Reset reset = ResetOutOfRange(f, s.core.site.PrincipalTitle, s.install.verificationCode,
                                              DefaultLevelTitles(s.core.USA));
  if (reset.levelOrder && s.host) s.host->Beep();
  if (reset.any) Tell(s, kOptionsResetWarning, ui::MsgIcon::None, "WARNING...");
  try {
    std::vector<std::string> titles;
    for (const std::string& alias : f.aliases) titles.push_back(OneLine(alias));
    ReplaceLines(s.fs, kLevelTitleFile, titles);
    for (std::size_t k = 0; k < titles.size(); ++k) s.core.site.LevelTitles[k] = titles[k];
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e) + " Your changes were not saved.", ui::MsgIcon::Exclamation, "Site Editor");
    return false;
  }
  if (SaveSitePart(s, SitePart::Head, SiteHeaderLines(f)) != SaveEnd::Saved) return false;
  try {
    SaveExtraLine(s, f.extraText, f.betterList);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e) + " The extra line of the Welcome Back slip was not saved.",
         ui::MsgIcon::Exclamation, "Site Editor");
    return false;
  }
  return true;
}

}  // namespace kvt
