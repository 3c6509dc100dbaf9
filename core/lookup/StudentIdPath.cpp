/*
 * Turns a student ID into a single file name component or refuses it. The plain function only
 * decides; the other calls it and tells the user why the student's files cannot be used.
 */
#include "core/lookup/StudentIdPath.h"

#include <algorithm>
#include <array>

#include "core/services/UserTalk.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

bool IsDeviceName(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
  // Windows opens the device even when an extension follows, so only the part before the first dot
  // counts: "nul.txt" gives "NUL".
  const std::string stem = AsciiUpper(name.substr(0, name.find('.')));
  if (std::find(kPlain.begin(), kPlain.end(), stem) != kPlain.end()) return true;
  if (stem == "CONIN$" || stem == "CONOUT$") return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '0' &&
         stem[3] <= '9';
}

bool HasForbiddenCharacter(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char ch) {
    // As a signed char a byte above 127 would be negative and be taken for a control character.
    const auto c = static_cast<unsigned char>(ch);
    return c < 32 || c == 127 || std::string_view("\\/:*?\"<>|").find(ch) != std::string_view::npos;
  });
}

}  // namespace

std::optional<std::string> StudentIdPathComponent(std::string_view id) {
  while (!id.empty() && id.back() == ' ') id.remove_suffix(1);
  // Tested after the blanks are gone, so an ID of blanks only is refused here and back() below has
  // a character to read.
  if (id.empty() || HasForbiddenCharacter(id)) return std::nullopt;
  // "." and ".." name folders, and the system drops a trailing dot or blank.
  if (id.back() == '.' || id.find("..") != std::string_view::npos) return std::nullopt;
  if (IsDeviceName(id)) return std::nullopt;
  return std::string(id);
}

std::optional<std::string> StudentIdPathComponentOrTell(ProgramState& s, std::string_view id) {
  std::optional<std::string> component = StudentIdPathComponent(id);
  // Trimmed here as well, so that a blank ID is refused without a message.
  std::string_view trimmed = id;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  if (!component && !trimmed.empty()) {
    Tell(s,
               "The ID number \"" + std::string(trimmed) +
                   "\" cannot be used as a file name, so this student's notes and other files cannot be "
                   "used. Please correct the ID number in the student's biographical data.",
               ui::MsgIcon::Exclamation, "ID Number");
  }
  return component;
}

}  // namespace kvt
