#pragma once
// The lines of a request file as the tests check them: each request's tag
// line (its station's number, core/services/RequestTags.h) passed over.

#include <string>
#include <vector>

#include "core/services/RequestTags.h"

namespace kvt {

inline std::vector<std::string> WithoutRequestTags(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (!ParseRequestTag(line)) out.push_back(line);
  return out;
}

}  // namespace kvt
