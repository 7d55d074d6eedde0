#pragma once
// CommandLine: the dunmorrow command line read into AppOptions. Every option is one entry
// in Parse: its name, its help and, for a value, the check it must pass, so a new option
// is one more entry. Values come from outside: a frame time that is not a sane finite
// number, a count below zero or a seed beyond 64 bits is refused with a message naming
// the option, before anything runs (the bot would otherwise hang or play another seed).
#include <ostream>

#include "app/AppOptions.h"

namespace app {

class CommandLine {
public:
    static constexpr int kGoOn = -1;
    // Reads the arguments into `options`. kGoOn when the game should start; otherwise the
    // exit code, after the help (0) or the error (non-zero) was written to `out` or `err`.
    static int Parse(int argc, const char* const* argv, AppOptions& options, std::ostream& out,
                     std::ostream& err);
};

}  // namespace app
