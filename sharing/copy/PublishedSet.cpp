/*
 * Keeps the fixed list of files copied as they are and the handling of publication sequences.
 * SequenceOfName reads a sequence out of a student file's name, NextPublication moves it on, and
 * PublishedExtension turns it back into the tail of a published name.
 */
#include "sharing/copy/PublishedSet.h"

#include "core/calendar/DayCode.h"
#include "platform/text/ByteText.h"
#include "sharing/stations/StationRoles.h"

namespace kvt {

const std::vector<SetFile>& SupportingFiles() {
  static const std::vector<SetFile> files = {
      {"kvt.dat", "kvt"},         {"site.dat", "site"},       {"teacher.dat", "teacher"},
      {"FullHouse.dat", "FullHouse"}, {"flag.dat", "flag"},   {"QXalias.dat", "QXalias"},
      {"callhome.dat", "callhome"}, {"maker.dat", "maker"},
      // The photo links travel under their own name, IDlink.txt.
      {"IDlink.txt", "IDlink"},   {"dtbs.dat", "dtbs"},       {"list.dat", "list"},
  };
  return files;
}

// "maindata.BC7.kvt21" gives "BC" and 7; a name without a point gives the empty sequence. A code
// cut short by the next point loses that point, so "maindata.B.kvt21" gives "B" and 0.
SequenceId SequenceOfName(const std::string& studentFile) {
  SequenceId id;
  const std::size_t dot = studentFile.find('.');
  if (dot == std::string::npos) return id;
  id.dayCode = studentFile.substr(dot + 1, 2);
  if (id.dayCode.find('.') != std::string::npos) id.dayCode = id.dayCode.substr(0, id.dayCode.find('.'));
  for (std::size_t k = dot + 3; k < studentFile.size() && studentFile[k] >= '0' && studentFile[k] <= '9'; ++k) {
    id.number = id.number * 10 + (studentFile[k] - '0');
  }
  return id;
}

SequenceId NextPublication(SequenceId current, const std::string& status, const std::string& today) {
  if (current.dayCode.size() != 2) current = {today, 0};
  // From BC7, another publication on day BC gives BC8. When today is the later day BD, a status
  // that passes StatusHoldsPub gets BD1, while any other carries on with BC8.
  if (StatusHoldsPub(status) && DayNumber(AsciiUpper(current.dayCode)) < DayNumber(today)) current = {today, 0};
  ++current.number;
  return current;
}

std::string PublishedExtension(const SequenceId& id, const std::string& yearFolder) {
  return "." + id.Text() + "." + yearFolder;
}

}  // namespace kvt
