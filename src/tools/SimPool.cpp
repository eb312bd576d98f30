/*
 * Plays numbered battles in several forked processes and hands back their answers one by one, in
 * the order they finish. The pool writes a battle's index to a worker's orders pipe, the worker
 * plays it and writes one line to its answers pipe, and Next polls those pipes, reads the line and
 * gives that worker the next index. A worker has at most one battle at a time, held in job until
 * its answer is collected. After the first failure no new battles are given, but those already
 * running are still collected.
 */
#include "tools/SimPool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace Kolvar {

namespace {

// The line a battle answers with: its result, or "error" and why it could not be played.
std::string ResultLine(const SimSetup& setup) {
    // The newline ends the answer and tells the pool that it is whole. Fields are split at spaces,
    // and seconds passes with the stream's default six digits: 123.4567 arrives as 123.457.
    std::string error;
    std::optional<SimResult> r = RunSimBattle(setup, error);
    std::ostringstream line;
    if (r)
        line << r->winner << ' ' << r->seconds << ' ' << r->allyHp << ' ' << r->allyMaxHP << ' '
             << r->enemyHp << ' ' << r->enemyMaxHP << ' ' << r->taps << ' ' << r->enemyUnits << ' '
             << r->passed << '\n';
    else
        line << "error " << error << '\n';
    return line.str();
}

bool WriteWhole(int fd, const void* data, size_t size) {
    const char* from = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, from, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        from += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads exactly size bytes; false at the end of the stream (or a failure).
bool ReadWhole(int fd, void* data, size_t size) {
    char* to = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, to, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        to += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Ends when the pool closes the orders pipe. _exit leaves without running the exit handlers or
// flushing the stdio buffers inherited from the parent.
[[noreturn]] void WorkerLoop(const SimPool::SetupOf& setupOf, int orders, int answers) {
    std::uint64_t index = 0;
    while (ReadWhole(orders, &index, sizeof index)) {
        const std::string line = ResultLine(setupOf(index));
        if (!WriteWhole(answers, line.data(), line.size())) _exit(1);
    }
    _exit(0);
}

std::string FailedBattle(const SimSetup& setup) {
    return "the battle process of level " + std::to_string(setup.level + 1) + ", " +
           SimStrategyName(setup.strategy) + ", seed " + std::to_string(setup.seed) + " failed";
}

// The answer a line gives.
void ReadAnswer(const std::string& line, SimAnswer& answer) {
    std::istringstream in(line);
    std::string first;
    in >> first;
    if (first == "error") {
        // getline keeps the space after "error", so the text joins on as "level 3: the battle
        // cannot start".
        std::getline(in, answer.error);
        answer.error = "level " + std::to_string(answer.setup.level + 1) + ":" + answer.error;
        return;
    }
    SimResult r;
    r.winner = first;
    in >> r.seconds >> r.allyHp >> r.allyMaxHP >> r.enemyHp >> r.enemyMaxHP >> r.taps >>
        r.enemyUnits >> r.passed;
    // A line with too few fields or a bad number leaves the stream failed and counts as a failed
    // battle.
    if (in)
        answer.result = r;
    else
        answer.error = FailedBattle(answer.setup);
}

}  // namespace

SimPool::SimPool(SetupOf setupOf, std::uint64_t count, int width)
    : setupOf_(std::move(setupOf)), count_(count) {
    // With SIGPIPE ignored, writing to a worker that has died returns an error instead of killing
    // the program. The workers inherit this, and the destructor restores the former action.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &oldPipe_);
    const std::uint64_t processes =
        std::min<std::uint64_t>(static_cast<std::uint64_t>(width), count);
    for (std::uint64_t i = 0; i < processes; ++i)
        Start();
    for (Worker& w : workers_)
        Give(w);
}

SimPool::~SimPool() {
    for (Worker& w : workers_)
        End(w);
    sigaction(SIGPIPE, &oldPipe_, nullptr);
}

void SimPool::Start() {
    int orders[2], answers[2];
    if (pipe2(orders, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("level sim: no pipe: ") + std::strerror(errno));
    // Output still buffered at the fork would be copied into the child and might be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error(std::string("level sim: cannot start a battle process: ") +
                                 std::strerror(errno));
    if (pid == 0) {
        // Only its own pipes: another process's orders must end when the pool ends them.
        for (const Worker& w : workers_) {
            close(w.orders);
            close(w.answers);
        }
        close(orders[1]);
        close(answers[0]);
        WorkerLoop(setupOf_, orders[0], answers[1]);
    }
    // The parent drops the worker's ends: while it held answers[1] itself, it would never see the
    // stream end when the worker dies.
    close(orders[0]);
    close(answers[1]);
    workers_.push_back({pid, orders[1], answers[0], std::nullopt, {}});
}

// When there is nothing to give, job stays empty and Next passes over the worker. When the write
// fails, job stays set with the pipes closed, which is how Next recognises a lost battle.
void SimPool::Give(Worker& w) {
    if (stopped_ || next_ >= count_ || w.pid == 0) return;
    w.job = next_++;
    w.answer.clear();
    if (!WriteWhole(w.orders, &*w.job, sizeof *w.job)) End(w);  // its answers end: it failed
}

// Closing the orders ends the worker's loop, but a worker in the middle of a battle plays it out
// first, and waitpid waits for that. The -1 and 0 left behind make a second call harmless.
void SimPool::End(Worker& w) {
    if (w.orders >= 0) close(w.orders);
    if (w.answers >= 0) close(w.answers);
    w.orders = w.answers = -1;
    int status = 0;
    if (w.pid > 0)
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    w.pid = 0;
}

// Needs job to be set. Returns nothing while the answer is incomplete, and Next then polls again.
std::optional<SimAnswer> SimPool::Collect(Worker& w) {
    char buffer[512];
    const ssize_t n = w.answers >= 0 ? read(w.answers, buffer, sizeof buffer) : 0;
    if (n < 0 && errno == EINTR) return std::nullopt;
    SimAnswer answer;
    answer.index = *w.job;
    // The setup is worked out again from the index here, apart from the worker's own call, so
    // setupOf_ has to give the same setup for the same index.
    answer.setup = setupOf_(*w.job);
    if (n > 0) {
        w.answer.append(buffer, static_cast<size_t>(n));
        // A line may come in pieces; they gather in w.answer until the last byte is the newline.
        if (w.answer.back() != '\n') return std::nullopt;
        ReadAnswer(w.answer, answer);
        w.job.reset();
        return answer;
    }
    // The answers ended mid-battle: the process died (a crash), taking this battle with it.
    answer.error = FailedBattle(answer.setup);
    w.job.reset();
    End(w);
    return answer;
}

std::optional<SimAnswer> SimPool::Next() {
    std::vector<pollfd> watched;
    std::vector<Worker*> busy;
    while (true) {
        watched.clear();
        busy.clear();
        for (Worker& w : workers_) {
            if (!w.job) continue;
            // Its order could not be written (it died between two battles): that battle failed.
            if (w.answers < 0) {
                stopped_ = true;
                return Collect(w);
            }
            watched.push_back({w.answers, POLLIN, 0});
            busy.push_back(&w);
        }
        if (busy.empty()) return std::nullopt;
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("level sim: cannot wait for the battles: ") +
                                     std::strerror(errno));
        }
        for (size_t i = 0; i < busy.size(); ++i) {
            // A pipe whose worker has died also reports an event (POLLHUP), so its battle is
            // collected as failed. Other ready pipes keep their data for the next call, as only
            // one answer is returned.
            if (watched[i].revents == 0) continue;
            if (std::optional<SimAnswer> answer = Collect(*busy[i])) {
                if (!answer->result) stopped_ = true;  // a failure: no new battles
                Give(*busy[i]);
                return answer;
            }
        }
    }
}

}  // namespace Kolvar
