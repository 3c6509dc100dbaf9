#pragma once
// Change requests of a station that is not the Publisher: one line each in
// <station>.req of the shared folder, which the Publisher claims by
// renaming it. The poster works on <station>.rex only, so the Publisher
// (which looks for *.req) never reads a file half written.
//
// A .req that a cut-short post left beside its .rex is first taken back
// as <station>.rey (the Publisher may claim it the same moment), so its
// requests are merged once or applied by the Publisher, never both.
//
// RequestLine: kind, date, time, station, user, flag ("yes" for STF and
// TKL), then the payload, comma-separated. Every field, each payload
// value included, is written so that comma field input reads it back as
// that one value (QuoteField: CR and LF dropped, quoted when it holds a
// comma or a quote); a payload of several values (ADD, BIO, CID, CMT,
// EDI) is passed as its values.

#include <string>
#include <string_view>
#include <vector>

namespace kvt {

struct ProgramState;
class StudentRecord;

// ADD BIO CID CLR CMT EDI EVE FLG LOG STF TKL.
bool IsRequestKind(std::string_view kind);

inline constexpr const char* kRequestFileHeader = "Request";
inline constexpr const char* kTicklePayload = "Tickle Publisher";

std::string RequestLineText(const std::string& kind, const std::string& date, const std::string& time,
                            const std::string& station, const std::string& user,
                            const std::vector<std::string>& payload);

// PubLog.<KVTDIR>.txt of the shared folder.
std::string PublisherLogPath(const ProgramState& s);

// A .rex left by an interrupted post, with the .req made since (if any):
// one request file, the older requests first, headed "Request".
std::vector<std::string> MergeLeftoverRequests(const std::vector<std::string>& leftover,
                                               const std::vector<std::string>& current);

// The student a request names: "[" + the ID without trailing blanks +
// "]", or the stored 28-character name when the ID is blank.
std::string RequestStudentText(const StudentRecord& record);

// PostRequest: appends the request to SharingPath + station + ".req" and
// its line to the Publisher log. An empty station or an unknown kind
// writes nothing; a station name that breaks the station-name rule is
// refused with a notice and writes nothing. A link in the place of the
// .req, the .rex or the log is refused the same way, then FileError 75.
// File errors go to the caller.
void PostRequest(ProgramState& s, const std::string& kind, const std::string& station,
                 const std::vector<std::string>& payload);
// A payload of one value (LOG text, STF code, EVE, FLG, CLR, TKL).
void PostRequest(ProgramState& s, const std::string& kind, const std::string& station, const std::string& payload);

}  // namespace kvt
