/*
 * Checks a typed access key against the stored setting and rewrites the settings file so that it
 * holds a hash. The stored text alone picks the way of checking: a password hash goes to
 * CheckPassword, anything else is compared as the key itself. Storing reads the lines, swaps the
 * setting's line and writes them all back.
 */
#include "keyward/AccessKey.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/sign/PasswordHash.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

bool IsAccessKeyLine(const std::string& line) {
  const std::string t = TrimWhitespace(line);
  const std::size_t eq = t.find('=');
  return eq != std::string::npos && AsciiLower(TrimWhitespace(t.substr(0, eq))) == AsciiLower(kAccessKeySetting);
}

}  // namespace

bool AccessKeyKeptPlain(std::string_view setting) { return !setting.empty() && !IsPasswordHash(setting); }

KeyCheck CheckAccessKey(std::string_view setting, std::string_view typed) {
  // Answered first: an empty setting and an empty typed key would otherwise compare as equal and
  // count as Right.
  if (setting.empty()) return KeyCheck::NoKeySet;
  if (IsPasswordHash(setting)) {
    return CheckPassword(setting, typed) == PasswordCheck::Match ? KeyCheck::Right : KeyCheck::Wrong;
  }
  // Compared through digests, in constant time.
  return SameTokenDigest(TokenDigest(setting), TokenDigest(typed)) ? KeyCheck::Right : KeyCheck::Wrong;
}

std::vector<std::string> WithAccessKeySetting(const std::vector<std::string>& lines, const std::string& value) {
  std::vector<std::string> out;
  bool put = false;
  for (const std::string& line : lines) {
    if (!IsAccessKeyLine(line)) {
      // The first line of the key takes the new value in its place and later duplicates are
      // dropped, so AdminAccessKey=x followed by adminaccesskey = y leaves one line.
      out.push_back(line);
    } else if (!put) {
      out.push_back(std::string(kAccessKeySetting) + "=" + value);
      put = true;
    }
  }
  if (!put) out.push_back(std::string(kAccessKeySetting) + "=" + value);
  return out;
}

void StoreAccessKeyDigest(FileSystem& fs, const std::string& settingsFile, std::string_view key) {
  const std::vector<std::string> lines = fs.FileExists(settingsFile) ? ReadLines(fs, settingsFile) : std::vector<std::string>{};
  ReplaceLines(fs, settingsFile, WithAccessKeySetting(lines, HashPassword(key)));
}

}  // namespace kvt
