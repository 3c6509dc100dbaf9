#pragma once
// The printed web engine settings: the web folder and the news-bar words,
// or that the engine is not on.

#include <string>

namespace kvt {

struct ProgramState;
class Printer;

// activated: the page's "Activate Web Page Engine now" is checked;
// pathLabel: the path it shows.
void PrintWebSettings(ProgramState& s, Printer& p, bool activated, const std::string& pathLabel);

}  // namespace kvt
