#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace korvex {

// The column targets of a template or roster: per activity-type id, the
// number of people wanted each day. The text form, kept in the template's
// "Targets" key, is "name:count;" per activity type in ascending id order.
// Copying copies the whole map.
class CTargets {
public:
    CTargets() = default;

    // The target of the id, for reading or writing; an id without an entry
    // gets one with 0.
    std::int32_t& GetTarget(std::int32_t id);
    // The target of the id, 0 when it has no entry (no entry is made).
    std::int32_t GetTarget(std::int32_t id) const;
    bool HasEntry(std::int32_t id) const { return targets_.contains(id); }
    bool IsEmpty() const { return targets_.empty(); }
    void Clear() { targets_.clear(); }
    // Every entry by id, in ascending id order.
    const std::map<std::int32_t, std::int32_t>& GetAll() const { return targets_; }

    // For each activity type in ascending id order that has an entry: its
    // name, ":", the count and ";", all joined; empty when there is none.
    std::string ToString() const;
    // Empties the map, then reads "name:count;" parts until the end of the
    // text, an empty part or a part without ":". A name that no activity
    // type bears is skipped; a count is an optional sign and the leading
    // digits (none gives 0).
    void Parse(std::string_view text);

    friend bool operator==(const CTargets&, const CTargets&) = default;

private:
    std::map<std::int32_t, std::int32_t> targets_;
};

}  // namespace korvex
