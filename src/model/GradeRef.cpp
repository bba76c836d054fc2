#include "model/GradeRef.h"

#include "model/GradeTable.h"
#include "platform/Archive.h"

namespace korvex {

GradeRef::GradeRef(std::string_view name)
{
    for (std::int32_t i = 0; i < GradeTable::kMaxGrades; ++i) {
        const std::string slot = GetGradeName(i);
        if (slot.empty())
            break;
        if (slot == name) {
            index_ = i;
            return;
        }
    }
}

std::string GradeRef::GetName() const
{
    return GetGradeName(index_);
}

bool GradeRef::IsStepUp() const
{
    return IsGradeStepUp(index_);
}

bool GradeRef::CanCover(const GradeRef& post) const
{
    // An index beyond the table (a roster whose environment lost a grade)
    // covers nothing and is covered by nobody.
    const std::int32_t count = GetNumGrades();
    if (!IsGraded() || !post.IsGraded() || index_ >= count || post.index_ >= count)
        return false;
    if (index_ <= post.index_)
        return true;
    return index_ == post.index_ + 1 && IsStepUp();
}

void GradeRef::Serialize(Archive& archive)
{
    if (archive.IsStoring())
        archive.WriteInt32(index_);
    else
        index_ = archive.ReadInt32();
}

}  // namespace korvex
