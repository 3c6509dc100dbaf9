/*
 * Carries one log-on across a program restart by splitting it over two files: the raw token goes
 * in one, its digest and issue time in the other. TakePreLog deletes both before it compares them,
 * then returns the typed name and role even when the token fails, so the caller must look at
 * tokenGood.
 */
#include "sharing/logon/PreLog.h"

#include <vector>

#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "platform/sign/PasswordHash.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

long SecondsOf(const DateTime& t) { return DaySerial(t.date) * 86400L + static_cast<long>(t.SecondsSinceMidnight()); }

std::string Line(const std::vector<std::string>& lines, std::size_t i) { return i < lines.size() ? lines[i] : ""; }

// PreLog.txt, its key and any work file a stopped restart left of them.
void RemoveAllPreLogFiles(ProgramState& s) {
  for (const std::string& name : s.fs.List(s.BasePath() + "PreLog.*")) s.fs.Kill(s.BasePath() + name);
}

}  // namespace

void WritePreLog(ProgramState& s, const std::string& typedName, StationRole role) {
  const std::string token = NewToken();
  // The key goes first. A stop between the two writes leaves no PreLog.txt, and the next
  // TakePreLog then only clears the stray key.
  ReplacePrivateFile(s.fs, s.BasePath() + kPreLogKeyFile,
                     TokenDigest(token) + "\r\n" + std::to_string(SecondsOf(s.clock->Now())) + "\r\n" + typedName +
                         "\r\n");
  ReplaceLines(s.fs, s.BasePath() + kPreLogFile, {typedName, token, std::string(1, RoleDigit(role))});
}

std::optional<PreLog> TakePreLog(ProgramState& s) {
  const std::string file = s.BasePath() + kPreLogFile;
  const std::string keyFile = s.BasePath() + kPreLogKeyFile;
  if (!s.fs.FileExists(file)) {
    RemoveAllPreLogFiles(s);
    return std::nullopt;
  }
  const std::vector<std::string> lines = ReadLines(s.fs, file);
  const std::vector<std::string> key = s.fs.FileExists(keyFile) ? ReadLines(s.fs, keyFile) : std::vector<std::string>{};
  // Gone before anything is accepted: a token is never good twice.
  RemoveAllPreLogFiles(s);
  PreLog pre;
  pre.typedName = Line(lines, 0);
  pre.role = RoleOfDigit(Trim(Line(lines, 2)));
  // A missing key file gives an empty list, so Line yields "" here and the size test below guards
  // key[0] and key[2].
  const long issued = static_cast<long>(Val(Line(key, 1)));
  // Issued at 1000, a token is still good at 1300 and refused at 1301; a clock set back gives a
  // negative age and is refused too.
  const long age = SecondsOf(s.clock->Now()) - issued;
  pre.tokenGood = key.size() >= 3 && !Line(lines, 1).empty() && SameTokenDigest(TokenDigest(Line(lines, 1)), key[0]) &&
                  AsciiLower(key[2]) == AsciiLower(pre.typedName) && age >= 0 && age <= kPreLogSeconds;
  return pre;
}

}  // namespace kvt
