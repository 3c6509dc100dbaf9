#pragma once
// Turning a student's name between the stored order (family name first)
// and the display order (first name first).

#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

// The text in the other order: the padding of a stored name dropped (cut
// before the first double blank after the first character), then the part
// after the first blank, one blank, the part before it. A text beginning
// "[" (the entry form) is returned as it is.
std::string SwappedNameOrder(std::string_view text);
// SwapNameOrder: StudentName := the text in the other order; the entry
// form leaves StudentName as it was.
void SwapNameOrder(ProgramState& s, std::string_view text);

}  // namespace kvt
