/*
 * Turns a template of the web folder into an .htm page. RenderPage lets PlanOf choose the two file
 * names, RenderLines fills a TagPage from the template and its tags, and the joined text then
 * replaces the page in one step. Files named in removeAfter are deleted only once the page is
 * written, so a failed rendering keeps its sources for another try.
 */
#include "sharing/web/WebPage.h"

#include <optional>

#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/windows/WindowNames.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/web/HtmlText.h"
#include "sharing/web/TemplateTags.h"
#include "core/settings/WebPageNames.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

struct PagePlan {
  std::string templateName;
  std::string pageName;
};

// No plan means nothing to render, and RenderPage then answers NotHere without a log line. For
// "flag", the data "flag.12Honor.TXT" gives the page "flag.12Honor.htm": the ending is matched in
// any case and cut off.
std::optional<PagePlan> PlanOf(const std::string& myFile, const PageInput& input) {
  if (AsciiLower(myFile) == "flag") {
    const std::string& data = input.flagData;
    if (AsciiLower(data) == "flag.txt" || !IsPlainPageName(data)) return std::nullopt;
    const bool txt = data.size() > 4 && AsciiLower(data.substr(data.size() - 4)) == ".txt";
    return PagePlan{kFlagTemplate, (txt ? data.substr(0, data.size() - 4) : data) + ".htm"};
  }
  if (!IsPlainPageName(myFile)) return std::nullopt;
  // Level and grade names share one template each, so they must be tested before the last line,
  // which looks for a template under the page's own name.
  if (IsLevelPageName(myFile)) return PagePlan{kLevelTemplate, LevelPageFile(myFile)};
  if (IsGradePageName(myFile)) return PagePlan{kGradeTemplate, myFile + ".htm"};
  return PagePlan{myFile + ".txt", myFile + ".htm"};
}

// Another station or a person may have taken the file already.
void RemoveTakenIn(ProgramState& s, const std::string& path) {
  try {
    if (s.fs.FileExists(path)) s.fs.Kill(path);
  } catch (const FileError& e) {
    // A failed delete is only logged; the page is in place by now and its outcome stays Written.
    if (e.Number() != ErrFileNotFound) WriteMasterLog(s, "Web page engine could not delete " + path + ": " + e.what());
  }
}

// A missing template comes back from the program's seed copy, when it has one.
bool RestoreSeedTemplate(ProgramState& s, const std::string& web, const std::string& name) {
  const std::string seed = s.BasePath() + kSeedFolder + name;
  if (!s.fs.FileExists(seed)) return false;
  CopyWhole(s.fs, seed, web + name);
  WriteMasterLog(s, "Web template " + name + " was missing from " + web + "; put back from " + seed);
  return true;
}

// Cuts each line at its "][" marks. In "ab][glstcd" the text "ab" goes out, GLST is the tag, and
// the scan goes on at "cd", six characters past the start of the mark.
void RenderLines(TagPage& page, const std::vector<std::string>& lines) {
  for (const std::string& templateLine : lines) {
    std::string_view rest = templateLine;
    bool dropRest = false;
    for (auto at = rest.find("]["); at != std::string_view::npos; at = rest.find("][")) {
      page.text.Line(std::string(rest.substr(0, at)));
      const std::string tag = AsciiUpper(rest.substr(at + 2, 4));
      page.text.Hold(WriteTag(page, tag));
      // A tag cut short by the end of the line would put at + 6 past the end, which remove_prefix
      // does not allow.
      rest.remove_prefix(std::min(rest.size(), at + 6));
      if (tag == "EXIT") {
        // EXIT drops only the rest of its own line; the template lines after it are still
        // rendered.
        dropRest = true;
        break;
      }
    }
    if (!dropRest) page.text.Line(std::string(rest));
  }
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

PageOutcome Problem(ProgramState& s, PageOutcome outcome, PageResult result, const std::string& problem) {
  outcome.result = result;
  outcome.problem = problem;
  WriteMasterLog(s, problem);
  return outcome;
}

}  // namespace


bool IsWebPublisher(const ProgramState& s) {
  const ui::Form* main = ExistingWindow(s, kMainWindowName);
  return main && Contains(main->Caption(), "Publish");
}

PageOutcome RenderPage(ProgramState& s, const std::string& myFile, const PageInput& input) {
  SharingValues& sh = s.core.sharing;
  PageOutcome outcome;
  // This return also keeps web.back() below from being called on an empty string.
  if (sh.WebPath.empty()) {
    sh.WebEngineOn = false;
    return outcome;
  }
  if (!IsWebPublisher(s)) return outcome;
  const std::optional<PagePlan> plan = PlanOf(myFile, input);
  if (!plan) return outcome;
  std::string web = sh.WebPath;
  if (web.back() != '\\') web += '\\';
  outcome.page = plan->pageName;
  TagPage page{s, web, myFile, input, {}, {}, false};
  try {
    const std::string templatePath = web + plan->templateName;
    RefuseLink(s.fs, templatePath);
    if (!s.fs.FileExists(templatePath) && !RestoreSeedTemplate(s, web, plan->templateName))
      throw MissingWebFile(templatePath);
    RenderLines(page, ReadLines(s.fs, templatePath));
    // Lists that no tag has written go at the end, so a template without the tag for them still
    // shows them.
    if (input.lists && !page.listsWritten)
      for (const std::string& line : ListPageLines(*input.lists)) page.text.Line(line);
    ReplaceFile(s.fs, web + plan->pageName, Joined(Windows1252Declared(page.text.Lines())));
  } catch (const MissingWebFile& missing) {
    return Problem(s, outcome, PageResult::MissingFile,
                   "Web page " + plan->pageName + " not written: " + missing.name + " is missing");
  } catch (const UnreadableWebFile& unreadable) {
    return Problem(s, outcome, PageResult::Failed,
                   "Web page " + plan->pageName + " not written: " + unreadable.what());
  } catch (const FileError& e) {
    return Problem(s, outcome, PageResult::Failed,
                   "Web page " + plan->pageName + " not written: " + FileErrorMessage(s, e));
  }
  outcome.result = PageResult::Written;
  for (const std::string& file : page.removeAfter) RemoveTakenIn(s, web + file);
  return outcome;
}

}  // namespace kvt
