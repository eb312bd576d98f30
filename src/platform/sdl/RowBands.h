#pragma once
// RowBands: a few helper threads that draw one batch of triangles in horizontal bands of the
// picture, each band's rows by one thread, every band with the same triangles in the same
// order; so the picture is the same as drawn by one thread, pixel for pixel. The helpers wait
// between batches and only run while Run does: the engine and the game stay on their one
// thread. Internal to the SDL backend's software renderer.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

class RowBands {
  public:
    // bands (at least 1) bands a batch, bands - 1 helper threads beside the caller's.
    explicit RowBands(int bands);
    RowBands(const RowBands&) = delete;
    RowBands& operator=(const RowBands&) = delete;
    ~RowBands();

    int bands() const { return bands_; }
    // Runs work(context, band) for every band from 0 to bands() - 1, band 0 on the calling
    // thread, and returns when every band is done.
    void Run(void (*work)(void* context, int band), void* context);
    // The band count for this machine: up to four, one per processor.
    static int ForThisMachine();

  private:
    void Helper(int band);

    int bands_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    uint64_t batch_ = 0;  // counts the batches handed out
    int running_ = 0;     // helpers still drawing the current batch
    bool quit_ = false;
    void (*work_)(void*, int) = nullptr;
    void* context_ = nullptr;
    std::vector<std::thread> helpers_;
};

}  // namespace Platform
