#pragma once
#include <iosfwd>

namespace App {

struct Options;

// fulcrum-sim --replay FILE: plays a recorded session back in a fresh data folder (or the
// one --data-dir names: held with the folder's lock, and refused when it holds a save unless
// --overwrite), prints the state document at its end, and says on `err` whether it ended as
// the session did (with a warning when another version recorded it). The exit code: 0 matched
// (or the session had no end to match), 1 the session differs, 2 the file cannot be read or
// played (or runs past the replay's limits), 3 another copy holds the data folder.
int RunReplay(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace App
