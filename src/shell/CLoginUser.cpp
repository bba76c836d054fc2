/*
 * Checks and changes a user's password and works out the rights in force. Rights come from the
 * group until RevokeRight copies the group's word into an override; from then on later changes to
 * the group do not reach the user until the override is cleared.
 */
#include "shell/CLoginUser.h"

#include "platform/TextCase.h"
#include "shell/CLoginGroup.h"

#include <utility>

namespace korvex {

CLoginUser::CLoginUser(std::string name, std::string passwordHash, bool acceptsWindowsAuth)
    : name_(std::move(name)), passwordHash_(std::move(passwordHash)), acceptsWindowsAuth_(acceptsWindowsAuth)
{
}

bool CLoginUser::SetPassword(std::string_view text, PasswordHashCost cost)
{
    if (text.empty()) {
        passwordHash_.clear();
        return true;
    }
    // The new hash replaces the old one only after hashing has succeeded.
    std::optional<std::string> hash = HashPassword(text, cost);
    if (!hash)
        return false;
    passwordHash_ = std::move(*hash);
    return true;
}

bool CLoginUser::MatchesPassword(std::string_view text) const
{
    if (passwordHash_.empty())
        return text.empty();
    return VerifyPassword(passwordHash_, text);
}

std::uint32_t CLoginUser::GetCurrentRights() const
{
    if (overrideSet_)
        return overrideRights_;
    return group_ != nullptr ? group_->GetRights() : 0;
}

const std::string& CLoginUser::GetLoginGroupName() const
{
    static const std::string none;
    return group_ != nullptr ? group_->GetName() : none;
}

void CLoginUser::RevokeRight(UserRight right)
{
    // Only the first call copies the group's word, so a second call adds to what was already
    // taken. A word of 0xF0 losing bit 0x10 becomes 0xE0.
    if (!overrideSet_) {
        overrideRights_ = group_ != nullptr ? group_->GetRights() : 0;
        overrideSet_ = true;
    }
    const std::uint32_t bits = right == UserRight::NotReadOnly ? kSaveRights : RightBits(right);
    overrideRights_ &= ~bits;
}

bool SameUserName(std::string_view a, std::string_view b)
{
    return LowerCaseText(a) == LowerCaseText(b);
}

}  // namespace korvex
