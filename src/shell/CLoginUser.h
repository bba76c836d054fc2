#pragma once

#include "model/SessionUser.h"
#include "model/UserRight.h"
#include "shell/PasswordHash.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

class CLoginGroup;

// A user who may log in: name, password (kept only as its salted hash),
// whether the account name of the process logs the user in without a
// password, the login group, and a rights override for the run.
//
// While the override flag is clear the user has exactly the group's rights;
// while it is set, exactly the override word.
class CLoginUser final : public SessionUser {
public:
    // Tells a user from a group where both are listed together.
    static constexpr int kKindMarker = 1;

    // A user with the stored form of a password (HashPassword), empty for
    // none; no group, no override.
    CLoginUser(std::string name, std::string passwordHash, bool acceptsWindowsAuth);

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The stored form of the password, empty for none.
    const std::string& GetPasswordHash() const { return passwordHash_; }
    bool HasPassword() const { return !passwordHash_.empty(); }
    // The stored form as read from the password file.
    void SetPasswordHash(std::string hash) { passwordHash_ = std::move(hash); }
    // A new password, hashed at the cost; an empty text leaves none. False,
    // with the password unchanged, when it cannot be hashed.
    bool SetPassword(std::string_view text, PasswordHashCost cost = PasswordHashCost::Interactive());
    // True when the text is the password, letter case aside; an empty text
    // matches a user without a password only.
    bool MatchesPassword(std::string_view text) const;

    bool AcceptsWindowsAuthentication() const { return acceptsWindowsAuth_; }
    void SetAcceptsWindowsAuthentication(bool accepts) { acceptsWindowsAuth_ = accepts; }

    // The group the user belongs to (not owned); null for none.
    CLoginGroup* GetGroup() const { return group_; }
    void SetGroup(CLoginGroup* group) { group_ = group; }

    // --- Rights ---------------------------------------------------------
    // The override word while the flag is set, else the group's rights
    // word (none without a group).
    std::uint32_t GetCurrentRights() const override;
    // The group's name, empty without a group.
    const std::string& GetLoginGroupName() const override;
    using SessionUser::HasRight;

    // Takes a right away for the run: the group's word becomes the override
    // word first when no override is in force. Taking the save right
    // (NotReadOnly) takes AllowRosterNote too, since either one lets a user
    // save.
    void RevokeRight(UserRight right);
    // Back to the group's rights (a roster is opened, the program ends).
    void ClearRightsOverride() { overrideSet_ = false; }
    bool HasRightsOverride() const { return overrideSet_; }
    std::uint32_t GetOverrideRights() const { return overrideRights_; }

private:
    std::string name_;
    std::string passwordHash_;
    bool acceptsWindowsAuth_ = false;
    CLoginGroup* group_ = nullptr;
    std::uint32_t overrideRights_ = 0;
    bool overrideSet_ = false;
};

// True when the names are equal without regard to letter case (ASCII and
// Latin-1 letters).
bool SameUserName(std::string_view a, std::string_view b);

}  // namespace korvex
