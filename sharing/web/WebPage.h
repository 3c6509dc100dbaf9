#pragma once
// One web page rendered from the school's template in the web folder: the
// page names, what the renderer is asked for and how a rendering ended.

#include <string>
#include <vector>

#include "state/ports/WebListPage.h"

namespace kvt {

struct ProgramState;

// What a page is rendered from beyond its template.
struct PageInput {
  // The member list of a flag page: "flag.<day code><title>.txt" in the
  // web folder.
  std::string flagData;
  // The lists written in at the template's EXIT tag (the attendance
  // lists, the bettered list); none: the tag writes nothing.
  const WebListPage* lists = nullptr;
  // The students of a grade page (tag GLST), one a line, in file order.
  const std::vector<std::string>* gradeLines = nullptr;
};

enum class PageResult {
  Written,      // the page is in place, whole
  NotHere,      // no web folder, not the Publisher, or nothing to render
  MissingFile,  // a template, list or flag file is missing: no page
  Failed,       // reading or writing failed: the page as it was
};

struct PageOutcome {
  PageResult result = PageResult::NotHere;
  std::string page;     // the page's file name in the web folder
  std::string problem;  // what went wrong, for the master log and the user
};

// Renders the page myFile names:
//   "QX0L" .. "QX4L"   KVThtmlQUOR.txt -> "KVThtml" + myFile + ".htm"
//   "flag"              flag.txt with input.flagData -> flagData as ".htm"
//   "GR0" + n + grade   GradeList.txt with input.gradeLines -> myFile + ".htm"
//   anything else       myFile + ".txt" -> myFile + ".htm"
// The page is built whole and renamed into place; the files the page took
// in (a flag member list, flag pages of earlier days) go only after that.
// A missing template is put back from the program's seed folder (html)
// when it has one. Every problem gets a master-log line.
PageOutcome RenderPage(ProgramState& s, const std::string& myFile, const PageInput& input = {});

// The main window's caption names the Publisher: only there are pages written.
bool IsWebPublisher(const ProgramState& s);

}  // namespace kvt
