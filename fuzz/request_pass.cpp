// What the Publisher's pass reads from the shared folder and its own
// progress: request lines, their SEQ tags and requests.done must never
// crash their readers; a tag written reads back as itself, and the mark of
// a claimed file read back from requests.done says the same lines done.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/services/RequestTags.h"
#include "fuzz/FuzzFolder.h"
#include "platform/fs/TextFile.h"
#include "sharing/requests/RequestLine.h"
#include "sharing/requests/RequestProgress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : kvt::SplitLines(bytes)) {
    if (const std::optional<kvt::RequestTag> tag = kvt::ParseRequestTag(line)) {
      if (kvt::ParseRequestTag(kvt::RequestTagText(*tag)) != tag) __builtin_trap();
      continue;
    }
    if (const std::optional<kvt::RequestLine> request = kvt::ParseRequestLine(line)) {
      for (std::size_t k = 0; k < request->payload.size(); ++k) kvt::PayloadField(*request, k);
    }
  }

  // The same bytes as requests.done of the Publisher's data folder.
  kvt::test::TestState t(kvt::fuzz::FreshFolder());
  t.Write(kvt::kRequestProgressFile, bytes);
  kvt::RequestProgress progress = kvt::RequestProgress::Read(t.s());
  const std::size_t done = size % 7 + 1;
  t.Write(kvt::kRequestProgressFile, progress.Mark("amy.rxx", bytes, done).bytes);
  if (kvt::RequestProgress::Read(t.s()).LinesDone("amy.rxx", bytes) != done) __builtin_trap();
  return 0;
}
