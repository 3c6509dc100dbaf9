#pragma once
// Message boxes, input boxes and file choosers as Qt dialogs, over the
// window that is active, with the exact texts window code gives.

#include <optional>
#include <string>

#include "platform/ui/CommonDialog.h"
#include "platform/ui/Dialogs.h"

namespace kvt {
class FileSystem;
}

namespace kvt::qt {

class HostCore;

ui::MsgResult ShowMessageBox(HostCore& core, const ui::MessageRequest& request, const std::string& appTitle);
std::optional<std::string> ShowInputBox(HostCore& core, const ui::InputRequest& request,
                                        const std::string& appTitle);
std::optional<std::string> ShowFileChooser(HostCore& core, const ui::FileDialogRequest& request);

}  // namespace kvt::qt
