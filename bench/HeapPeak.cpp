// Global operator new and delete that count the bytes held, for the peak
// memory of an operation: the sizes asked for, kept in front of each block.

#include "HeapPeak.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Each block is preceded by its size, in a slot that keeps the block's
// alignment. The benchmarks run on one thread.
constexpr std::size_t kSlot = alignof(std::max_align_t);

std::size_t heldBytes = 0;
std::size_t peakBytes = 0;

void* Allocate(std::size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + kSlot));
    if (block == nullptr)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    heldBytes += size;
    peakBytes = std::max(peakBytes, heldBytes);
    return block + kSlot;
}

void Release(void* pointer)
{
    if (pointer == nullptr)
        return;
    unsigned char* block = static_cast<unsigned char*>(pointer) - kSlot;
    heldBytes -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }

namespace korvex::bench {

std::size_t HeapBytesNow() { return heldBytes; }
std::size_t HeapPeakBytes() { return peakBytes; }
void ResetHeapPeak() { peakBytes = heldBytes; }

}  // namespace korvex::bench
