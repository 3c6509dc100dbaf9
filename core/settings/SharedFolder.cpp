/*
 * Appends the queue folder's name; SharedFolder() must already end in a backslash.
 */
#include "core/settings/SharedFolder.h"

#include "state/ProgramState.h"

namespace kvt {

std::string ConfirmationsFolder(const ProgramState& s) { return s.core.sharing.SharedFolder() + "Confirmations\\"; }

}  // namespace kvt
