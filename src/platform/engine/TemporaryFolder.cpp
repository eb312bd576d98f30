#include "platform/engine/TemporaryFolder.h"

#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)

namespace Platform {

bool RemoveWhenRunEnds(const std::string&) {
    return true;
}

}  // namespace Platform

#else

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {

namespace {

// The watcher, between fork and exec: only calls that are safe in a child of a process that
// may have threads. It reads its end of the pipe until every writer is gone, then runs rm.
[[noreturn]] void Watch(int readEnd, const char* path) {
    if (::fork() != 0) ::_exit(0);  // the middle process ends at once: nobody waits on the watcher
    ::dup2(readEnd, 0);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, 1);
        ::dup2(null, 2);
    }
    ::close_range(3, ~0U, 0);  // no other descriptor of the run is held open (a test's pipes)
    char byte;
    for (;;) {
        const ssize_t n = ::read(0, &byte, 1);
        if (n == 0) break;                        // every writer is gone: the run ended
        if (n < 0 && errno != EINTR) ::_exit(1);  // cannot tell: leave the folder be
    }
    const char* const argv[] = {"rm", "-rf", "--", path, nullptr};
    ::execv("/bin/rm", const_cast<char* const*>(argv));
    ::_exit(127);
}

}  // namespace

bool RemoveWhenRunEnds(const std::string& path) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (middle == 0) {
        ::setsid();
        ::close(fds[1]);
        Watch(fds[0], path.c_str());
    }
    ::close(fds[0]);
    // The write end stays open, unread and unwritten, for the life of the run (and of any child
    // forked from it); it is closed on exec, so programs the run starts do not hold it.
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace Platform

#endif
