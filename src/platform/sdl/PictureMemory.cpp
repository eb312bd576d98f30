#include "platform/sdl/PictureMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Platform {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

}  // namespace

void PictureMemory::Free::operator()(uint32_t* p) const {
    std::free(p);
}

PictureMemory::PictureMemory(size_t pixels) {
    Resize(pixels);
}

void PictureMemory::Resize(size_t pixels) {
    if (pixels == size_) return;
    pixels_.reset();
    size_ = 0;
    if (pixels == 0) return;
    // Whole huge pages, so that the advice covers all of it.
    const size_t bytes = (pixels * sizeof(uint32_t) + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, bytes);
    if (!memory) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(memory, bytes, MADV_HUGEPAGE);  // advice only: without huge pages it still works
#endif
    std::memset(memory, 0, bytes);
    pixels_.reset(static_cast<uint32_t*>(memory));
    size_ = pixels;
}

}  // namespace Platform
