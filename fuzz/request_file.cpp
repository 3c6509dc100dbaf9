// Request files left in the shared folder are outside input: taking up a
// leftover .rex beside a .req must keep every request, in order, under one
// header, whatever bytes they hold. And a request or exception line built
// from any text must read back with its fields where they belong.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/services/ChangeRequests.h"
#include "core/records/ExceptionLine.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"

namespace {

bool IsRequest(const std::string& line, bool first) {
  if (first && line == kvt::kRequestFileHeader) return false;
  return line.find_first_not_of(" \t") != std::string::npos;
}

void CheckMerge(const std::vector<std::string>& leftover, const std::vector<std::string>& current) {
  std::vector<std::string> expected{kvt::kRequestFileHeader};
  for (const auto* file : {&leftover, &current}) {
    for (std::size_t k = 0; k < file->size(); ++k) {
      if (IsRequest((*file)[k], k == 0)) expected.push_back((*file)[k]);
    }
  }
  if (kvt::MergeLeftoverRequests(leftover, current) != expected) __builtin_trap();
}

std::string AsWritten(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\r' || c == '\n') continue;
    out += c == '"' ? '\'' : c;
  }
  return out;
}

void CheckRequestLine(const std::string& text) {
  const std::string line = kvt::RequestLineText("LOG", "9/15/2021", "10:15:00 AM", "OFFICE2", text, {text, text});
  if (line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
  const std::vector<std::string> fields = kvt::SplitFields(line);
  if (fields.size() != 8 || fields[0] != "LOG" || fields[3] != "OFFICE2") __builtin_trap();
  if (fields[4] != AsWritten(text) || fields[6] != AsWritten(text) || fields[7] != AsWritten(text)) __builtin_trap();
}

void CheckExceptionLine(const std::string& text) {
  const std::string line = kvt::ExceptionLineText("CD", "1001      ", text);
  if (line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
  const std::vector<std::string> fields = kvt::SplitFields(line);
  if (fields.size() > 3 || fields.size() < 2 || fields[0] != "CD" || fields[1] != "1001") __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The bytes before the first NUL are the .rex, the rest the .req.
  const std::size_t split = bytes.find('\0');
  const std::string rex = bytes.substr(0, split);
  const std::string req = split == std::string::npos ? std::string() : bytes.substr(split + 1);
  CheckMerge(kvt::SplitLines(rex), kvt::SplitLines(req));
  CheckRequestLine(rex);
  CheckExceptionLine(rex);
  return 0;
}
