/*
 * Stores a person's labelled texts in one map and files that map through the archive. Lookups work
 * on the string_view itself, and a key string is built only when an entry is added. Loading
 * replaces the whole map.
 */
#include "model/CCustomDetailsNote.h"

#include "platform/Archive.h"
#include "platform/Cp1252.h"

#include <limits>
#include <utility>

namespace korvex {

void CCustomDetailsNote::SetValue(std::string_view key, std::string value)
{
    auto found = values_.find(key);
    if (found != values_.end())
        found->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

const std::string& CCustomDetailsNote::GetValue(std::string_view key)
{
    // The returned reference points into the map, so a later SetValue on the same key shows
    // through it, and loading the note invalidates it.
    auto found = values_.find(key);
    if (found == values_.end())
        found = values_.emplace(std::string(key), std::string()).first;
    return found->second;
}

void CCustomDetailsNote::Serialize(Archive& archive, std::uint16_t /*version*/)
{
    if (archive.IsStoring()) {
        // Checked before the first write, so a refusal files neither count nor entries.
        if (values_.size() > std::numeric_limits<std::uint16_t>::max())
            throw ArchiveError("A custom details note has too many entries to be stored.");
        archive.WriteWord(static_cast<std::uint16_t>(values_.size()));
        // In the order of the keys' Windows-1252 bytes, as older files hold them.
        for (const auto* entry : cp1252::EntriesInFileOrder(values_)) {
            archive.WriteString(entry->first);
            archive.WriteString(entry->second);
        }
        return;
    }
    // Each entry is at least two one-byte string lengths.
    const std::uint16_t count = archive.ReadCount(2);
    values_.clear();
    for (std::uint16_t i = 0; i < count; ++i) {
        std::string label = archive.ReadString();
        std::string value = archive.ReadString();
        // A label filed twice keeps its later value.
        values_.insert_or_assign(std::move(label), std::move(value));
    }
}

}  // namespace korvex
