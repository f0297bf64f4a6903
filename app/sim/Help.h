#pragma once
#include <string>

namespace App::Sim {

// The command line's short usage, for a bad option.
std::string SimUsage();
// --help: what the driver is, every option, its commands and its exit statuses.
std::string SimHelp();

}  // namespace App::Sim
