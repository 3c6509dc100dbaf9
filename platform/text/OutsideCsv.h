#pragma once
// The one way a CSV file from another program is read, by every import:
// a byte order mark dropped; a file that reads as UTF-8 throughout (a mark,
// or high bytes that all read as UTF-8) has its values made Windows-1252,
// any other file is taken as Windows-1252 already; one record at a time,
// a quoted field whole with its line breaks, so a line break inside quotes
// never starts the next student. A value that holds a control character
// (NUL, a line break, a Tab, ...) or a character Windows-1252 cannot write
// is marked, and the caller refuses the record when it takes that value:
// the student file, the time-and-location file and every export are one
// line a record, one byte a character.

#include <cstddef>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/text/CsvRead.h"
#include "platform/text/Utf8Text.h"

namespace kvt {

enum class CsvValueFault : std::uint8_t { None, Nul, LineBreak, Tab, Control, NotWindows1252 };

struct OutsideRecord {
  std::size_t line = 0;    // the file's line it begins on, from 1
  std::size_t lines = 1;   // lines it takes: more when a quoted field holds line breaks
  std::string_view text;   // its bytes as the file holds them, the line end left out
  CsvLineEnd end = CsvLineEnd::Read;
  // Windows-1252, empty unless read: views into the file's bytes, or into
  // the OutsideCsv's own room when unquoting or conversion changed them.
  std::span<const std::string_view> values;
  std::span<const CsvValueFault> faults;  // one a value
  bool marked = false;                    // some fault is not None
  // Read, and every value empty: a line that says nothing.
  bool Blank() const {
    if (end != CsvLineEnd::Read) return false;
    for (const std::string_view v : values)
      if (!v.empty()) return false;
    return true;
  }
};

struct OutsideCsv {
  char separator = ',';
  bool utf8 = false;
  std::vector<OutsideRecord> records;  // views into the bytes read and into the room below

  OutsideCsv() = default;
  OutsideCsv(OutsideCsv&&) = default;  // the rooms move with their blocks
  OutsideCsv& operator=(OutsideCsv&&) = default;
  OutsideCsv(const OutsideCsv&) = delete;  // a copy's records would still point here
  OutsideCsv& operator=(const OutsideCsv&) = delete;

  // The values and faults of every record, one after the other, and the
  // values that are not the file's bytes as they stand (a deque: adding
  // one never moves another).
  std::vector<std::string_view> allValues;
  std::vector<CsvValueFault> allFaults;
  std::deque<std::string> changedValues;
};

namespace outside_csv_detail {

// Bytes Windows-1252 gives no character (a file that is not UTF-8 and holds
// them is not Windows-1252 either).
inline bool UnassignedCp1252(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

inline CsvValueFault FaultOf(std::string_view value) {
  CsvValueFault fault = CsvValueFault::None;
  for (const char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) return CsvValueFault::Nul;
    if (c == '\r' || c == '\n') fault = CsvValueFault::LineBreak;
    else if (c == '\t' && fault == CsvValueFault::None) fault = CsvValueFault::Tab;
    else if ((c < 0x20 || c == 0x7F) && c != '\t' && fault == CsvValueFault::None) fault = CsvValueFault::Control;
    else if (UnassignedCp1252(c) && fault == CsvValueFault::None) fault = CsvValueFault::NotWindows1252;
  }
  return fault;
}

// Eight bytes at a time, each byte's top bit standing for the byte.
inline constexpr std::uint64_t kOnes = 0x0101010101010101u;
inline constexpr std::uint64_t kTops = 0x8080808080808080u;
// The bytes equal to c.
inline std::uint64_t BytesEqual(std::uint64_t w, char c) {
  const std::uint64_t t = w ^ (kOnes * static_cast<unsigned char>(c));
  return ~(((t & ~kTops) + ~kTops) | t) & kTops;
}
// The bytes below n (n at most 0x80).
inline std::uint64_t BytesBelow(std::uint64_t w, unsigned n) {
  return ~(((w & ~kTops) + kOnes * (0x80u - n)) | w) & kTops;
}

// The top bits of BytesEqual and BytesBelow as one bit a byte, byte k at bit k.
inline std::uint32_t ByteBits(std::uint64_t tops) {
  return static_cast<std::uint32_t>(((tops >> 7) * 0x0102040810204080u) >> 56);
}

// Sixty-four bytes as one bit a byte: the separators, the quotes, and the
// bytes no plain line holds (a control byte other than a Tab separator,
// DEL, a byte of 0x80 or more), the line end among them.
struct PlainMasks {
  std::uint64_t separators = 0, quotes = 0, odd = 0;
};
inline PlainMasks MasksOf64(const char* at, char separator) {
  PlainMasks m;
#if defined(__SSE2__)
  const __m128i sep = _mm_set1_epi8(separator), quote = _mm_set1_epi8('"');
  const auto bits = [](__m128i x) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(x))); };
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
    // Signed: the bytes of 0x80 and more are below 0x20 too.
    const __m128i odd = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)));
    m.separators |= bits(_mm_cmpeq_epi8(v, sep)) << (16 * k);
    m.quotes |= bits(_mm_cmpeq_epi8(v, quote)) << (16 * k);
    m.odd |= bits(odd) << (16 * k);
  }
