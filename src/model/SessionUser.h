#pragma once

#include "model/UserRight.h"

#include <cstdint>
#include <string>

namespace korvex {

// The logged-in user as the roster document reads it: the rights in force
// now (a run may narrow them) and the name of the user's login group. The
// application's user implements it; the document asks at every test, so a
// narrowing reaches it at once.
class SessionUser {
public:
    virtual ~SessionUser() = default;

    virtual std::uint32_t GetCurrentRights() const = 0;
    virtual const std::string& GetLoginGroupName() const = 0;

    // True when any bit of the mask is held.
    bool HasRight(std::uint32_t mask) const { return (GetCurrentRights() & mask) != 0; }
    bool HasRight(UserRight right) const { return HasRight(RightBits(right)); }
};

}  // namespace korvex
