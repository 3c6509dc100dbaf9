/*
 * Writes the host's events as transcript text, in the order the host lists them. Simple events
 * carry their own text; messages, inputs, file choosers and printouts carry an index, record, into
 * the host's list of that kind, where the request and its answer or the pages are found. Prompts
 * and page dumps are set off line by line with a bar, while titles and typed answers go through
 * Quoted to stay on one line.
 */
#include "platform/headless/Transcript.h"

#include "platform/print/PageDump.h"
#include "platform/print/Surface.h"

namespace kvt::headless {
namespace {

// Differs from Cancel, which is an answer that carries no value.
const std::string kUnanswered = "  -> (no answer)\n";

// The bar keeps a program's own text from being read as a transcript line, even when a prompt line
// starts with "show" or ">".
void Block(std::string& out, const std::string& text) {
  for (auto line : SplitLines(text)) out += "  | " + std::string(line) + "\n";
}

// Names only what differs from portrait and simplex, so a plain page adds nothing; a landscape
// page with duplex 2 gives " landscape duplex 2".
std::string PageSettingsText(const PageSettings& s) {
  std::string t;
  if (s.orientation == kLandscape) t += " landscape";
  if (s.duplex != kSimplex) t += " duplex " + std::to_string(s.duplex);
  return t;
}

}  // namespace

// The backslash is escaped too, so that a real line feed and a typed backslash followed by n stay
// different in the output. Other bytes pass unchanged.
std::string Quoted(const std::string& text) {
  std::string q = "\"";
  for (char c : text) {
    switch (c) {
      case '"': q += "\\\""; break;
      case '\\': q += "\\\\"; break;
      case '\r': q += "\\r"; break;
      case '\n': q += "\\n"; break;
      case '\t': q += "\\t"; break;
      default: q += c;
    }
  }
  return q + "\"";
}

std::string FormatEvents(const HeadlessHost& host) {
  std::string out;
  using K = HostEvent::Kind;
  for (const auto& e : host.Events()) {
    switch (e.kind) {
      case K::Step: out += "> " + e.text + "\n"; break;
      case K::Note: out += "note " + e.text + "\n"; break;
      case K::Shown:
        out += "show " + e.text + (e.modal ? " modal " : " ") + Quoted(e.detail) + "\n";
        break;
      case K::Hidden: out += "hide " + e.text + "\n"; break;
      case K::Unloaded: out += "unload " + e.text + "\n"; break;
      case K::Message: {
        const auto& m = host.Messages()[e.record];
        out += "msgbox " + Quoted(m.request.title) + " " + ui::IconName(m.request.icon) + " " +
               ui::ButtonsName(m.request.buttons) + "\n";
        Block(out, m.request.prompt);
        out += m.answered ? std::string("  -> ") + ui::ResultName(m.answer) + "\n" : kUnanswered;
        break;
      }
      case K::Input: {
        const auto& i = host.Inputs()[e.record];
        out += "input " + Quoted(i.request.title) + " default " + Quoted(i.request.defaultText) + "\n";
        Block(out, i.request.prompt);
        // Three outcomes are kept apart: no answer at all, an answer without a value (Cancel), and
        // a text. An empty text prints as "" and not as Cancel.
        out += !i.answered ? kUnanswered : "  -> " + (i.answer ? Quoted(*i.answer) : std::string("Cancel")) + "\n";
        break;
      }
      case K::FileChooser: {
        const auto& f = host.FileChoosers()[e.record];
        out += std::string("file ") + (f.request.kind == ui::FileDialogKind::Open ? "open " : "save ") +
               Quoted(f.request.title) + " filter " + Quoted(f.request.filter) + " dir " +
               Quoted(f.request.initDir) + " name " + Quoted(f.request.fileName) + "\n";
        out += !f.answered ? kUnanswered : "  -> " + (f.answer ? Quoted(*f.answer) : std::string("Cancel")) + "\n";
        break;
      }
      case K::Popup: out += "popup " + e.text + "\n"; break;
      case K::Beep: out += "beep\n"; break;
      case K::Printed: {
        const auto& doc = host.PrintedDocuments()[e.record];
        out += "print " + Quoted(doc.deviceName) + " " + std::to_string(doc.pages.size()) +
               (doc.pages.size() == 1 ? " page\n" : " pages\n");
        for (std::size_t p = 0; p < doc.pages.size(); ++p) {
          // Pages are numbered from 1 by their place in the document, each with the settings
          // stored for that page.
          out += "  page " + std::to_string(p + 1) + PageSettingsText(doc.pages[p].settings) + "\n";
          const std::string dump = DumpPage(doc.pages[p].drawing);
          std::size_t start = 0;
          // The dump ends each item with a line feed, so start reaches the size after the last
          // item and no empty line follows. A page without items prints only its "page" line.
          while (start < dump.size()) {
            const auto end = dump.find('\n', start);
            out += "  | " + dump.substr(start, end - start) + "\n";
            if (end == std::string::npos) break;
            start = end + 1;
          }
        }
        break;
      }
      case K::ProgramStarted: out += "start " + e.text + "\n"; break;
      case K::DocumentOpened: out += "open " + e.text + "\n"; break;
    }
  }
  return out;
}

}  // namespace kvt::headless
