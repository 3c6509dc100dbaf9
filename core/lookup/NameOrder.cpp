#include "core/lookup/NameOrder.h"

#include "core/records/HistoryEntry.h"
#include "core/records/StudentRecord.h"
#include "core/services/Text.h"

namespace kvt {

std::string NameSortKey(std::string_view name) {
  const std::string padded = AsciiUpper(HistoryEntry::Fit(name, StudentField::Name.width, ' '));
  // std::string compares through char_traits<char>, which orders bytes as
  // unsigned codes; the leading byte puts the end markers last.
  const char group = RTrim(name) == kEndMarkerName ? '\x01' : '\x00';
  return group + padded;
}

}  // namespace kvt
