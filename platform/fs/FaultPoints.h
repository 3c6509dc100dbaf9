#pragma once
// Test-only fault injection. Every write, sync, rename and removal this
// folder makes passes one fault point; a test arms the n-th point from now
// to fail with an I/O error, or to end the process on the spot (as a power
// cut or kill -9 would), and then checks what a restart finds on disk.
// Unarmed, a point only counts.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>

namespace kvt::fault_points {

// FolderSync: the sync of a folder after a rename or create in it (Sync is
// a file's own).
enum class Kind { Write, Sync, FolderSync, Rename, Remove };
enum class Action { Fail, EndProcess };

// The exit status of a process ended at an armed point.
inline constexpr int kEndedAtFaultPoint = 86;

// n counts from 1 (the next point); the count restarts at each call.
void Arm(std::uint64_t n, Action action);
// At the n-th point call runs first (another station acting at that very
// moment; its own points are not counted), then the point passes as usual,
// or fails with errorAfter when that is set.
void ArmCall(std::uint64_t n, std::function<void()> call, int errorAfter = 0);
// From now on every point of kind fails (EIO) and every other passes, as
// on a disk that refuses that one step, until Disarm; Passed counts them all.
void FailEvery(Kind kind);
void Disarm();  // keeps counting from zero
std::uint64_t Passed();

// A share that refuses to rename over a file: from now on every rename
// onto a name that exists answers error (EEXIST, EACCES, EPERM as such
// shares do) until this is set back to 0. Arm and Disarm leave it as it is.
void RefuseRenamingOver(int error);
int RenamingOverRefused();

// A share reached over SMB through a FUSE client, for everything below
// folder from now on ("" ends it; Arm and Disarm leave it as it is): a
// file any handle of this process holds open cannot be renamed, renamed
// over or removed (EBUSY, as another client's handle makes it on the
// share); no hard links (EPERM); no rename that refuses a target (EINVAL);
// a write-only append cannot be opened (EIO); an exclusive create is a
// look and then a create that truncates (a write point between, where
// another station may make the name); a rename over a name is the
// name's removal and then the rename, each step its own fault point, so a
// cut between leaves no file under the name. system_calls answers so.
void ModelSmbShare(const std::filesystem::path& folder);
const std::filesystem::path& SmbShareModelled();

// Where this folder is about to change a file: EIO when the armed point is
// reached in Fail mode; the process ends there in EndProcess mode.
std::error_code At(Kind kind);

}  // namespace kvt::fault_points