#else
  for (int k = 0; k < 8; ++k) {
    std::uint64_t w = 0;
    std::memcpy(&w, at + 8 * k, 8);  // a fixed size: no call
    m.separators |= static_cast<std::uint64_t>(ByteBits(BytesEqual(w, separator))) << (8 * k);
    m.quotes |= static_cast<std::uint64_t>(ByteBits(BytesEqual(w, '"'))) << (8 * k);
    m.odd |= static_cast<std::uint64_t>(ByteBits((w & kTops) | BytesBelow(w, 0x20) | BytesEqual(w, '\x7F'))) << (8 * k);
  }
#endif
  m.odd &= ~m.separators;  // a Tab separator
  return m;
}

// Bit k set when an odd number of bits 0 to k are.
inline std::uint64_t PrefixXor(std::uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}

// The bits below n (n at most 64).
inline std::uint64_t BitsBelow(std::size_t n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

// The longest plain line the fast reading takes, and the most values; a
// longer line, or one of more values, is the general reader's.
inline constexpr std::size_t kMostPlainBytes = 4096;
inline constexpr std::size_t kMostPlainValues = 64;

// A value of a plain line, from its first byte to the separator or line
// end at stop: a value that begins with a quote is quoted whole, both
// quotes go.
inline std::string_view PlainValue(const char* data, std::size_t from, std::size_t stop) {
  const char* v = data + from;
  std::size_t n = stop - from;
  if (n != 0 && *v == '"') {
    ++v;
    n -= 2;
  }
  return std::string_view(v, n);
}

// Where a plain line's values end: ends[k + 1] is the separator or line
// end after value k, ends[0] one before the line, so value k runs from
// ends[k] + 1 to ends[k + 1]. Room for the most values and a word's more
// (the count is looked at once a word).
inline constexpr std::size_t kPlainEndsRoom = kMostPlainValues + 64 + 2;

// A line at the start of rest of printable ASCII, each field either
// without a quote or quoted whole with no quote inside ("555-0193", as the
// export writes it), ended by LF, CR LF, a CR that ends the file or the
// file's end, split into values: nothing to undo but the two quotes,
// nothing to convert, no mark that could apply. Sixty-four bytes at a
// time, every byte's part found at once (inside quotes by the parity of
// the quotes up to it, a separator there no separator), the separators
// between values taken off the word's mask one bit at a time into ends
// (kPlainEndsRoom); count: the values, blank: every one empty; text: the
// line's length without its end, taken: with it. False for any other
// line, or one the limits refuse (ends then holds no line's): the general
// reader takes it.
inline bool ScanPlainLine(std::string_view rest, char separator, const CsvLimits& limits, std::uint32_t* ends,
                          std::size_t& count, bool& blank, std::size_t& text, std::size_t& taken) {
  if constexpr (std::endian::native != std::endian::little) {
    return false;
  } else {
    const char* const data = rest.data();
    const std::size_t size = rest.size();
    const std::size_t mostBytes = std::min(limits.mostBytes, kMostPlainBytes);
    const std::size_t mostValues = std::min(limits.mostFields, kMostPlainValues);
    ends[0] = ~std::uint32_t{0};
    std::uint32_t* put = ends + 1;
    bool inside = false;           // the word begins inside a quoted value
    std::uint64_t afterStop = 1;   // its first byte follows a separator or begins the line
    std::uint64_t afterClose = 0;  // its first byte follows a closing quote
    std::uint64_t said = 0;        // the bytes of a value's text: neither a separator between values nor a quote
    for (std::size_t at = 0;; at += 64) {
      if (at > mostBytes) return false;
      PlainMasks m;
      std::size_t bytes = 64;  // the line's bytes in this word
      bool last = false;
      if (size - at >= 64) {
        m = MasksOf64(data + at, separator);
      } else {
        // The file's last bytes, read from a copy: nothing past them is read.
        char tail[64] = {};
        std::memcpy(tail, data + at, size - at);
        m = MasksOf64(tail, separator);
        bytes = size - at;
        last = true;
        text = taken = size;
      }
      if (const std::uint64_t odd = m.odd & BitsBelow(bytes); odd != 0) {
        bytes = static_cast<std::size_t>(std::countr_zero(odd));
        const std::size_t end = at + bytes;
        if (data[end] == '\n') taken = end + 1;
        else if (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') taken = end + 2;
        else if (data[end] == '\r' && end + 1 == size) taken = size;
        else return false;
        text = end;
        last = true;
      }
      if (last && text > mostBytes) return false;
      const std::uint64_t live = BitsBelow(bytes);
      const std::uint64_t separators = m.separators & live, quotes = m.quotes & live;
      // Set from an opening quote up to its closing one, that one left out.
      const std::uint64_t quoted = PrefixXor(quotes) ^ (inside ? ~std::uint64_t{0} : 0);
      const std::uint64_t stops = separators & ~quoted;
      // A separator inside quotes is a value's text.
      said |= live & ~(stops | quotes);
      if (separator == '\t' && (separators & quoted) != 0) return false;  // a Tab inside: the general reader marks it
      const std::uint64_t opening = quotes & quoted, closing = quotes & ~quoted;
      // An opening quote begins its value; a closing one ends it.
      if ((opening & ~((stops << 1) | afterStop)) != 0) return false;
      if ((((closing << 1) | afterClose) & ~stops & live) != 0) return false;
      const auto base = static_cast<std::uint32_t>(at);
      for (std::uint64_t bits = stops; bits != 0; bits &= bits - 1)
        *put++ = base + static_cast<std::uint32_t>(std::countr_zero(bits));
      if (static_cast<std::size_t>(put - ends - 1) > mostValues) return false;
      if (last) {
        const bool open = bytes == 0 ? inside : ((quoted >> (bytes - 1)) & 1) != 0;
        // The line ends inside quotes, or one value too many.
        if (open || static_cast<std::size_t>(put - ends - 1) == mostValues) return false;
        *put++ = static_cast<std::uint32_t>(text);
        break;
      }
      inside = (quoted >> 63) != 0;
      afterStop = stops >> 63;
      afterClose = closing >> 63;
    }
    count = static_cast<std::size_t>(put - ends - 1);
    blank = said == 0;
    return true;
  }
}

// Value k of a plain line split into ends by ScanPlainLine.
inline std::string_view PlainValueAt(const char* data, const std::uint32_t* ends, std::size_t k) {
  return PlainValue(data, static_cast<std::uint32_t>(ends[k] + 1), ends[k + 1]);
}

// A plain line (ScanPlainLine) split into values added at the end of
// values; false, and nothing added, for any other line.
inline bool ReadPlainLine(std::string_view rest, char separator, const CsvLimits& limits,
                          std::vector<std::string_view>& values, std::size_t& text, std::size_t& taken) {
  std::uint32_t ends[kPlainEndsRoom];
  std::size_t count = 0;
  bool blank = false;
  if (!ScanPlainLine(rest, separator, limits, ends, count, blank, text, taken)) return false;
  const std::size_t first = values.size();
  values.resize(first + count);
  for (std::size_t k = 0; k < count; ++k) values[first + k] = PlainValueAt(rest.data(), ends, k);
  return true;
}

// A plain line where ScanPlainLine left it: its values are made only as
// they are asked for, each from the two ends around it.
struct PlainLine {
  bool plain = false;     // false: the record was read whole instead
  std::size_t count = 0;  // the line's values
  bool blank = false;     // every value empty
  const char* data = nullptr;
  std::uint32_t ends[kPlainEndsRoom];

  std::string_view Value(std::size_t k) const { return PlainValueAt(data, ends, k); }
  std::string_view Last() const { return Value(count - 1); }
};

// A printable separator other than the quote (or a Tab) leaves a plain
// line's bytes for the fast reading; any other is left to the general one.
inline bool PlainSeparator(char separator) {
  return separator == '\t' || (separator >= 0x20 && separator < 0x7F && separator != '"');
}

// The reader one record at a time, the fast reading of plain lines on or
// off (the tests read a file both ways: the records must be the same).
class OutsideCsvStream {
 public:
  // The values the general reader unquoted or converted are kept in rooms,
  // one a record, for as long as rooms is.
  OutsideCsvStream(std::string_view bytes, std::optional<char> separator, const CsvLimits& limits,
                   std::deque<std::string>& rooms, bool plainLines = true)
      : limits_(limits), rooms_(rooms) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
      bytes.remove_prefix(kUtf8ByteOrderMark.size());
      utf8_ = true;
      utf8Known_ = true;
    }
    separator_ = separator ? *separator : CsvSeparatorOf(bytes.substr(0, bytes.find_first_of("\r\n")));
    plainLines_ = plainLines && PlainSeparator(separator_);
    rest_ = bytes;
    bytes_ = bytes;
  }
  OutsideCsvStream(const OutsideCsvStream&) = delete;
  OutsideCsvStream& operator=(const OutsideCsvStream&) = delete;

  char Separator() const { return separator_; }
  // Whether the file reads as UTF-8, looked for over the whole file only
  // when a record needs it or it is asked before the end: a file read to
  // its end by plain lines alone holds no byte of 0x80 or more.
  bool Utf8() {
    if (!utf8Known_) {
      utf8_ = !(rest_.empty() && allPlain_) && HasHighBytes(bytes_) && IsUtf8Text(bytes_);
      utf8Known_ = true;
    }
    return utf8_;
  }
  std::string_view Rest() const { return rest_; }

  // The next record, its values put at the end of values and its spans
  // over them (good until values grows); false at the file's end. Its
  // faults are put at the end of faults too, but a plain line's are none,
  // spanned from kNoFaults: faults is brought level with values only
  // before a line the general reader reads.
  bool Next(OutsideRecord& record, std::vector<std::string_view>& values, std::vector<CsvValueFault>& faults) {
    if (rest_.empty()) return false;
    record = OutsideRecord();
    record.line = line_;
    const std::size_t first = values.size();
    if (plainLines_) {
      std::size_t text = 0, taken = 0;
      if (ReadPlainLine(rest_, separator_, limits_, values, text, taken)) {
        record.text = rest_.substr(0, text);
        rest_.remove_prefix(taken);
        ++line_;
        record.values = std::span<const std::string_view>(values).subspan(first);
        record.faults = std::span<const CsvValueFault>(kNoFaults, record.values.size());
        return true;
      }
    }
    return NextOfGeneralReader(record, values, faults, first);
  }

  static constexpr CsvValueFault kNoFaults[kMostPlainValues] = {};

  // As Next, but a plain line is left in plain, its values made only as
  // they are asked for, and record's values and faults are left empty
  // (its Blank says nothing then: plain says); any other record is read
  // whole as Next reads it, plain.plain false.
  bool NextPlain(OutsideRecord& record, PlainLine& plain, std::vector<std::string_view>& values,
                 std::vector<CsvValueFault>& faults) {
    plain.plain = false;
    if (rest_.empty()) return false;
    record = OutsideRecord();
    record.line = line_;
    if (plainLines_) {
      std::size_t text = 0, taken = 0;
      if (ScanPlainLine(rest_, separator_, limits_, plain.ends, plain.count, plain.blank, text, taken)) {
        plain.data = rest_.data();
        plain.plain = true;
        record.text = rest_.substr(0, text);
        rest_.remove_prefix(taken);
        ++line_;
        return true;
      }
    }
    return NextOfGeneralReader(record, values, faults, values.size());
  }

 private:
  [[gnu::noinline]] bool NextOfGeneralReader(OutsideRecord& record, std::vector<std::string_view>& values,
                                             std::vector<CsvValueFault>& faults, std::size_t first) {
    faults.resize(first, CsvValueFault::None);  // the plain lines' before
    allPlain_ = false;
    const bool utf8 = Utf8();
    const std::string_view before = rest_;
    std::size_t lines = 1;
    ReadCsvRecordInto(rest_, separator_, read_, limits_, &lines);
    record.lines = lines;
    line_ += lines;
    record.text = before.substr(0, before.size() - rest_.size());
    while (!record.text.empty() && (record.text.back() == '\n' || record.text.back() == '\r'))
      record.text.remove_suffix(1);
    record.end = read_.end;
    // The general reader's values (unquoted, converted) are kept in one
    // room a record, made whole before any view of it is taken.
    std::string& room = rooms_.emplace_back();
    ends_.clear();
    for (const std::string& field : read_.fields) {
      CsvValueFault fault = CsvValueFault::None;
      if (utf8 && HasHighBytes(field)) {
        if (std::optional<std::string> converted = Cp1252FromUtf8(field)) {
          room += *converted;
          fault = FaultOf(*converted);
        } else {
          room += field;
          fault = CsvValueFault::NotWindows1252;
        }
      } else {
        room += field;
        fault = FaultOf(field);
      }
      faults.push_back(fault);
      record.marked = record.marked || fault != CsvValueFault::None;
      ends_.push_back(room.size());
    }
    for (std::size_t k = 0, from = 0; k < ends_.size(); from = ends_[k++])
      values.push_back(std::string_view(room).substr(from, ends_[k] - from));
    record.values = std::span<const std::string_view>(values).subspan(first);
    record.faults = std::span<const CsvValueFault>(faults).subspan(first);
    return true;
  }

  std::string_view rest_;
  std::string_view bytes_;  // the file after its mark
  CsvLimits limits_;
  std::deque<std::string>& rooms_;
  char separator_ = ',';
  bool utf8_ = false;
  bool utf8Known_ = false;
  bool allPlain_ = true;  // every record so far a plain line
  bool plainLines_ = true;
  std::size_t line_ = 1;
  CsvLine read_;
  std::vector<std::size_t> ends_;
};

