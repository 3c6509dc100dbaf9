/*
 * Converts between a slip's fields and its one-line text key. The fields are found by position,
 * from the front up to the student and from the end for the ordinal, so both functions must agree
 * on the widths.
 */
#include "entry/posting/PostingKey.h"

#include <charconv>

namespace kvt {
namespace {

constexpr std::size_t kCodePlaces = 8;
constexpr std::size_t kOrdinalWidth = 5;  // a blank and ordinal + 1000
constexpr std::size_t kStudentStart = 14;
constexpr int kOrdinalBase = 1000;

// Blanks are skipped by hand because from_chars does not skip them; text without digits gives 0.
int Number(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && text[b] == ' ') ++b;
  int n = 0;
  std::from_chars(text.data() + b, text.data() + text.size(), n);
  return n;
}

}  // namespace

std::optional<PostingKey> ParsePostingKey(std::string_view key) {
  if (key.size() < kStudentStart + kOrdinalWidth) return std::nullopt;
  PostingKey k;
  k.dayCode = std::string(key.substr(0, 2));
  // Note "03" gives index 2, and "00" gives -1 for no note.
  k.noteIndex = Number(key.substr(2, 2)) - 1;
  k.staffKey = std::string(key.substr(4, 2));
  k.codes = std::string(key.substr(6, kCodePlaces));
  k.student = std::string(key.substr(kStudentStart, key.size() - kStudentStart - kOrdinalWidth));
  // " 1007" gives ordinal 7. The base keeps ordinals 0 to 8999 at four digits, as the fixed width
  // needs.
  k.ordinal = Number(key.substr(key.size() - kOrdinalWidth)) - kOrdinalBase;
  return k;
}

std::string MakePostingKey(const PostingKey& key) {
  std::string note = std::to_string(key.noteIndex + 1);
  if (note.size() < 2) note.insert(0, 2 - note.size(), '0');
  std::string codes = key.codes.substr(0, kCodePlaces);
  codes.resize(kCodePlaces, '.');
  return key.dayCode + note + key.staffKey + codes + key.student + " " + std::to_string(key.ordinal + kOrdinalBase);
}

}  // namespace kvt
