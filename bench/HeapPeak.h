#pragma once

#include <cstddef>

namespace korvex::bench {

// The heap the program holds, counted by the benchmark program's own global
// operator new and delete (HeapPeak.cpp): the bytes held now and the most
// held since the last ResetHeapPeak.
std::size_t HeapBytesNow();
std::size_t HeapPeakBytes();
// Starts a new peak at what is held now.
void ResetHeapPeak();

}  // namespace korvex::bench