// The whole file read, all records' values in one array.
inline OutsideCsv ReadOutsideCsvWith(std::string_view bytes, std::optional<char> separator, const CsvLimits& limits,
                                     bool plainLines) {
  OutsideCsv file;
  OutsideCsvStream stream(bytes, separator, limits, file.changedValues, plainLines);
  file.separator = stream.Separator();
  // Where each record's values begin in allValues, until the spans are set.
  std::vector<std::size_t> firsts;
  // Room for the whole file at the density of its start, so a file of a
  // million lines does not copy its views each time the room doubles.
  {
    const std::string_view rest = stream.Rest();
    const std::string_view start = rest.substr(0, 64 * 1024);
    const auto lines = static_cast<std::size_t>(std::count(start.begin(), start.end(), '\n')) + 1;
    const auto separators = static_cast<std::size_t>(std::count(start.begin(), start.end(), file.separator));
    const double scale = static_cast<double>(rest.size()) / static_cast<double>(std::max<std::size_t>(start.size(), 1));
    const auto records = static_cast<std::size_t>(static_cast<double>(lines) * scale * 1.05);
    const auto values = static_cast<std::size_t>(static_cast<double>(lines + separators) * scale * 1.05);
    file.records.reserve(records);
    firsts.reserve(records);
    file.allValues.reserve(values);
    file.allFaults.reserve(values);
  }
  OutsideRecord record;
  for (std::size_t first = 0; stream.Next(record, file.allValues, file.allFaults); first = file.allValues.size()) {
    firsts.push_back(first);
    file.records.push_back(record);
  }
  file.utf8 = stream.Utf8();
  file.allFaults.resize(file.allValues.size(), CsvValueFault::None);
  for (std::size_t r = 0; r < file.records.size(); ++r) {
    const std::size_t from = firsts[r], to = r + 1 < firsts.size() ? firsts[r + 1] : file.allValues.size();
    file.records[r].values = std::span<const std::string_view>(file.allValues).subspan(from, to - from);
    file.records[r].faults = std::span<const CsvValueFault>(file.allFaults).subspan(from, to - from);
  }
  return file;
}

}  // namespace outside_csv_detail

