#pragma once

#include "model/PtrArrayC.h"
#include "model/RstrPersonC.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace korvex {

class Archive;
class TotalsLookup;

// A named group of a roster with its people in display order; the group
// owns its people.
class RstrGroupC {
public:
    // The least a group record takes in a roster file: a name length and the
    // people count.
    static constexpr std::size_t kMinFiledBytes = 3;

    // Empty name, line -1.
    RstrGroupC() = default;
    explicit RstrGroupC(std::string name) : name_(std::move(name)) {}
    RstrGroupC(const RstrGroupC&) = delete;
    RstrGroupC& operator=(const RstrGroupC&) = delete;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The line of the group heading; -1 until numbered.
    std::int32_t GetDisplayLine() const { return displayLine_; }
    void SetDisplayLine(std::int32_t line) { displayLine_ = line; }

    PtrArrayC<RstrPersonC>& GetPeople() { return people_; }
    const PtrArrayC<RstrPersonC>& GetPeople() const { return people_; }

    // Makes this the person's group and appends the person; gives it.
    RstrPersonC* AddPerson(std::unique_ptr<RstrPersonC> person);
    // Makes this the person's group and inserts the person after `after`
    // (at the front when null, at the end when `after` is not a member).
    RstrPersonC* InsertPerson(std::unique_ptr<RstrPersonC> person, const RstrPersonC* after);
    // Takes the person out of the group and hands it back; the person still
    // names this group until it is placed elsewhere. Null when not a member.
    std::unique_ptr<RstrPersonC> RemovePerson(const RstrPersonC* person);
    // The first member with exactly that name, or null.
    RstrPersonC* FindPerson(std::string_view name) const;

    // Day counts of every person over [first, first + count), day index 0
    // being `base` (RstrPersonC::CalcTotals into each person's own totals).
    // The second form reads activity types and holidays through `lookup`.
    void CalcTotals(const DateC& first, std::int32_t count, const DateC& base);
    void CalcTotals(const DateC& first, std::int32_t count, const DateC& base, TotalsLookup& lookup);
    // The day count of the group's longest day line; 0 without people.
    std::int32_t GetLongestLine() const;

    // The name, then the people; after reading every person's group is this
    // group. Throws ArchiveError on malformed data.
    void Serialize(Archive& archive, std::uint16_t version);

private:
    std::string name_;
    std::int32_t displayLine_ = -1;
    PtrArrayC<RstrPersonC> people_;
};

}  // namespace korvex
