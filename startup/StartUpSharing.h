#pragma once
// The start-up's steps about sharing, versions and the web engine.

namespace kvt {

struct ProgramState;
class StartUpScreen;

// Full Networking on current data: the station's role from sharing.txt.
void FullNetworking(ProgramState& s, StartUpScreen& screen);
// The version stamp and copy, and the shared publishing sequence file.
void VersionAndSharedSequence(ProgramState& s, StartUpScreen& screen);
// The web engine's configuration htmlpath in the shared folder.
void WebEngineStep(ProgramState& s, StartUpScreen& screen);

}  // namespace kvt
