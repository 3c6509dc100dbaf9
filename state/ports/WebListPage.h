#pragma once
// A page of lists that the printing hands to the web renderer: plain texts
// only. The renderer writes them into the page's template and escapes each
// one, so no list text ever becomes markup. Header-only plain data.

#include <string>
#include <vector>

namespace kvt {

struct WebListRow {
  std::string name;
  bool underlined = false;  // a direct administrative assignment
  std::string staffCode;
  std::string gradeText;
  std::string levelTitle;
  std::string note;  // a text after the name ("from Quorin Level  3")
};

struct WebList {
  std::string title;  // "List for " + the consequence
  std::vector<WebListRow> rows;
};

struct WebListPage {
  std::string heading;  // the line above the lists, when the page has one
  std::vector<WebList> lists;
  std::string legend;  // the closing line under the lists
};

}  // namespace kvt
