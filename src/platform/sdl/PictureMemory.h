#pragma once
// PictureMemory: the pixels of a large picture in memory (a canvas, the window's picture, the
// kept still start), aligned to 2 MB and, on Linux, asked to be backed by huge pages. A 1920 x
// 1080 picture then takes four entries of the processor's address translation cache instead of
// about two thousand, and the small triangles of a battle, each of whose rows lies on another
// page, stop waiting for page walks. Internal to the SDL backend.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Platform {

class PictureMemory {
  public:
    PictureMemory() = default;
    // Room for pixels 32-bit pixels, zeroed; throws std::bad_alloc when there is none.
    explicit PictureMemory(size_t pixels);

    // Makes room for pixels pixels (zeroed when the room changed; kept otherwise).
    void Resize(size_t pixels);
    uint32_t* data() { return pixels_.get(); }
    const uint32_t* data() const { return pixels_.get(); }
    size_t size() const { return size_; }

  private:
    struct Free {
        void operator()(uint32_t* p) const;
    };
    std::unique_ptr<uint32_t[], Free> pixels_;
    size_t size_ = 0;
};

}  // namespace Platform
