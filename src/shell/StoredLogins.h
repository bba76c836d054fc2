#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvex {

// The groups and users of the password file as plain values: what one
// instance read or wrote, to tell its own changes from another writer's.
struct StoredUser {
    std::string name;
    std::string passwordHash;  // empty: no password
    bool acceptsWindowsAuth = false;
};

struct StoredGroup {
    std::string name;
    std::uint32_t rights = 0;
    std::vector<StoredUser> users;
};

using StoredLogins = std::vector<StoredGroup>;

// The password file as `current` holds it now, with only the changes that
// turned `base` (what this instance read or last wrote) into `mine` (what
// it holds now): groups added, removed or given other rights, users added,
// removed, moved or given another password or Windows flag. Groups compare
// by exact name, users by their group and their name without regard to
// letter case (the file may hold one name in two groups; a move is a removal
// and an addition). A user this instance changed but another writer removed
// stays removed; a user whose group is gone is left out, as reading the file
// would; added groups and users go to the end of their lists.
StoredLogins MergeLoginChanges(const StoredLogins& current, const StoredLogins& base, const StoredLogins& mine);

}  // namespace korvex
