#pragma once
// The photo-link resolver's walk: every line of the link file matched to a
// student by ID or by name, the user asked wherever the match is not
// certain, and each line written again, resolved (the student's own ID) or
// unresolved ("~"). The new file is built in memory and replaces the old
// one only once the last line is read; nothing is written to a record but
// an ID the user agreed to. The students given a photo by this walk are
// kept here, never as record marks, so the marks waiting for the
// Publisher or for the re-sort stay as they were.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// What the window shows of the line being resolved.
struct PhotoWalkView {
  std::string photoFile, photoPath;           // photoPath empty: no picture
  std::string linkId, linkName, linkGrade;    // LINK DATA
  std::string studentId, studentName, studentGrade;  // KVT DATA
  std::string yellowName;
};

enum class WalkStop {
  Question,  // stopped after a question; Continue goes on with the next line
  End,       // every line read: Save may replace the file
};

class PhotoLinkWalk {
 public:
  // lines: the link file as read at the start of the walk.
  PhotoLinkWalk(ProgramState& s, std::vector<std::string> lines, bool skipStaff);

  // Goes on until a line stops the walk or the file ends.
  WalkStop Run();
  std::size_t Counter() const { return next_; }
  std::size_t Total() const { return lines_.size(); }
  bool AtEnd() const { return next_ >= lines_.size(); }
  const std::vector<std::string>& Read() const { return lines_; }
  const std::vector<std::string>& Written() const { return written_; }
  const PhotoWalkView& View() const { return view_; }
  // Called after each line (the screen repaints).
  std::function<void()> onLine;

 private:
  // true: the walk goes on with the next line.
  bool Resolve(const std::vector<std::string>& fields);
  bool FoundByName(bool lineHadId);
  bool Checks();
  bool CheckIds();
  void ShowStudent(const StudentRecord& r);
  bool SetRecordId(const std::string& id);
  bool Unresolved(bool tell);
  void Write();

  ProgramState& s_;
  std::vector<std::string> lines_, written_;
  std::size_t next_ = 0;
  bool skipStaff_;
  std::string autoFill_;
  std::set<std::uint32_t> given_;
  std::set<std::string> photosThere_;  // the photo folder's names, lower case, listed once
  std::uint32_t student_ = 0;  // the matched record
  bool lineHasName_ = false;
  PhotoWalkView view_;
};

// The unresolved photos of the link file as the gallery lists them: the
// name (last name first), the photo file and the link ID with its "~";
// staff lines left out when skipStaff.
struct UnresolvedPhoto {
  std::string name, file, linkId;
};
std::vector<UnresolvedPhoto> UnresolvedPhotos(const std::vector<std::string>& lines, long fieldsPerLine,
                                              bool skipStaff);

// The grade field read as the walk reads it: the value of its leading
// digits ("K" and "" read 0).
std::string LinkGradeNumber(const std::string& field);

}  // namespace kvt
