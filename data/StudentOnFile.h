#pragma once
// A student as read from maindata.dat: the record and the number it was
// read from, passed as one value so that whoever writes it back names the
// record it writes.

#include <cstdint>

#include "data/StudentRecord.h"

namespace kvt {

struct StudentOnFile {
  std::uint32_t recordNo = 0;
  StudentRecord record;
};

}  // namespace kvt
