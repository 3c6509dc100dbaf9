#pragma once
// A printout on landscape pages: the printer turned for it and turned back
// to portrait whatever happens, and the page bottom the footers and page
// breaks use moved up by what the page lost in height meanwhile, so a
// footer never falls off the shorter page.

namespace kvt {

struct ProgramState;
class Printer;

class LandscapePages {
 public:
  LandscapePages(ProgramState& s, Printer& p);
  ~LandscapePages();
  LandscapePages(const LandscapePages&) = delete;
  LandscapePages& operator=(const LandscapePages&) = delete;

 private:
  ProgramState& s_;
  Printer& p_;
  double portraitBottom_;
};

}  // namespace kvt
