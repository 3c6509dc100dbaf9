/*
 * Drops a name's comma, then swaps its order.
 */
#include "groups/PhotoPages.h"

#include "core/lookup/NameForms.h"

namespace kvt {

std::string GalleryName(const std::string& listName) {
  std::string name = listName;
  const std::size_t comma = name.find(',');
  // The comma takes the character after it along: "Doe, Jo" becomes "Doe Jo".
  if (comma != std::string::npos) name.replace(comma, comma + 1 < name.size() ? 2 : 1, " ");
  return SwappedNameOrder(name);
}

}  // namespace kvt
