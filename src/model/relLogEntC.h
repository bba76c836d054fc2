#pragma once

#include "model/DayCodeC.h"

#include <cstddef>
#include <string>
#include <utility>

namespace korvex {

class Archive;

// One day of a logged change: the person's code before the change and, when
// somebody relieved the person, the reliever's group, name and code before
// the change. An absent code whose id is 0 (the blank type) marks a day the
// relief run skipped.
class relLogEntC {
public:
    // The least an entry takes in a roster file: two code bytes and two
    // one-byte string lengths.
    static constexpr std::size_t kMinFiledBytes = 4;

    // Codes 0, no reliever.
    relLogEntC() = default;
    relLogEntC(DayCodeC absentCode, std::string relieverGroup, std::string relieverName,
               DayCodeC relieverCode)
        : absentCode_(absentCode),
          relieverGroup_(std::move(relieverGroup)),
          relieverName_(std::move(relieverName)),
          relieverCode_(relieverCode)
    {
    }

    DayCodeC GetAbsentCode() const { return absentCode_; }
    // Empty without reliever.
    const std::string& GetRelieverGroup() const { return relieverGroup_; }
    void SetRelieverGroup(std::string group) { relieverGroup_ = std::move(group); }
    // Empty: nobody relieved.
    const std::string& GetRelieverName() const { return relieverName_; }
    void SetRelieverName(std::string name) { relieverName_ = std::move(name); }
    DayCodeC GetRelieverCode() const { return relieverCode_; }

    // The run skipped the day: nothing was changed on it.
    bool IsSkipped() const { return absentCode_.GetId() == 0; }
    bool HasReliever() const { return !relieverName_.empty(); }

    // The day's text for the change log display: "Skipped"; "%s relieved by
    // %s (group %s, activity %s)" (the absent type's name, the reliever's
    // name and group, the reliever's type name); or "Taken off %s". Types are
    // named by the id of the code ("null" when no type has it).
    std::string Describe() const;

    // Writes the entry or reads one: absent code (BYTE), reliever group,
    // reliever name (strings), reliever code (BYTE). Throws ArchiveError on
    // malformed data, leaving the entry as it was.
    void Serialize(Archive& archive);

    friend bool operator==(const relLogEntC&, const relLogEntC&) = default;

private:
    DayCodeC absentCode_ {0};
    std::string relieverGroup_;
    std::string relieverName_;
    DayCodeC relieverCode_ {0};
};

}  // namespace korvex
