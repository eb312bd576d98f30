#pragma once
// SimProcess: the level sim's child processes. Each runs a piece of work (a battle, a run of the
// campaign) in a process of its own, so that no battle's statics reach the next, writes the
// line the work gives to a pipe and ends; the parent reads the line once the child is done.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

namespace Kolvar {

struct SimChild {
    pid_t pid = 0;
    int fd = -1;     // the parent's end of the pipe
    size_t job = 0;  // which piece of work
};

// Starts work in a child process; its text goes to the pipe (the child exits 1 when it cannot
// write it, or when work throws). Throws std::runtime_error when no pipe or process can be made.
SimChild StartSimChild(size_t job, const std::function<std::string()>& work);

// Everything written to fd until its other end closed.
std::string ReadAllFrom(int fd);

}  // namespace Kolvar
