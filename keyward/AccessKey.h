#pragma once
// The administrator's access key: the installation setting AdminAccessKey
// (KVTinstall.ini), chosen by the school's administrator, normally kept as
// its Argon2id digest. A key still kept as typed is accepted and its
// digest offered in its place. Nothing is derived from the school name,
// there is no built-in key, and the key is never shown or logged.

#include <string>
#include <string_view>
#include <vector>

namespace kvt {

class FileSystem;

inline constexpr const char* kAccessKeySetting = "AdminAccessKey";
// Wrong keys before the program ends.
inline constexpr int kAccessKeyTries = 5;

enum class KeyCheck { Right, Wrong, NoKeySet };

KeyCheck CheckAccessKey(std::string_view setting, std::string_view typed);
// The setting holds the key as typed, not its digest.
bool AccessKeyKeptPlain(std::string_view setting);

// The lines of KVTinstall.ini with the setting's value replaced by
// `value` (every line of the key, any case), or the line added at the
// end; the other lines as they stand.
std::vector<std::string> WithAccessKeySetting(const std::vector<std::string>& lines, const std::string& value);
// KVTinstall.ini rewritten whole with the digest of `key`.
void StoreAccessKeyDigest(FileSystem& fs, const std::string& settingsFile, std::string_view key);

}  // namespace kvt