using outside_csv_detail::OutsideCsvStream;
using outside_csv_detail::PlainLine;

// The file's bytes read into records (the views point into bytes, which
// must outlive the result, and into the result itself). separator: the
// file's, else found on its first line (a Tab when it holds one, else a
// comma).
inline OutsideCsv ReadOutsideCsv(std::string_view bytes, std::optional<char> separator = std::nullopt,
                                 const CsvLimits& limits = {}) {
  return outside_csv_detail::ReadOutsideCsvWith(bytes, separator, limits, true);
}

// What a fault is, for the line's refusal: "field 3 holds a line break".
inline std::string CsvValueFaultText(std::size_t column, CsvValueFault fault) {
  const char* what = "";
  switch (fault) {
    case CsvValueFault::None: return "";
    case CsvValueFault::Nul: what = "a NUL byte"; break;
    case CsvValueFault::LineBreak: what = "a line break"; break;
    case CsvValueFault::Tab: what = "a Tab"; break;
    case CsvValueFault::Control: what = "a control character"; break;
    case CsvValueFault::NotWindows1252: what = "a character the data files cannot hold"; break;
  }
  return "field " + std::to_string(column + 1) + " holds " + what;
}

// "the line has 3 fields where 4 are expected".
inline std::string CsvFieldCountText(std::size_t have, std::string_view expected) {
  return "the line has " + std::to_string(have) + (have == 1 ? " field" : " fields") + " where " +
         std::string(expected) + " expected";
}

// A heading row: no value holds a digit (every record names a student by
// an ID or a date), and two or more values are headings the import knows,
// compared by their letters alone ("Student ID", "student_id", "STUDENTID").
template <typename Values>  // strings or views
inline bool IsCsvHeadingRow(const Values& values, std::initializer_list<std::string_view> known) {
  std::size_t named = 0;
  for (const std::string_view v : values) {
    std::string letters;
    for (const char c : v) {
      if (c >= '0' && c <= '9') return false;
      if (c >= 'A' && c <= 'Z') letters += static_cast<char>(c - 'A' + 'a');
      if (c >= 'a' && c <= 'z') letters += c;
    }
    for (const std::string_view heading : known)
      if (letters == heading) ++named;
  }
  return named >= 2;  // one alone could be a student's name ("Roll", "Grade")
}

}  // namespace kvt
