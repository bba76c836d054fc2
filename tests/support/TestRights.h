#pragma once

#include "model/UserRight.h"

#include <cstdint>

namespace korvex::test {

// The right every day edit of a document needs: tests of the edits give it
// to the document, with whatever other rights they test.
inline constexpr std::uint32_t kMayEdit = RightBits(UserRight::ChangeActivities);

}  // namespace korvex::test
