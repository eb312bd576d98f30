#pragma once
// What every command does with what it writes: an output file is never one of the command's
// inputs, and what went to a stream is flushed and checked before the command says it is done.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Kolvar {

// A file a command names: the option or role ("--trace", "the level file") and the path.
struct NamedFile {
    std::string role;
    std::string path;
};

// "--trace PATH is the level file PATH: give another path" for the first output that is the
// same file as an input (by identity: links and other spellings of one file are found), or
// nothing. Outputs and inputs that do not exist, or have no path, are not compared.
std::optional<std::string> OutputThatIsAnInput(const std::vector<NamedFile>& outputs,
                                               const std::vector<NamedFile>& inputs);

// Flushes out; the reason when anything written to it could not be written ("No space left on
// device"), or nothing. Called right after the writes, so a failed write's reason is at hand.
std::optional<std::string> WriteFailure(std::ostream& out);

}  // namespace Kolvar
