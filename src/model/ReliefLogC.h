#pragma once

#include "model/relLogHdrC.h"
#include "model/PtrArrayC.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class Archive;
class RstrPersonC;

// The change log of a roster: the logged changes of people's days, oldest
// first, in the order they were filed. The log owns its headers.
//
// A person is identified in the log by name and group name: the lookups take
// them from the person given, and the renames keep the log in step when
// people or groups are renamed.
class ReliefLogC {
public:
    // Files of this version and later keep one header per change; older
    // files keep one record per changed day.
    static constexpr std::uint16_t kHeaderVersion = 0x300;
    // The least one record of an older file takes: the day index and the
    // two code bytes, and the one-byte lengths of its four strings.
    static constexpr std::size_t kMinLegacyRecordBytes = 8;
    // The user filed for the changes of older files, which name none.
    static constexpr std::string_view kLegacyUser = "admin";

    ReliefLogC() = default;
    ReliefLogC(const ReliefLogC&) = delete;
    ReliefLogC& operator=(const ReliefLogC&) = delete;

    // Appends the header (the log takes it); gives it.
    relLogHdrC* Add(std::unique_ptr<relLogHdrC> header);
    // Removes and deletes the header; false when it is not in the log.
    bool Remove(const relLogHdrC* header);
    // Deletes every header.
    void Clear() { headers_.RemoveAll(true); }

    std::int32_t GetCount() const { return headers_.GetCount(); }
    bool IsEmpty() const { return headers_.IsEmpty(); }
    // The header at the position (0 the oldest), null outside 0..count-1.
    relLogHdrC* GetAt(std::int32_t index) const { return headers_.GetAt(index); }

    // The newest header of the person (name and group equal, letter case
    // counting) whose days cover firstDay .. firstDay + count - 1; null when
    // none does or the count is below 1.
    relLogHdrC* FindHeader(const RstrPersonC& person, std::int32_t firstDay,
                           std::int32_t count) const;
    // The day's entry in the newest header of the person (name and group
    // equal without regard to letter case) that covers the day; null when
    // none. Valid until the log changes.
    const relLogEntC* FindEntry(const RstrPersonC& person, std::int32_t day) const;
    // The person name of the newest header covering the day whose entry for
    // that day names the reliever (name equal without regard to letter
    // case); none when no header does.
    std::optional<std::string> FindRelievedPerson(const RstrPersonC& reliever,
                                                  std::int32_t day) const;

    // One person of a group taking a new name.
    struct PersonRename {
        std::string group;
        std::string oldName;
        std::string newName;
    };
    // One group taking a new name.
    struct GroupRename {
        std::string oldName;
        std::string newName;
    };

    // The person of that group renamed: headers of the group and old name
    // (letter case counting) take the new name; in every other header, the
    // entries naming that group and old name as reliever take it.
    void RenamePerson(std::string_view group, std::string_view oldName, const std::string& newName);
    // Several people renamed at once, each header and entry by the first
    // rename of its old name, so that names that swap or pass along a chain
    // keep their own histories apart.
    void RenamePeople(const std::vector<PersonRename>& renames);
    // The group renamed: every header and every entry naming the old group
    // (letter case counting) takes the new name.
    void RenameGroup(std::string_view oldName, const std::string& newName);
    // Several groups renamed at once, as RenamePeople.
    void RenameGroups(const std::vector<GroupRename>& renames);

    // Writes the log (always in the header form), or reads it in place of
    // the log's headers from a roster file of the given version: from
    // kHeaderVersion a DWORD header count and the headers; before it a WORD
    // record count and per record the day index (signed WORD), group,
    // person, absent code, reliever group, reliever name and reliever code,
    // merged into one header per run of consecutive days of one person
    // (user kLegacyUser, the time of reading). Every count and length is
    // checked against the bytes left and every day against the days a roster
    // can hold. Throws ArchiveError on malformed data, leaving the log as it
    // was.
    void Serialize(Archive& archive, std::uint16_t version);

private:
    void Write(Archive& archive) const;
    void Read(Archive& archive);
    void ReadLegacy(Archive& archive);

    PtrArrayC<relLogHdrC> headers_;
};

}  // namespace korvex
