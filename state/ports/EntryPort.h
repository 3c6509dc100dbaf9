#pragma once
// Discipline entry and consequences, as the main window and the record
// layer call it. Filled by ConnectEntry (entry/).

#include <optional>
#include <string>

#include "state/ports/PortTypes.h"

namespace kvt {

struct EntryPort {
  PortWindow showInfractions;  // MinorEntryMode says which
  // Contact Home Requests with the count line, and whether Print and
  // Clear work.
  std::function<void(ProgramState&, const std::string& countLine, bool hasRequests)> showContactHome;
  // frmContactHome's Print pressed in code by the print task manager.
  PortWindow printContactHome;
  // frmWrongTeach, modal: the typed staff code was not found. The StaffKey
  // chosen or added, nothing when the window was left without one.
  std::function<std::optional<std::string>(ProgramState&, const std::string& code)> showWrongTeach;
  // The entry window loaded and visible (the duplicate-name choice hands
  // its student to it).
  std::function<bool(ProgramState&)> entryWindowShown;
  // frmDirectAssign unloaded where it is open (a restart marker set on its
  // student).
  PortStep closeDirectAssign;
  // frmParentContacts in its list-edit mode (the site editor's "Edit
  // Parent Contacts"): the nine contact kinds renamed and saved.
  PortWindow showParentContactKinds;
  // frmTimeLocation, modeless: the time and location lists set up (the
  // site editor shows it after switching the time-and-location feature on).
  PortWindow showTimeLocation;
  // The record screen's Enter buttons, each for the student it shows.
  StudentWindow directAssign;       // "Direct Assignment" (frmDirectAssign)
  StudentWindow servedConsequence;  // "&Served Consequence" (frmMarkConsServed)
  StudentWindow parentContacts;     // "Record Parent &Contacts" (frmParentContacts)

  PortMembers Members() const {
    return {{"showInfractions", bool(showInfractions)},
            {"showContactHome", bool(showContactHome)},
            {"printContactHome", bool(printContactHome)},
            {"showWrongTeach", bool(showWrongTeach)},
            {"entryWindowShown", bool(entryWindowShown)},
            {"closeDirectAssign", bool(closeDirectAssign)},
            {"showParentContactKinds", bool(showParentContactKinds)},
            {"showTimeLocation", bool(showTimeLocation)},
            {"directAssign", bool(directAssign)},
            {"servedConsequence", bool(servedConsequence)},
            {"parentContacts", bool(parentContacts)}};
  }
};

}  // namespace kvt
