# The floors above core, read by the configure step's link check and by the
# include scan (cmake/CheckSideBySideIncludes.cmake), so both judge the same
# folders. The working subsystems stand side by side on core and meet through
# the ports; the companion programs are built from a folder each and stand
# on core too; the start-up and the programs compose them.
set(KVT_WORKING_SUBSYSTEMS recordscreen printing entry sharing groups roster
    analysis siteeditor maintenance)
set(KVT_COMPANIONS keyward updater launcher)
set(KVT_COMPOSERS startup programs)
# Each companion program and the folder it is built from.
set(KVT_COMPANION_PROGRAMS KVTKeyward=keyward KvtUpdate=updater KVTkb=launcher)
