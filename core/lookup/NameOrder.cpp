#include "core/lookup/NameOrder.h"

#include "data/StudentRecord.h"
#include "core/services/Text.h"

namespace kvt {

bool IsEndMarkerName(std::string_view name) {
  return name.starts_with(kEndMarkerName) && name.find_first_not_of(' ', kEndMarkerName.size()) == std::string_view::npos;
}

NameKey MakeNameKey(std::string_view name) {
  NameKey key;
  // The leading byte puts the end markers last.
  key.bytes[0] = IsEndMarkerName(name) ? 1 : 0;
  for (std::size_t i = 0; i < StudentField::Name.width; ++i) {
    key.bytes[i + 1] = static_cast<unsigned char>(i < name.size() ? AsciiUpper(name[i]) : ' ');
  }
  return key;
}

std::string NameSortKey(std::string_view name) {
  const NameKey key = MakeNameKey(name);
  // std::string compares through char_traits<char>, which orders bytes as
  // unsigned codes, as NameKey does.
  return std::string(reinterpret_cast<const char*>(key.bytes.data()), key.bytes.size());
}

}  // namespace kvt
