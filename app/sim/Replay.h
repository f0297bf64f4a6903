#pragma once
#include <iosfwd>

namespace App {

struct Options;

// fulcrum-sim --replay FILE: plays a recorded session back in a fresh data folder (or the
// one --data-dir names), prints the state document at its end, and says on `err` whether it
// ended as the session did. The exit code: 0 matched (or the session had no end to match),
// 1 the session differs, 2 the file cannot be read or played.
int RunReplay(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace App
