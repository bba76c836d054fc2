/*
 * Keeps the roster's logged changes as headers in filing order and finds, renames, stores and
 * loads them. The lookups walk the list from its end, so where several headers match, the newest
 * one answers. People and groups are matched by the text of their names, not by pointer, so a
 * rename has to rewrite that text in headers and entries. Both readers build a separate list and
 * replace the log's own as their last step.
 */
#include "model/ReliefLogC.h"

#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "platform/Archive.h"
#include "platform/TextCase.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace korvex {

namespace {

// A person without a group gives an empty name, so the lookups then match headers whose group is
// empty too.
std::string GroupNameOf(const RstrPersonC& person)
{
    return person.GetGroup() == nullptr ? std::string() : person.GetGroup()->GetName();
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return LowerCaseText(a) == LowerCaseText(b);
}

bool IsHeaderOf(const relLogHdrC& header, std::string_view group, std::string_view person)
{
    return header.GetGroup() == group && header.GetPerson() == person;
}

}  // namespace

relLogHdrC* ReliefLogC::Add(std::unique_ptr<relLogHdrC> header)
{
    return headers_.Add(std::move(header));
}

bool ReliefLogC::Remove(const relLogHdrC* header)
{
    return headers_.Remove(header) != nullptr;
}

relLogHdrC* ReliefLogC::FindHeader(const RstrPersonC& person, std::int32_t firstDay,
                                   std::int32_t count) const
{
    const std::string group = GroupNameOf(person);
    for (std::int32_t i = headers_.GetCount() - 1; i >= 0; --i) {
        relLogHdrC* header = headers_.GetAt(i);
        if (IsHeaderOf(*header, group, person.GetName()) && header->CoversDays(firstDay, count))
            return header;
    }
    return nullptr;
}

const relLogEntC* ReliefLogC::FindEntry(const RstrPersonC& person, std::int32_t day) const
{
    const std::string group = GroupNameOf(person);
    for (std::int32_t i = headers_.GetCount() - 1; i >= 0; --i) {
        const relLogHdrC* header = headers_.GetAt(i);
        // The day is tested first, so the names are lower-cased and compared only for headers that
        // cover it.
        if (header->CoversDay(day) && EqualNoCase(header->GetGroup(), group) &&
            EqualNoCase(header->GetPerson(), person.GetName()))
            return header->GetEntryForDay(day);
    }
    return nullptr;
}

std::optional<std::string> ReliefLogC::FindRelievedPerson(const RstrPersonC& reliever,
                                                          std::int32_t day) const
{
    for (std::int32_t i = headers_.GetCount() - 1; i >= 0; --i) {
        const relLogHdrC* header = headers_.GetAt(i);
        const relLogEntC* entry = header->GetEntryForDay(day);
        // The entry must be tested for null before its name is read. The name is returned in a
        // string of its own, so the result outlives later changes to the log.
        if (entry != nullptr && EqualNoCase(entry->GetRelieverName(), reliever.GetName()))
            return header->GetPerson();
    }
    return std::nullopt;
}

void ReliefLogC::RenamePerson(std::string_view group, std::string_view oldName,
                              const std::string& newName)
{
    // A list of one, so that single and joint renames follow the same matching rules.
    RenamePeople({{std::string(group), std::string(oldName), newName}});
}

void ReliefLogC::RenamePeople(const std::vector<PersonRename>& renames)
{
    const auto renameOf = [&renames](std::string_view group, std::string_view name) -> const PersonRename* {
        // The first match wins. The pointer given refers into the caller's list, which stays
        // unchanged throughout the walk.
        const auto found = std::find_if(renames.begin(), renames.end(), [&](const PersonRename& rename) {
            return rename.group == group && rename.oldName == name;
        });
        return found != renames.end() ? &*found : nullptr;
    };
    for (relLogHdrC* header : headers_) {
        // Each header is looked up once, by the name it held before the call. With A to B and B to
        // A, a header of A becomes B and is not looked at again; two renames run one after the
        // other would leave both people as A.
        if (const PersonRename* rename = renameOf(header->GetGroup(), header->GetPerson())) {
            header->SetPerson(rename->newName);
            continue;
        }
        for (relLogEntC& entry : header->GetEntries()) {
            if (const PersonRename* rename = renameOf(entry.GetRelieverGroup(), entry.GetRelieverName()))
                entry.SetRelieverName(rename->newName);
        }
    }
}

