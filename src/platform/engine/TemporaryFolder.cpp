#include "platform/engine/TemporaryFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#define KOLVAR_RUN_FOLDER_WATCHER 1
#endif

namespace Platform {

namespace {

std::string RandomName(const std::string& prefix) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::string name = prefix;
    for (int i = 0; i < 6; ++i)
        name += letters[device() % (sizeof letters - 1)];
    return name;
}

#ifdef KOLVAR_RUN_FOLDER_WATCHER

// The watcher, between fork and exec: only calls that are safe in a child of a process that
// may have threads. It reads the names it is told until every writer of its pipe is gone, then
// runs rm on them.
[[noreturn]] void Watch(int readEnd) {
    if (::fork() != 0) ::_exit(0);  // the middle process ends at once: nobody waits on the watcher
    ::dup2(readEnd, 0);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, 1);
        ::dup2(null, 2);
    }
    ::close_range(3, ~0U, 0);  // no other descriptor of the run is held open (a test's pipes)
    static char names[1 << 16];
    size_t size = 0;
    for (;;) {
        const ssize_t n = ::read(0, names + size, sizeof names - 1 - size);
        if (n == 0) break;                        // every writer is gone: the run ended
        if (n < 0 && errno != EINTR) ::_exit(1);  // cannot tell: leave the folders be
        if (n > 0) size += static_cast<size_t>(n);
        if (size == sizeof names - 1) ::_exit(1);
    }
    static const char* argv[64] = {"rm", "-rf", "--"};
    int argc = 3;
    for (size_t from = 0, i = 0; i < size && argc < 63; ++i)
        if (names[i] == '\n') {
            names[i] = '\0';
            if (i > from) argv[argc++] = names + from;
            from = i + 1;
        }
    if (argc == 3) ::_exit(0);
    argv[argc] = nullptr;
    ::execv("/bin/rm", const_cast<char* const*>(argv));
    ::_exit(127);
}

// Starts the watcher; the write end of its pipe, or -1.
int StartWatcher() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    if (middle == 0) {
        ::setsid();
        ::close(fds[1]);
        Watch(fds[0]);
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return fds[1];
}

bool Tell(int watcher, const std::string& path) {
    const std::string line = path + "\n";
    return watcher >= 0 &&
           ::write(watcher, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

#endif

}  // namespace

std::string MakeRunFolder(const std::string& parent, const std::string& prefix, bool& watched) {
#ifdef KOLVAR_RUN_FOLDER_WATCHER
    // The write end stays open, never written again, for the life of the run (and of any child
    // forked from it); it is closed on exec, so programs the run starts do not hold it.
    const int watcher = StartWatcher();
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = parent + "/" + RandomName(prefix);
#ifdef KOLVAR_RUN_FOLDER_WATCHER
        watched = Tell(watcher, path);  // told before it exists: no moment it is made unwatched
#else
        watched = false;
#endif
        if (::mkdir(path.c_str(), 0700) == 0) return path;
        if (errno != EEXIST) return "";
    }
    errno = EEXIST;
    return "";
}

}  // namespace Platform
