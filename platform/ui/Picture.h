#pragma once
// A picture as controls hold it: where it was loaded from and its size.
// Backends load the pixels from the file; the model only needs the size
// (images size themselves to their picture) and whether there is one.

#include <filesystem>
#include <string>

namespace kvt::ui {

struct Picture {
  std::filesystem::path file;  // native path; empty = no picture
  int width = 0, height = 0;   // twips
  bool Empty() const { return file.empty(); }
  bool operator==(const Picture&) const = default;
};

// LoadPicture(native path): reads the size from a BMP, GIF, PNG or JPEG
// header at 15 twips a pixel. FileError 53 when the file is missing,
// UiError 481 ("Invalid picture") when it is none of those.
Picture LoadPicture(const std::filesystem::path& file);

inline constexpr int kInvalidPicture = 481;

}  // namespace kvt::ui
