#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvex::test {

struct TestLoginGroup {
    std::string name;
    std::uint32_t rights = 0;
};

struct TestLoginUser {
    std::string group;
    std::string name;
    std::string password;  // empty: none
    bool windows = false;
};

// Writes a password file of the groups and users (in that order; each user
// into its group) with the cheapest hash cost, so that tests stay quick.
// False when it could not be written.
bool WriteTestPasswordFile(const std::filesystem::path& file, const std::vector<TestLoginGroup>& groups,
                           const std::vector<TestLoginUser>& users);

}  // namespace korvex::test
