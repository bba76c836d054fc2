#pragma once

// A small roster for the roster window's widgets: real screen fonts, three
// active groups of people and a retired group, 60 days from Monday 2 June
// 2014 (today is 5 June 2014 under CleanEnvironment).

#include "model/CKXDoc.h"
#include "model/CPresentationSettings.h"
#include "model/DayCodeC.h"
#include "model/FontSetC.h"
#include "model/FontsAndColours.h"
#include "support/CKXDocTestAccess.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "view/PaneTestSupport.h"

#include <gtest/gtest.h>

namespace korvex::test {

class RosterViewFixture : public ::testing::Test {
protected:
    static constexpr int kDays = 60;

    RosterViewFixture()
    {
        AddTestActivityType(1, "Day", "D");
        AddTestActivityType(2, "Off", "O");
        UseScreenTestFonts(folder);
        document.SetStartDate(DateC(2014, 6, 2));
        document.SetDayCount(kDays);
        // Lines: 0 "Red", 1 Ann, 2 Bob, 3 "Empty", 4 "Blue", 5 Cid, 6 Dan, 7 Eve.
        red = CKXDocTestAccess::AddGroup(document, "Red", {"Ann", "Bob"}, kDays, DayCodeC(1));
        CKXDocTestAccess::AddGroup(document, "Empty", {}, kDays, DayCodeC(1));
        blue = CKXDocTestAccess::AddGroup(document, "Blue", {"Cid", "Dan", "Eve"}, kDays, DayCodeC(2));
        CKXDocTestAccess::AddGroup(document, "Retired", {"Red:Old", "Red:Older"}, kDays, DayCodeC(2), true);
        document.NumberLines();
    }

    RstrPersonC* Person(const char* name) const { return document.FindPersonByName(name); }

    CleanEnvironment environment;
    TempFolder folder;
    CKXDoc document;
    RstrGroupC* red = nullptr;
    RstrGroupC* blue = nullptr;
};

}  // namespace korvex::test
