#pragma once
// What every command does with what it reads and writes: an output file is never one of the
// files the run reads or keeps, "-" is standard input or output where a command says so, and
// what went to a stream is flushed and checked before the command says it is done.

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Kolvar {

// A file a command names: the option or role ("--trace", "the level file") and the path.
struct NamedFile {
    std::string role;
    std::string path;
};

// The files a run reads or keeps: the ones it names (each with its ".bak" beside it) and whole
// folders (the resources with their tables and skeletons; the data folder with the record,
// the progress file and the copies kept aside). `rewritten` is a file the command rewrites in
// place on purpose (`level fmt IN -o IN`): an output that is it is no clash.
struct RunFiles {
    std::vector<NamedFile> files;
    std::vector<NamedFile> folders;
    std::string rewritten;
};

// The folders every run of the game reads or keeps: the resources and, with dataFolder, the
// data folder (the level commands use it only when KOLVAR_DATA_DIR names one).
RunFiles GameFiles(bool dataFolder);

// "--trace PATH is the level file PATH: give another path" for the first output that is one of
// the run's files or another output (by identity: links and other spellings of one file are
// found; a file not made yet by its path), or nothing. Empty paths and "-" are not compared.
std::optional<std::string> OutputOverInput(const std::vector<NamedFile>& outputs,
                                           const RunFiles& run);

// Why an output path cannot take a file ("it is a FIFO, not a regular file"), or nothing when it
// is a regular file or not there yet; checked before the work whose output it is.
std::optional<std::string> NotAFileToWrite(const std::string& path);

// A file a command streams into (the trace, the recording): opened at once, never blocking (a
// FIFO or a device is refused, as every file the game saves whole refuses them: "-" writes to
// standard output instead), every write checked, and closed with the first failure's reason.
class OutputFile {
  public:
    OutputFile();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Makes or empties path; the reason it cannot ("it is a FIFO, not a regular file"), or
    // nothing when it is open.
    std::optional<std::string> Open(const std::string& path);
    // Where to write; a failed write sets its failbit.
    std::ostream& stream();
    // Writes what is held and closes; the reason of the first failed write, or nothing.
    std::optional<std::string> Close();

  private:
    class Buffer;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
};

// Flushes out; the reason when anything written to it could not be written ("No space left on
// device"), or nothing. Called right after the writes, so a failed write's reason is at hand.
std::optional<std::string> WriteFailure(std::ostream& out);

// Standard input whole, at most maxBytes; throws Platform::IoError naming what was read.
std::string ReadStandardInput(std::size_t maxBytes, std::string_view what);

// How a message names an input: "standard input" for "-", else the path.
std::string InputName(const std::string& path);

}  // namespace Kolvar
