/*
 * Keeps the wording in one place for the sources that include it: short strings are inline
 * constants, while the help texts are only declared here, two of them as functions because their
 * text depends on the item passed in.
 */
#pragma once
// The groups window's own words: help texts, questions and refusals.

#include <string>

namespace kvt {

inline constexpr const char* kFlagsCaption = "KVT Groups";
inline constexpr const char* kAddFlagTitle = "Add a Flag";
inline constexpr const char* kWhatIsThis =
    "This yeilds the mathematical complement of a set.\rIt creates a list of all the students who are not\r"
    "members of the group. For example: If you\rcheck this box, then select 'All Stars' and\r"
    "lastly click 'View Group' you will get a list\rof all the students who are NOT All Stars.";
inline constexpr const char* kStaffStationNoList =
    "The member lists are not available on a staff station.";
// Starts with a space because it is joined to a subject, as in "Flagging is made on this station
// only".
inline constexpr const char* kLocalOnly = " is made on this station only: it is not sent to the Publisher.";

std::string ViewGroupHelp(const std::string& item);
std::string RemoveFlagHelp(const std::string& item);
extern const char* const kAddHelp;
extern const char* const kWholeSchoolHelp;
extern const char* const kListHelp;
extern const char* const kRollHelp;
extern const char* const kAdvisorHelp;
extern const char* const kFlagRegisterHelp;

}  // namespace kvt
