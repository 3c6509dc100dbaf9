/*
 * Turns a PDF into data a test can measure, using two command-line tools. ReadPdfBoxes parses the
 * word boxes of the text tool into pages and words, and FindWord searches that result.
 * RenderPdfPage draws one page as a PNG and a PGM, and HorizontalRules scans the PGM for long dark
 * lines; it must get the same dpi as the drawing, or its points are wrong. Pages count from 0 in
 * the boxes but from 1 in RenderPdfPage.
 */
#include "PrintedPdf.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>

#include "BackendTestSupport.h"
#include "platform/shell/Spawn.h"

namespace kvt::qt::testing {

PdfBoxes ReadPdfBoxes(const std::filesystem::path& pdf) {
  const std::string html = PdfToText(pdf, {"-bbox"});
  // One pattern finds both kinds of tag: groups 1 and 2 are set for a page, 3 to 7 for a word.
  const std::regex tag(
      R"re(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="([0-9.]+)" yMin="([0-9.]+)" )re"
      R"re(xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  PdfBoxes boxes;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    if (m[1].matched) {
      boxes.pages.push_back({std::stod(m[1]), std::stod(m[2])});
    } else {
      // A word belongs to the page tag matched last, so the matches must be taken in document
      // order.
      boxes.words.push_back({static_cast<int>(boxes.pages.size()) - 1, std::stod(m[3]), std::stod(m[4]),
                             std::stod(m[5]), std::stod(m[6]), m[7]});
    }
  }
  return boxes;
}

// The result points into `boxes`, which must outlive it and stay unchanged.
const PdfWord* FindWord(const PdfBoxes& boxes, int page, const std::string& text) {
  for (const PdfWord& w : boxes.words)
    if (w.page == page && w.text == text) return &w;
  return nullptr;
}

bool RenderPdfPage(const std::filesystem::path& pdf, int page, int dpi, const std::filesystem::path& stem) {
  const std::string tool = spawn::FindProgram("pdftoppm", "");
  if (tool.empty()) return false;
  const std::string number = std::to_string(page);
  // One run for each kind of picture; -singlefile keeps the page number out of the file name,
  // which the check below relies on.
  for (const char* kind : {"-png", "-gray"}) {
    const auto rc = spawn::RunDetachedWithin(tool,
                                             {"pdftoppm", kind, "-r", std::to_string(dpi), "-f", number, "-l", number,
                                              "-singlefile", pdf.string(), stem.string()},
                                             std::chrono::seconds(60));
    if (!rc || *rc != 0) return false;
  }
  std::error_code ec;
  return std::filesystem::exists(stem.string() + ".png", ec) && std::filesystem::exists(stem.string() + ".pgm", ec);
}

std::vector<PdfRule> HorizontalRules(const std::filesystem::path& pgm, int dpi, double minPoints) {
  std::ifstream in(pgm, std::ios::binary);
  std::string magic;
  std::size_t width = 0, height = 0;
  int top = 0;
  in >> magic >> width >> height >> top;
  in.get();  // the one blank before the pixels
  const std::vector<unsigned char> pixels{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<PdfRule> rules;
  // A file that did not open leaves `magic` empty and ends here too, with no rules.
  if (magic != "P5" || top != 255 || pixels.size() < static_cast<std::size_t>(width) * height) return rules;
  const double pointsPerPixel = 72.0 / dpi;
  // At 144 dpi a pixel is half a point, so 100 points ask for an unbroken run of 200 dark pixels.
  const int least = static_cast<int>(minPoints / pointsPerPixel);
  bool inRule = false;
  for (std::size_t y = 0; y < height; ++y) {
    int run = 0, longest = 0;
    for (std::size_t x = 0; x < width; ++x) {
      run = pixels[y * width + x] < 128 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    const bool rule = longest >= least;
    const double at = static_cast<double>(y) * pointsPerPixel;
    // Neighbouring rows merge into one rule: at 72 dpi, rows 10 and 11 give top 10 and bottom 12.
    if (rule && !inRule) rules.push_back({at, at + pointsPerPixel});
    if (rule) rules.back().bottom = at + pointsPerPixel;
    inRule = rule;
  }
  return rules;
}

}  // namespace kvt::qt::testing
