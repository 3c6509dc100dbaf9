#pragma once
// The sending side of instant messages: one line "<NetUserID>: <text>"
// appended to <to>.<NetUserID>.txt in the shared folder, which the
// addressee's message check claims by renaming it. Appending, not
// rewriting: a rewrite could put back lines the addressee has already
// claimed. Both names keep the station-name rule, so a name typed or taken
// from a file never leads the write anywhere else.

#include <string>

namespace kvt {

struct ProgramState;

enum class MessageSent { Sent, NotShared, BadAddressee, BadSender, WriteFailed };

std::string MessageFileFor(const std::string& sharedFolder, const std::string& to, const std::string& from);
// The line as it is written and shown: the sender, ": ", the text.
std::string MessageLine(const std::string& from, const std::string& text);

// Every outcome but Sent is told to the user.
MessageSent SendInstantMessage(ProgramState& s, const std::string& to, const std::string& text);

}  // namespace kvt
