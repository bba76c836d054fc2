/*
 * Keeps one process-wide name in a function-local static; a reference from GetReservedName stays
 * valid and shows later sets and resets.
 */
#include "model/ReservedName.h"

#include <utility>

namespace korvex {

namespace {

constexpr const char* kDefaultReservedName = "sysmaster";

std::string& TheReservedName()
{
    static std::string name = kDefaultReservedName;
    return name;
}

}  // namespace

const std::string& GetReservedName() { return TheReservedName(); }
void SetReservedName(std::string name) { TheReservedName() = std::move(name); }
void ResetReservedName() { TheReservedName() = kDefaultReservedName; }

}  // namespace korvex
