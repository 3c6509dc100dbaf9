#pragma once
// Change requests of a station that is not the Publisher: one line each in
// <station>.req of the shared folder, which the Publisher claims by
// renaming it. The poster appends to <station>.rex only, never to a name
// a claim can take, so the Publisher (which looks for *.req) never reads
// a file half written.
//
// Each request goes with its tag (RequestTags.h) on the line before it,
// so the Publisher applies it once however often the share offers it: a
// .req taken back at the moment the Publisher claims it may reach both
// sides on a share where a rename is a link and a removal.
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

// PostRequest: the request, with its tag, joins the station's waiting
// requests in SharingPath + station + ".req", and its line goes to the
// Publisher log. An empty station or an unknown kind writes nothing; a
// station name that breaks the station-name rule is refused with a notice
// and writes nothing. A link in the place of the .req, the .rex, the .rey
// or the log is refused the same way, then FileError 75. A FileError
// reaches the caller only when nothing of the request is on the share; a
// request left in the .rex (its hand-over failed) is told and goes with
// the next post; a log line that cannot be written stops nothing.
void PostRequest(ProgramState& s, const std::string& kind, const std::string& station,
                 const std::vector<std::string>& payload);
// A payload of one value (LOG text, STF code, EVE, FLG, CLR, TKL).
void PostRequest(ProgramState& s, const std::string& kind, const std::string& station, const std::string& payload);

}  // namespace kvt
