# The window look-up check (cmake/CheckWindowLookups.cmake) on a small tree
# of its own: the tree as allowed passes, and each planted look-up of
# another folder's window fails it, named. CHECK: the check; WORK: a
# folder to build the tree in.
cmake_policy(VERSION 3.25)
set(tree ${WORK}/tree)
file(REMOVE_RECURSE ${WORK})

function(plant path text)
  file(WRITE ${tree}/${path} "${text}\n")
endfunction()

function(run_check result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")

# The allowed tree: a window named in its own folder (another part of it
# too), the main window through kMainWindowName, a comment, a harness.
plant(groups/windows/frmListMembers.h "  static constexpr const char* kName = \"frmListMembers\";")
plant(groups/export/Lists.cpp "  if (ui::Form* list = ExistingWindow(s, \"frmListMembers\")) list->Unload();")
plant(core/windows/WindowNames.h "inline constexpr const char* kMainWindowName = \"frmMain\";")
plant(startup/frmMain.h "  static constexpr const char* kName = kMainWindowName;")
plant(recordscreen/ConnectRecordScreen.cpp "    s.forms->Register(\"frmPeek\", [&s] { return Peek(s); });")
plant(printing/Tasks.cpp "  const ui::Form* main = ExistingWindow(s, kMainWindowName);")
plant(analysis/Notes.cpp "  // the member list (\"frmListMembers\") is the groups' own")
plant(tests/maintenance/Fake.cpp "  s.forms->Register(\"frmListMembers\", MakeFake);")
run_check(rc out)
if(NOT rc EQUAL 0)
  list(APPEND failures "the allowed tree was refused:\n${out}")
endif()

# Each planted look-up alone (no semicolon in a case: it splits the list):
# the file, its text, and the window's owner the refusal names.
set(cases
    "maintenance/windows/frmRemoveWithdrawn.cpp|ExistingWindow(s_, \"frmListMembers\")|groups/"
    "core/windows/Names.h|inline constexpr const char* kListName = \"frmListMembers\"|groups/"
    "analysis/windows/frmDataAnalysis.cpp|ExistingWindow(s_, \"frmMain\")|startup/"
    "startup/KvtProgram.cpp|s.forms->Get(\"frmListMembers\").Show()|groups/"
    "sharing/web/WebEngine.cpp|if (WindowShown(s, \"frmPeek\")) return  // held back|recordscreen/")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 path)
  list(GET case 1 text)
  list(GET case 2 owner)
  plant(${path} "  ${text}")
  run_check(rc out)
  file(REMOVE ${tree}/${path})
  string(FIND "${out}" "${path}" named_file)
  string(FIND "${out}" "a window of ${owner}" named_owner)
  if(rc EQUAL 0 OR named_file EQUAL -1 OR named_owner EQUAL -1)
    list(APPEND failures "the look-up in ${path} was not refused as a window of ${owner}:\n${out}")
  endif()
endforeach()

# A window name owned by two folders is refused rather than guessed.
plant(entry/windows/frmListMembers.h "  static constexpr const char* kName = \"frmListMembers\";")
run_check(rc out)
file(REMOVE ${tree}/entry/windows/frmListMembers.h)
if(rc EQUAL 0 OR NOT out MATCHES "has one owner")
  list(APPEND failures "a window name given in two folders passed:\n${out}")
endif()

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "the window look-up check passes the allowed tree and refuses each planted look-up")
