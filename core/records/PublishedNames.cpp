/*
 * Picks the newest publication by the day code and number inside each file name. PublishedMiddle
 * cuts that part out, PublicationStampOf makes it comparable, and NewestPublishedStudentFile keeps
 * the highest.
 */
#include "core/records/PublishedNames.h"

#include "core/calendar/DayCode.h"
#include "platform/fs/FileSystem.h"
#include "platform/text/ByteText.h"

namespace kvt {

PublicationStamp PublicationStampOf(const std::string& middle) {
  PublicationStamp stamp;
  if (middle.size() < 3) return stamp;
  long number = 0;
  for (std::size_t k = 2; k < middle.size(); ++k) {
    if (middle[k] < '0' || middle[k] > '9') return stamp;
    // Read as a number, so "BC10" comes after "BC9", which a text comparison would reverse.
    number = number * 10 + (middle[k] - '0');
  }
  stamp.day = DayNumber(AsciiUpper(middle.substr(0, 2)));
  stamp.number = number;
  return stamp;
}

std::string PublishedMiddle(const std::string& name, const std::string& kvtDir) {
  const std::string head = "maindata.", tail = "." + kvtDir;
  // Guarantees a middle of at least one character and keeps the lengths below from going under
  // zero.
  if (name.size() <= head.size() + tail.size()) return "";
  if (!NamesEqual(name.substr(0, head.size()), head) || !NamesEqual(name.substr(name.size() - tail.size()), tail)) {
    return "";
  }
  return name.substr(head.size(), name.size() - head.size() - tail.size());
}

std::string NewestPublishedStudentFile(const std::vector<std::string>& names, const std::string& publishedSequence,
                                       const std::string& kvtDir) {
  std::string best;
  PublicationStamp bestStamp;
  for (const std::string& name : names) {
    const std::string middle = PublishedMiddle(name, kvtDir);
    if (middle.empty()) continue;
    if (!publishedSequence.empty() && NamesEqual(middle, publishedSequence)) return name;
    const PublicationStamp stamp = PublicationStampOf(middle);
    // The first match is taken even with a stamp of -1, which beats nothing; of equal stamps the
    // earlier name stays.
    if (best.empty() || stamp > bestStamp) {
      best = name;
      bestStamp = stamp;
    }
  }
  return best;
}

}  // namespace kvt
