/*
 * Probes for free descriptors by opening /dev/null repeatedly, then closes them all and turns the
 * error of a failed open into a message.
 */
#include "platform/engine/OpenFiles.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace Platform {

std::string OpenFiles::LimitReached(int needed) {
    // Opens as many as are needed, then closes them again.
    std::vector<int> opened;
    // Kept aside because the close calls below may overwrite errno.
    int fault = 0;
    while (static_cast<int>(opened.size()) < needed) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            fault = errno;
            break;
        }
        opened.push_back(fd);
    }
    for (const int fd : opened)
        ::close(fd);
    if (fault == ENFILE) return "the system's open-file table is full";
    // Another failure, such as a missing /dev/null, says nothing about limits and gives no reason.
    if (fault != EMFILE) return "";
    rlimit limit{};
    std::string figure;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        figure = " of " + std::to_string(limit.rlim_cur);
    return "the open-file limit" + figure + " is reached (ulimit -n)";
}

}  // namespace Platform
