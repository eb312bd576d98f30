/*
 * Guards a command's files at both ends: one check compares outputs with inputs before writing,
 * the other flushes a stream afterwards and finds the reason for a failure.
 */
#include "tools/Outputs.h"

#include <cerrno>
#include <cstring>

#include "platform/engine/Files.h"

namespace Kolvar {

std::optional<std::string> OutputThatIsAnInput(const std::vector<NamedFile>& outputs,
                                               const std::vector<NamedFile>& inputs) {
    for (const NamedFile& out : outputs) {
        const auto written = Platform::Files::StampOf(out.path);
        if (!written) continue;
        for (const NamedFile& in : inputs) {
            const auto read = Platform::Files::StampOf(in.path);
            // Both numbers must match, since an inode number is unique only within its device.
            if (read && read->device == written->device && read->inode == written->inode)
                return out.role + " " + out.path + " is " + in.role + " " + in.path +
                       ": give another path";
        }
    }
    return std::nullopt;
}

std::optional<std::string> WriteFailure(std::ostream& out) {
    // A write that failed just before left its reason in errno; a flush that fails sets it.
    const int earlier = out ? 0 : errno;
    // Cleared so that a nonzero value after the flush comes from the flush; otherwise the earlier
    // reason is used, or a general text if there is none.
    errno = 0;
    out.flush();
    if (out) return std::nullopt;
    const int error = errno != 0 ? errno : earlier;
    return error != 0 ? std::string(std::strerror(error)) : std::string("the write failed");
}

}  // namespace Kolvar
