#pragma once

#include "model/TimeC.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvex {

class Archive;

// One activity a person can have on a day: a shift, a day off, leave,
// standby, ... The environment's table keys these records by id; day lines
// store the id in the low 7 bits of a day's code byte. The same record is
// also one timed activity of a split day.
//
// Copying copies every field, the valid flags of the four times included.
class ActivityType {
public:
    // Lowest and highest id of a defined type (a day stores the id in 7 bits).
    static constexpr std::int32_t kMinId = 1;
    static constexpr std::int32_t kMaxId = 127;

    // The defaults below, with empty name and description.
    ActivityType() = default;
    // The defaults below with the given name and description.
    explicit ActivityType(std::string name, std::string description = {});

    // Writes the record as a timed activity of a split day, or reads one. On reading,
    // the fields that are not filed take their defaults, the four times are
    // not valid, and the code is copied from the environment's type of the
    // same id; when there is none the code stays empty and `error` receives
    // "No Activity for "<name>" (id) <id>" (else it is emptied).
    // Throws ArchiveError on a malformed record, and on writing a loading
    // that the record's 16-bit field cannot carry (see below).
    void Serialize(Archive& archive, std::string& error);

    friend bool operator==(const ActivityType&, const ActivityType&) = default;

    std::int32_t id = 0;  // 1..127 for a defined type, 0 for the blank record
    std::string name;     // roles are bound by it (case-sensitive)
    TimeC startTime;      // clock time the activity starts
    TimeC endTime;        // clock time it ends
    TimeC duration;       // length; may exceed 24 hours
    TimeC breakTime;      // unpaid break within it
    // Pay loading in hundredths of a percent (10000 = 100 %). Files keep a
    // loading below 10 % in whole percent (see LoadingFromFiled).
    std::int32_t loading = 10000;
    bool leave = false;   // an absence that may call for a relief
    bool paid = true;
    std::string code;         // what users type and the grid shows
    std::string displayCode;  // shown in the grid instead of the code when not empty
    std::string description;
    bool needLeaveNote = false;  // asks for a roster note where that is mandatory
    std::string reliefSelector;      // relief selector of the selector strategy
    std::string reliefActivityCode;  // code given to the person who relieves it
    bool formalChangeTracked = false;
    std::string aggregateCode;  // aggregate totals item it belongs to
    std::string payCode;        // code for payroll exports
};

// Files (the environment and a split day of the roster file) hold a loading
// below 1000 as whole percent and a larger one as hundredths; in memory it is
// always hundredths.
inline constexpr std::int32_t kWholePercentLimit = 1000;

// The loading in hundredths of a filed value. Whole percent below the
// lowest whose hundredths fit in 32 bits read as that lowest whole percent,
// which FiledFormOfLoading gives back.
std::int32_t LoadingFromFiled(std::int32_t filed);

// The filed form of a loading: whole percent below 10 %, else the hundredths
// themselves. Nothing when a loading below 10 % is not a whole percent, since
// no filed value reads back as it.
std::optional<std::int32_t> FiledFormOfLoading(std::int32_t loading);

// The loading as shown to users: its percent with "%5.2f".
std::string FormatLoading(std::int32_t loading);

}  // namespace korvex
