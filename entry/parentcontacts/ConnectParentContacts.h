#pragma once
// The record screen's "Record Parent &Contacts" (Command4) opens
// frmParentContacts in record mode; the site editor reaches its list-edit
// mode through ports.entry.showParentContactKinds.

namespace kvt {

struct ProgramState;

void ConnectParentContacts(ProgramState& s);

}  // namespace kvt
