#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

class Archive;

// A person's grade: an index into the process-wide grade table (Grades()),
// or ungraded. Any negative index counts as ungraded. An index beyond the
// table (possible in a damaged file) is kept as it is but has no name and no
// step-up flag; nothing here reads past the table.
class GradeRef {
public:
    static constexpr std::int32_t kUngraded = -1;

    // Ungraded.
    GradeRef() = default;
    explicit GradeRef(std::int32_t index) : index_(index) {}
    // The first grade, from index 0, whose name equals the text exactly; the
    // search ends at the first empty slot and after the last slot. Ungraded
    // when none matches.
    explicit GradeRef(std::string_view name);

    std::int32_t GetIndex() const { return index_; }
    void SetIndex(std::int32_t index) { index_ = index; }
    bool IsGraded() const { return index_ >= 0; }

    // The grade's name; empty when ungraded or out of the table.
    std::string GetName() const;
    // The grade's step-up flag; false when ungraded or out of the table.
    bool IsStepUp() const;

    // Whether a person of this grade may fill a post of grade `post`: both
    // graded and within the table, and this grade the same as or higher than the post (a lower
    // index), or exactly one below it with its step-up flag.
    bool CanCover(const GradeRef& post) const;

    // Writes or reads the index as one 32-bit little-endian signed integer.
    void Serialize(Archive& archive);

    friend bool operator==(const GradeRef&, const GradeRef&) = default;

private:
    std::int32_t index_ = kUngraded;
};

}  // namespace korvex
