/*
 * Prints the web engine settings as a heading, the web folder's path and the news-bar words, one
 * to a line. A page that is not activated ends after saying so, before any file is read.
 */
#include "siteeditor/web/WebPrint.h"

#include "core/services/PageHelpers.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "siteeditor/web/WebSettings.h"
#include "state/ProgramState.h"

namespace kvt {

void PrintWebSettings(ProgramState& s, Printer& p, bool activated, const std::string& pathLabel) {
  p.CurrentX = kIndent;
  PrintLine(p, "Web Engine Settngs");
  PrintLine(p, "");
  PrintLine(p, "");
  PrintIndentedRule(s, p, "Path to Web Engine Pages:");
  if (!activated) {
    PrintLine(p, "\tWeb Engine is Not Activated");
    return;
  }
  PrintLine(p, "\t" + pathLabel);
  PrintLine(p, "");
  PrintLine(p, "");
  PrintIndentedRule(s, p, "News Bar Search settings:");
  const std::string file = WebFolder(s) + kNewsKeyFile;
  std::vector<std::string> lines;
  try {
    // WebPath is tested first, so without a web folder no words are looked for. A missing file
    // leaves lines empty as well.
    if (!s.core.sharing.WebPath.empty() && s.fs.FileExists(file)) lines = ReadLines(s.fs, file);
  } catch (const FileError&) {
    // Printed as having no words: the page shows the same.
  }
  if (lines.empty()) {
    PrintLine(p, "\tNo items in News Bar");
    return;
  }
  // Only the first line counts: "classroom","teacher" prints as two lines, each word still in its
  // quotes.
  for (const std::string& word : NewsWords(lines[0])) PrintLine(p, "\t" + word);
  PrintLine(p, "");
}

}  // namespace kvt
