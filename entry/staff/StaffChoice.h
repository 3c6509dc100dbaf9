#pragma once
// What the staff-code dialog offers and what it makes of the code the
// user chose or typed again, on plain values.

#include <string>
#include <vector>

#include "data/StaffTable.h"

namespace kvt {

// The code of every row before the end row, in table order.
std::vector<std::string> StaffCodeChoices(const StaffRows& rows);

// The first choice that begins with the unknown code's letter; "" when
// none does.
std::string ProposedStaffCode(const std::vector<std::string>& choices, const std::string& unknown);

enum class StaffChoiceEnd {
  NoChoice,             // empty, or beginning with a blank
  NotLettersAndDigits,  // not listed, and no code could be made of it
  Listed,               // key: the member's
  Unknown,              // code: lower case, trailing blanks and "*" aside
};

struct StaffChoice {
  StaffChoiceEnd end;
  std::string key;
  std::string code;
};

StaffChoice ReadStaffChoice(const StaffRows& rows, const std::string& text);

}  // namespace kvt
