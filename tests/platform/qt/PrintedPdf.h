#pragma once
// A printed PDF read back as a person would check it: the words with their
// boxes (pdftotext -bbox) and each page as a picture (pdftoppm -png), in
// which the rules across the page are found.

#include <filesystem>
#include <string>
#include <vector>

namespace kvt::qt::testing {

struct PdfWord {
  int page;                      // 0 for the first
  double xMin, yMin, xMax, yMax;  // points from the page's top-left
  std::string text;
};
struct PdfPageSize {
  double width, height;  // points
};
struct PdfBoxes {
  std::vector<PdfPageSize> pages;
  std::vector<PdfWord> words;
};

// Empty when pdftotext is missing or fails.
PdfBoxes ReadPdfBoxes(const std::filesystem::path& pdf);

// The first word on `page` that reads `text`; null when there is none.
const PdfWord* FindWord(const PdfBoxes& boxes, int page, const std::string& text);

// Page `page` (1 for the first) at `dpi` as <stem>.png, to look at, and as
// <stem>.pgm (grey), to measure; false when pdftoppm fails.
bool RenderPdfPage(const std::filesystem::path& pdf, int page, int dpi, const std::filesystem::path& stem);

// A dark line across the page: the first and last pixel row it covers, in
// points from the top.
struct PdfRule {
  double top, bottom;
};
// The rules of the grey picture at least `minPoints` long, top to bottom.
std::vector<PdfRule> HorizontalRules(const std::filesystem::path& pgm, int dpi, double minPoints);

}  // namespace kvt::qt::testing
