#include "shell/StoredLogins.h"

#include "shell/CLoginUser.h"

#include <algorithm>
#include <string_view>

namespace korvex {

namespace {

// A user and the name of its group.
struct PlacedUser {
    std::string group;
    StoredUser user;
};

std::vector<PlacedUser> AllUsers(const StoredLogins& logins)
{
    std::vector<PlacedUser> users;
    for (const StoredGroup& group : logins) {
        for (const StoredUser& user : group.users)
            users.push_back({group.name, user});
    }
    return users;
}

// Users are told apart by their group and their name (letter case aside):
// the file may hold one name in two groups.
bool SamePlace(const PlacedUser& a, const PlacedUser& b)
{
    return a.group == b.group && SameUserName(a.user.name, b.user.name);
}

const PlacedUser* FindPlaced(const std::vector<PlacedUser>& users, const PlacedUser& wanted)
{
    const auto found = std::find_if(users.begin(), users.end(),
                                    [&wanted](const PlacedUser& placed) { return SamePlace(placed, wanted); });
    return found != users.end() ? &*found : nullptr;
}

// The group of exactly that name in the list (const or not); null for none.
template <typename Logins>
auto* FindGroup(Logins& logins, std::string_view name)
{
    const auto found = std::find_if(logins.begin(), logins.end(),
                                    [name](const StoredGroup& group) { return group.name == name; });
    return found != logins.end() ? &*found : nullptr;
}

// The user of that name in its group, in place; null when the group does
// not hold one (or is gone).
StoredUser* FindUser(StoredLogins& logins, const PlacedUser& placed)
{
    StoredGroup* group = FindGroup(logins, placed.group);
    if (group == nullptr)
        return nullptr;
    const auto found = std::find_if(group->users.begin(), group->users.end(), [&placed](const StoredUser& user) {
        return SameUserName(user.name, placed.user.name);
    });
    return found != group->users.end() ? &*found : nullptr;
}

void RemoveUser(StoredLogins& logins, const PlacedUser& placed)
{
    if (StoredGroup* group = FindGroup(logins, placed.group)) {
        std::erase_if(group->users,
                      [&placed](const StoredUser& user) { return SameUserName(user.name, placed.user.name); });
    }
}

bool SameUser(const StoredUser& a, const StoredUser& b)
{
    return a.name == b.name && a.passwordHash == b.passwordHash && a.acceptsWindowsAuth == b.acceptsWindowsAuth;
}

// Puts the user at the end of its group; left out when the group is gone.
void AppendUser(StoredLogins& logins, const PlacedUser& placed)
{
    if (StoredGroup* group = FindGroup(logins, placed.group))
        group->users.push_back(placed.user);
}

}  // namespace

StoredLogins MergeLoginChanges(const StoredLogins& current, const StoredLogins& base, const StoredLogins& mine)
{
    StoredLogins result = current;

    // Groups first, so that users can move into a group added here.
    for (const StoredGroup& old : base) {
        if (FindGroup(mine, old.name) == nullptr)
            result.erase(std::remove_if(result.begin(), result.end(),
                                        [&old](const StoredGroup& group) { return group.name == old.name; }),
                         result.end());
    }
    for (const StoredGroup& group : mine) {
        const StoredGroup* old = FindGroup(base, group.name);
        StoredGroup* now = FindGroup(result, group.name);
        if (old == nullptr && now == nullptr)
            result.push_back({group.name, group.rights, {}});
        else if (now != nullptr && (old == nullptr || old->rights != group.rights))
            now->rights = group.rights;
    }

    const std::vector<PlacedUser> baseUsers = AllUsers(base);
    const std::vector<PlacedUser> myUsers = AllUsers(mine);
    for (const PlacedUser& old : baseUsers) {
        if (FindPlaced(myUsers, old) == nullptr)
            RemoveUser(result, old);
    }
    for (const PlacedUser& user : myUsers) {
        const PlacedUser* old = FindPlaced(baseUsers, user);
        if (old != nullptr && SameUser(old->user, user.user))
            continue;
        // Changed here: only while the other writer kept the user. Added
        // here (or moved here from another group): in place of any user of
        // that name in the group, else at its end.
        if (StoredUser* now = FindUser(result, user))
            *now = user.user;
        else if (old == nullptr)
            AppendUser(result, user);
    }
    return result;
}

}  // namespace korvex
