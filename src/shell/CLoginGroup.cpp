/*
 * Keeps a login group's users in order and keeps each user's link to the group in step with the
 * list: adding sets it, removing clears it and hands the ownership back. Searches by name ignore
 * letter case and take the first match.
 */
#include "shell/CLoginGroup.h"

#include "shell/CLoginUser.h"

#include <algorithm>
#include <utility>

namespace korvex {

CLoginGroup::CLoginGroup(std::string name, std::uint32_t rights)
    : name_(std::move(name)), rights_(rights)
{
}

// Defined here because destroying the owned users needs the complete CLoginUser, which the header
// only declares.
CLoginGroup::~CLoginGroup() = default;

CLoginUser* CLoginGroup::FindUser(std::string_view name) const
{
    for (const std::unique_ptr<CLoginUser>& user : users_)
        if (SameUserName(user->GetName(), name))
            return user.get();
    return nullptr;
}

CLoginUser& CLoginGroup::AddUser(std::unique_ptr<CLoginUser> user)
{
    user->SetGroup(this);
    users_.push_back(std::move(user));
    return *users_.back();
}

std::unique_ptr<CLoginUser> CLoginGroup::RemoveUser(std::string_view name)
{
    const auto found = std::find_if(users_.begin(), users_.end(), [name](const std::unique_ptr<CLoginUser>& user) {
        return SameUserName(user->GetName(), name);
    });
    if (found == users_.end())
        return nullptr;
    // The pointer is moved out first, so erase drops an empty slot and not the user.
    std::unique_ptr<CLoginUser> user = std::move(*found);
    users_.erase(found);
    user->SetGroup(nullptr);
    return user;
}

std::unique_ptr<CLoginUser> CLoginGroup::RemoveUser(const CLoginUser& user)
{
    const auto found = std::find_if(users_.begin(), users_.end(),
                                    [&user](const std::unique_ptr<CLoginUser>& held) { return held.get() == &user; });
    if (found == users_.end())
        return nullptr;
    std::unique_ptr<CLoginUser> taken = std::move(*found);
    users_.erase(found);
    taken->SetGroup(nullptr);
    return taken;
}

}  // namespace korvex
