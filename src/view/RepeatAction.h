#pragma once

#include "model/DateC.h"

#include <cstdint>

namespace korvex {

// The grid's last repeatable action, which F4 runs again on the current
// selection: a context-menu command (a Replace command) or an activity
// typed into the grid. The typed activity is kept by its type's id, never
// by a pointer: the environment dialogs rebuild the type records.
struct RepeatAction {
    enum class Kind { Command = 1, TypedActivity = 2 };

    Kind kind = Kind::Command;
    // Command: the command and its second argument.
    int commandId = 0;
    int value = 0;
    // Typed activity: the type's id, and the selection it was applied to
    // (for reference; a repeat uses the current selection).
    std::int32_t activityTypeId = 0;
    DateC date;
    std::int32_t dayCount = 0;

    static RepeatAction Command(int commandId, int value)
    {
        RepeatAction action;
        action.kind = Kind::Command;
        action.commandId = commandId;
        action.value = value;
        return action;
    }

    static RepeatAction TypedActivity(std::int32_t typeId, const DateC& date, std::int32_t dayCount)
    {
        RepeatAction action;
        action.kind = Kind::TypedActivity;
        action.activityTypeId = typeId;
        action.date = date;
        action.dayCount = dayCount;
        return action;
    }

    friend bool operator==(const RepeatAction&, const RepeatAction&) = default;
};

}  // namespace korvex
