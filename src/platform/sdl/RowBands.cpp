/*
 * Shares one job between the caller and threads that sleep in between. Run publishes the job, the
 * helper count and a new batch number under the mutex, does band 0 itself, then waits until the
 * count is back to zero. There is one slot for the job, so calls to Run must not overlap.
 */
#include "platform/sdl/RowBands.h"

#include <algorithm>

namespace Platform {

RowBands::RowBands(int bands) : bands_(std::max(1, bands)) {
    for (int band = 1; band < bands_; ++band)
        helpers_.emplace_back([this, band] { Helper(band); });
}

RowBands::~RowBands() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_)
        t.join();
}

int RowBands::ForThisMachine() {
    // May be 0 when the count is unknown; the clamp makes that 1.
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 4u));
}

void RowBands::Run(void (*work)(void*, int), void* context) {
    if (!helpers_.empty()) {
        const std::lock_guard<std::mutex> lock(mutex_);
        work_ = work;
        context_ = context;
        running_ = static_cast<int>(helpers_.size());
        ++batch_;
    }
    wake_.notify_all();
    work(context, 0);
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return running_ == 0; });
}

void RowBands::Helper(int band) {
    uint64_t seen = 0;
    for (;;) {
        void (*work)(void*, int) = nullptr;
        void* context = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Comparing numbers lets a helper that was not yet waiting still notice a new batch,
            // and stops it from running one twice.
            wake_.wait(lock, [&] { return quit_ || batch_ != seen; });
            if (quit_) return;
            seen = batch_;
            work = work_;
            context = context_;
        }
        work(context, band);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            --running_;
        }
        finished_.notify_one();
    }
}

}  // namespace Platform
