#pragma once
// The template tags: "][" and four letters in a template line stand for a
// text built from the school's data. Each tag may write whole lines of its
// own and leaves a result text that the line goes on from.

#include <stdexcept>
#include <string>
#include <vector>

#include "sharing/web/WebPage.h"

namespace kvt {

// A file a tag needs is not there: the page is not written.
struct MissingWebFile : std::runtime_error {
  explicit MissingWebFile(const std::string& file) : std::runtime_error(file), name(file) {}
  std::string name;
};

// A file a tag reads does not read as its format: the page is not written.
struct UnreadableWebFile : std::runtime_error {
  explicit UnreadableWebFile(const std::string& what) : std::runtime_error(what) {}
};

// The page being rendered, line by line, in memory.
class PageText {
 public:
  // The text held so far, then text, as one line.
  void Line(const std::string& text) {
    lines_.push_back(held_ + text);
    held_.clear();
  }
  // Text that the next line begins with.
  void Hold(const std::string& text) { held_ += text; }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::string held_;
};

struct TagPage {
  ProgramState& s;
  std::string web;     // the web folder, with its backslash
  std::string myFile;  // the page's name as the renderer was given it
  PageInput input;
  PageText text;
  std::vector<std::string> removeAfter;  // web-folder files that go once the page is in place
  bool listsWritten = false;
};

// Writes what tag (upper case) stands for into page and returns its result
// text. A tag that is not known gives nothing. May throw MissingWebFile,
// UnreadableWebFile and FileError.
std::string WriteTag(TagPage& page, const std::string& tag);

// The school-notes block of the TEXT tag.
void WriteHomePageText(TagPage& page);

// The lists of a WebListPage as page lines, every text escaped.
std::vector<std::string> ListPageLines(const WebListPage& lists);

}  // namespace kvt
