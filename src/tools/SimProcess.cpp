/*
 * Forks a child for each job and carries the text it makes back through a pipe. The parent gets
 * the pid and the read end, which it can hand to ReadAllFrom; closing that end and waiting for the
 * pid are left to the caller.
 */
#include "tools/SimProcess.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace Kolvar {

SimChild StartSimChild(size_t job, const std::function<std::string()>& work) {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error(std::string("level sim: no pipe: ") + std::strerror(errno));
    // The child inherits a copy of the stdio buffers; text still in them could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        throw std::runtime_error(std::string("level sim: cannot start a process: ") +
                                 std::strerror(errno));
    }
    if (pid == 0) {
        close(fds[0]);
        int code = 1;
        try {
            const std::string text = work();
            const ssize_t wrote = write(fds[1], text.data(), text.size());
            code = wrote == static_cast<ssize_t>(text.size()) ? 0 : 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kolvar: level sim: %s\n", e.what());
        }
        _exit(code);
    }
    // With this write end left open in the parent, ReadAllFrom would never see the pipe end.
    close(fds[1]);
    return {pid, fds[0], job};
}

std::string ReadAllFrom(int fd) {
    std::string text;
    char buffer[512];
    while (true) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, static_cast<size_t>(n));
        else if (!(n < 0 && errno == EINTR))
            break;
    }
    return text;
}

}  // namespace Kolvar
