#pragma once
// A record number typed into an input box.

#include <cstdint>
#include <optional>
#include <string>

namespace kvt {

// The whole number typed (blanks around it allowed) when it lies from low
// to high; nothing for any other answer.
std::optional<std::uint32_t> WholeNumberAnswer(const std::string& answer, std::uint32_t low, std::uint32_t high);

}  // namespace kvt
