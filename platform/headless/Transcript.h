#pragma once
// The transcript's lines for what the headless host recorded
// (docs/SCENARIOS.md describes the format).

#include <string>

#include "platform/headless/HeadlessHost.h"

namespace kvt::headless {

std::string FormatEvents(const HeadlessHost& host);
// A one-line text in quotes, with \" \\ \r \n \t escaped.
std::string Quoted(const std::string& text);

}  // namespace kvt::headless
