#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace korvex {

// The rights bits of a login group's rights word. A rights word holds any
// combination of them; a test of a mask passes when any of its bits is held.
enum class UserRight : std::uint32_t {
    CreateTemplates = 0x1,
    ChangeActivities = 0x2,
    ViewPersonnelDetails = 0x4,
    CreateNewRosters = 0x8,
    NotReadOnly = 0x10,
    ChangeRestrictedPeriods = 0x20,
    AdministerUsers = 0x40,
    ChangePresentation = 0x80,
    MandatoryRosterNote = 0x100,
    MandatoryLeaveNote = 0x200,
    AccessReports = 0x400,
    ViewNotes = 0x800,
    ExportData = 0x1000,
    AllowRosterNote = 0x2000,
    ViewRestrictedData = 0x4000,
};

constexpr std::uint32_t RightBits(UserRight right)
{
    return static_cast<std::uint32_t>(right);
}

constexpr std::uint32_t operator|(UserRight a, UserRight b)
{
    return RightBits(a) | RightBits(b);
}

// Every right of the rights word.
inline constexpr std::uint32_t kAllUserRights = 0x7FFF;

// Either bit lets a user save: wherever saving is tested (saving, the save
// question, the lock file) the test is this pair, and a roster opened
// read-only takes both away.
inline constexpr std::uint32_t kSaveRights = UserRight::NotReadOnly | UserRight::AllowRosterNote;

// The rights with the labels of the group dialog's check boxes, in bit order.
// "Read Only" is shown inverted: checked when NotReadOnly is not held.
struct UserRightLabel {
    UserRight right;
    std::string_view label;
};

inline constexpr std::array<UserRightLabel, 15> kUserRightLabels = {{
    {UserRight::CreateTemplates, "Create templates"},
    {UserRight::ChangeActivities, "Change Activities"},
    {UserRight::ViewPersonnelDetails, "View personnel details"},
    {UserRight::CreateNewRosters, "Create new rosters"},
    {UserRight::NotReadOnly, "Read Only"},
    {UserRight::ChangeRestrictedPeriods, "Change during restriced periods"},
    {UserRight::AdministerUsers, "Administer users and groups"},
    {UserRight::ChangePresentation, "Change presentation settings"},
    {UserRight::MandatoryRosterNote, "Mandatory Roster Note"},
    {UserRight::MandatoryLeaveNote, "Mandatory Leave Note"},
    {UserRight::AccessReports, "Access to reports"},
    {UserRight::ViewNotes, "View notes"},
    {UserRight::ExportData, "Export data"},
    {UserRight::AllowRosterNote, "Allow Roster Note"},
    {UserRight::ViewRestrictedData, "View restricted data"},
}};

}  // namespace korvex
