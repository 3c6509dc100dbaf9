#pragma once
// The names of the web engine's pages, templates and list files: the one
// list the engine writes by and the site editor clears by.

#include <array>
#include <string>

#include "platform/text/ByteText.h"

namespace kvt {

inline constexpr const char* kLevelTemplate = "KVThtmlQUOR.txt";
inline constexpr const char* kGradeTemplate = "GradeList.txt";
inline constexpr const char* kFlagTemplate = "flag.txt";
// The program's own copies of the templates, in the program folder.
inline constexpr const char* kSeedFolder = "html\\";

// The home set, each written as <name>.htm, in the order they are written.
inline constexpr std::array<const char*, 6> kHomePages = {"Index",   "kvtindex",    "menu",
                                                          "kvtnews", "kvttitlebar", "search"};

// "QX0L" .. "QX4L": the All Star list and levels One to Four.
inline bool IsLevelPageName(const std::string& name) {
  const std::string upper = AsciiUpper(name);
  return upper.size() == 4 && upper.starts_with("QX") && upper[2] >= '0' && upper[2] <= '4' && upper[3] == 'L';
}

// "GR0" + level digit + grade code: GR037 is level 3, grade 7.
inline bool IsGradePageName(const std::string& name) {
  return name.size() == 5 && AsciiUpper(name).starts_with("GR0") && name[3] >= '0' && name[3] <= '4';
}

// A grade code that may stand in a page's file name and its link.
inline bool IsPageGradeCode(char code) {
  return (code >= '0' && code <= '9') || IsAsciiLetter(code) || code == '#';
}

// The file of a level page ("KVThtmlQX2L.htm") and of a level's list ("QX2L.web").
inline std::string LevelPageFile(const std::string& name) { return "KVThtml" + name + ".htm"; }
inline std::string LevelListFile(const std::string& name) { return name + ".web"; }

// A file the engine writes: a home page, a level page or list, a grade
// page (any case).
bool IsWrittenPageFile(const std::string& fileName);

// A name the renderer is given that stays inside the web folder.
inline bool IsPlainPageName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name)
    if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
        static_cast<unsigned char>(c) < 32)
      return false;
  return true;
}

}  // namespace kvt
