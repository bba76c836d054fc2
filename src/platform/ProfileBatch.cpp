/*
 * Forwards to the profile batch functions under the name they returned; open_ lets just one
 * closing call through.
 */
#include "platform/ProfileBatch.h"

#include "platform/Profile.h"

#include <stdexcept>

namespace korvex {

// When BeginBatch throws, the destructor does not run, so nothing is discarded.
ProfileBatch::ProfileBatch(const std::filesystem::path& file) : name_(profile::BeginBatch(file)) {}

ProfileBatch::ProfileBatch(const std::filesystem::path& file, std::string_view bytes)
    : name_(profile::BeginBatchOnText(file, bytes))
{
}

ProfileBatch::~ProfileBatch()
{
    if (open_)
        profile::DiscardBatch(name_);
}

void ProfileBatch::Commit()
{
    if (!open_)
        return;
    // Cleared first: if CommitBatch throws, the destructor must not discard a batch already
    // closed.
    open_ = false;
    profile::CommitBatch(name_);
}

std::string ProfileBatch::TakeBytes()
{
    if (!open_)
        throw std::logic_error("The batch of writes is closed already.");
    open_ = false;
    return profile::TakeBatchBytes(name_);
}

}  // namespace korvex
