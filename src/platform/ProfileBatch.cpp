#include "platform/ProfileBatch.h"

#include "platform/Profile.h"

namespace korvex {

ProfileBatch::ProfileBatch(const std::filesystem::path& file) : name_(profile::BeginBatch(file)) {}

ProfileBatch::~ProfileBatch()
{
    if (open_)
        profile::DiscardBatch(name_);
}

void ProfileBatch::Commit()
{
    if (!open_)
        return;
    open_ = false;
    profile::CommitBatch(name_);
}

}  // namespace korvex