void ReliefLogC::RenameGroup(std::string_view oldName, const std::string& newName)
{
    RenameGroups({{std::string(oldName), newName}});
}

void ReliefLogC::RenameGroups(const std::vector<GroupRename>& renames)
{
    const auto newNameOf = [&renames](std::string_view name) -> const std::string* {
        const auto found = std::find_if(renames.begin(), renames.end(),
                                        [name](const GroupRename& rename) { return rename.oldName == name; });
        return found != renames.end() ? &found->newName : nullptr;
    };
    // A header and its entries are looked up separately, since a reliever's group may differ from
    // the group of the person relieved.
    for (relLogHdrC* header : headers_) {
        if (const std::string* name = newNameOf(header->GetGroup()))
            header->SetGroup(*name);
        for (relLogEntC& entry : header->GetEntries()) {
            if (const std::string* name = newNameOf(entry.GetRelieverGroup()))
                entry.SetRelieverGroup(*name);
        }
    }
}

// --- Roster file -----------------------------------------------------------

void ReliefLogC::Serialize(Archive& archive, std::uint16_t version)
{
    // The version matters only for reading: 0x300 goes to Read, 0x2FF to ReadLegacy.
    if (archive.IsStoring())
        Write(archive);
    else if (version >= kHeaderVersion)
        Read(archive);
    else
        ReadLegacy(archive);
}

void ReliefLogC::Write(Archive& archive) const
{
    archive.WriteDword(static_cast<std::uint32_t>(headers_.GetCount()));
    for (relLogHdrC* header : headers_)
        header->Serialize(archive);
}

void ReliefLogC::Read(Archive& archive)
{
    const std::int32_t count = archive.ReadCount32(relLogHdrC::kMinFiledBytes);
    // The headers gather here first. If one of them throws, this list is dropped and headers_ has
    // not been touched.
    PtrArrayC<relLogHdrC> loaded;
    for (std::int32_t i = 0; i < count; ++i)
        loaded.Add(std::make_unique<relLogHdrC>())->Serialize(archive);
    headers_ = std::move(loaded);
}

void ReliefLogC::ReadLegacy(Archive& archive)
{
    const std::uint16_t count = archive.ReadCount(kMinLegacyRecordBytes);
    // Taken once, so all headers made from one file carry the same time.
    const std::int64_t now = relLogHdrC::CurrentTime();
    PtrArrayC<relLogHdrC> loaded;
    std::unique_ptr<relLogHdrC> current;
    for (std::uint16_t i = 0; i < count; ++i) {
        // Noted before the record's fields are read, so that the error below points at the
        // record's start.
        const std::size_t offset = archive.Position();
        const std::int16_t day = archive.ReadInt16();
        std::string group = archive.ReadString();
        std::string person = archive.ReadString();
        const DayCodeC absentCode(archive.ReadByte());
        std::string relieverGroup = archive.ReadString();
        std::string relieverName = archive.ReadString();
        const DayCodeC relieverCode(archive.ReadByte());

        // The next day of a run is its first day plus the entries it has so far. A header starting
        // on day 10 with two entries covers 10 and 11, so a record for day 12 joins it, while 11
        // again or 13 starts a new header, as does a change of person or group.
        const bool continuesCurrent = current != nullptr && IsHeaderOf(*current, group, person) &&
                                      day == current->GetFirstDay() + current->GetEntryCount();
        if (!continuesCurrent) {
            // Checking only where a run starts is enough, because later days of the run count up
            // from a first day that is not negative.
            if (day < 0)
                throw ArchiveError(fmt::format(
                    "Malformed change log: the record at byte offset {} names day {}, before "
                    "the roster's first day",
                    offset, day));
            // The finished run must be added before current is replaced, or its header would be
            // deleted.
            if (current != nullptr)
                loaded.Add(std::move(current));
            current = std::make_unique<relLogHdrC>(std::move(person), std::move(group), day,
                                                   std::string(kLegacyUser), now);
        }
        // Runs for the record that started the header as well as for those that continue it. Each
        // entry added moves the day expected next on by one.
        current->AddEntry(absentCode, std::move(relieverName), std::move(relieverGroup),
                          relieverCode);
    }
    // The last run has no following record to close it, so it is added here. With no records there
    // is none, and the log ends up empty.
    if (current != nullptr)
        loaded.Add(std::move(current));
    headers_ = std::move(loaded);
}

}  // namespace korvex
