/*
 * Turns the saves a disk did not confirm into one message. A first pass gathers the files still
 * there and the distinct error texts, a second adds the folder of a save when no gathered file
 * lies in it, and the wording is then fitted to one or several names.
 */
#include "platform/fs/UnconfirmedSaves.h"

#include <algorithm>

namespace kvt {
namespace {

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k > 0) text += k + 1 == items.size() ? " and " : ", ";
    text += items[k];
  }
  return text;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(0, slash);
}

void AddOnce(std::vector<std::string>& items, const std::string& item) {
  if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

}  // namespace

std::string UnconfirmedSavesText(const FileSystem& fs, const std::vector<UnconfirmedSave>& saves) {
  if (saves.empty()) return "";
  std::vector<std::string> files, folders, errors;
  for (const UnconfirmedSave& save : saves) {
    if (fs.FileExists(save.path)) AddOnce(files, save.path);
    AddOnce(errors, save.error.message());
  }
  // Needs the finished list of files: a missing work file noted before its target would otherwise
  // get its folder named beside the target itself.
  for (const UnconfirmedSave& save : saves) {
    const std::string folder = FolderOf(save.path);
    const bool named = std::any_of(files.begin(), files.end(), [&](const std::string& f) { return FolderOf(f) == folder; });
    if (!named) AddOnce(folders, folder);
  }
  // Settled before the folders join the list, because "the files in ..." takes the plural even
  // when it is the only entry.
  const bool one = files.size() == 1 && folders.empty();
  for (const std::string& folder : folders) files.push_back("the files in " + folder);
  return std::string(one ? "The change to " : "The changes to ") + Listed(files) + (one ? " was" : " were") +
         " saved, but the disk did not confirm " + (one ? "it" : "them") + " (" + Listed(errors) + "). " +
         (one ? "It" : "They") + " may be lost if the power fails before the computer has written " +
         (one ? "it" : "them") + " out to the disk.";
}

}  // namespace kvt
