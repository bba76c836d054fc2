#include "model/CKXDoc.h"

#include "base/ErrorLog.h"
#include "model/CIniFile.h"
#include "model/EnvironmentFile.h"
#include "model/ReliefLogC.h"
#include "model/RosterFile.h"
#include "model/RstrPatternRec.h"
#include "model/RstrTemplateC.h"
#include "model/TemplateList.h"
#include "model/UiPort.h"
#include "platform/Archive.h"

#include <fmt/printf.h>

#include <limits>
#include <memory>

namespace korvex {

namespace {

// The versions that introduced the fields read only from them.
constexpr std::uint16_t kOldestVersion = 0x101;        // the first with an environment file
constexpr std::uint16_t kExternalGroupVersion = 0x102; // people per external group
constexpr std::uint16_t kSettingDVersion = 0x103;
constexpr std::uint16_t kTotalsPeriodVersion = 0x104;
// Files up to and including this version carry their pattern in the roster itself, which
// ReadLegacyPatternBlock reads.
constexpr std::uint16_t kLastLegacyPatternVersion = 0x106;
constexpr std::uint16_t kValueBVersion = 0x108;
constexpr std::uint16_t kGroupFilterVersion = 0x301;
constexpr std::uint16_t kEarlyHistoryVersion = 0x305;  // history weeks after the change log
constexpr std::uint16_t kEntryPeriodVersion = 0x307;
constexpr std::uint16_t kLockDownVersion = 0x308;
constexpr std::uint16_t kHistoryVersion = 0x309;

// Whether the first word of a file can be a roster's version word. Every
// roster version, old or new, has a high byte from 1 to 15; a word whose
// two bytes are both text characters is the start of a text file.
bool CanBeRosterVersion(std::uint16_t word)
{
    const auto isText = [](unsigned byte) {
        return byte == '\t' || byte == '\n' || byte == '\r' || (byte >= 0x20 && byte < 0x7F);
    };
    const unsigned low = word & 0xFFu;
    const unsigned high = word >> 8;
    return high >= 0x01 && high <= 0x0F && !(isText(low) && isText(high));
}

// The version a pattern line of the legacy block is read with: its codes
// have no not-counted flag.
constexpr std::uint16_t kLegacyPatternLineVersion = 0;

std::uint16_t FiledWord(std::size_t count, const char* what)
{
    // A plain cast would wrap, storing 65536 as 0, so a count that does not fit stops the save
    // instead.
    if (count > std::numeric_limits<std::uint16_t>::max())
        throw ArchiveError(fmt::sprintf("The roster has too many %s to be stored.", what));
    return static_cast<std::uint16_t>(count);
}

// Loads the roster's companion environment file and copies its template of
// the roster's name; false when it has none.
bool LoadRosterEnvironment(const std::filesystem::path& rosterPath, std::uint16_t version,
                           const std::string& templateName, RstrTemplateC& rosterTemplate)
{
    const CIniFile file(CompanionEnvironmentPath(rosterPath, version).string());
    // GetTemplate is given only a name, so the file's templates must be loaded before the lookup.
    LoadEnvironment(file);
    return GetTemplate(templateName, rosterTemplate);
}

// About the bytes the people of the groups take in a roster file: their day
// codes and some for names, details and notes. Reserving it up front spares
// the writer growing its buffer over and over.
std::size_t EstimatedBytesOf(const PtrArrayC<RstrGroupC>& groups)
{
    // Ten people with 28 days each give 10 * (28 + 256) = 2840 bytes. The figure only sizes the
    // buffer and has no effect on what is written.
    constexpr std::size_t kBytesPerPerson = 256;
    std::size_t bytes = 0;
    for (const RstrGroupC* group : groups) {
        for (const RstrPersonC* person : group->GetPeople())
            bytes += static_cast<std::size_t>(person->GetDayCount()) + kBytesPerPerson;
    }
    return bytes;
}

}  // namespace

// `rosterPath` matters only for reading, where it leads to the companion environment file.
void CKXDoc::Serialize(Archive& archive, const std::filesystem::path& rosterPath)
{
    if (archive.IsStoring())
        WriteRoster(archive);
    else
        ReadRoster(archive, rosterPath);
}

void CKXDoc::WriteRoster(Archive& archive)
{
    archive.Reserve(EstimatedBytesOf(groups_) + EstimatedBytesOf(retiredGroups_));
    // The version comes first because the reader needs it to know which fields follow.
    archive.WriteWord(kFileVersion);
    archive.WriteString(settings_.templateName);
    archive.WriteString(settings_.title);
    settings_.startDate.Serialize(archive);
    archive.WriteWord(settings_.dayCount);
    archive.WriteWord(settings_.valueA);
    archive.WriteWord(settings_.peoplePerGroup);
    archive.WriteWord(settings_.peoplePerExternalGroup);
    archive.WriteWord(settings_.valueB);
    settings_.shiftOffsets.Serialize(archive, 0);
    groups_.Serialize(archive, 0);
    retiredGroups_.Serialize(archive, 0);
    for (const std::uint16_t value : settings_.valuesC)
        archive.WriteWord(value);
    archive.WriteWord(settings_.settingD);
    // The reader discards this value, but it must still be written to hold its place in the
    // layout.
    archive.WriteInt32(view_.groupFilter);
    settings_.totalsStart.Serialize(archive);
    archive.WriteWord(settings_.totalsLength);
    archive.WriteWord(settings_.scaleTargets);
    // Only the number of targets is filed; the reader skips it and takes the targets from the
    // template.
    archive.WriteWord(FiledWord(settings_.targets.GetAll().size(), "targets"));
    GetReliefLog().Serialize(archive, 0);
    settings_.entryPeriodFirst.Serialize(archive, kFileVersion);
    settings_.entryPeriodLast.Serialize(archive, kFileVersion);
    archive.WriteDword(settings_.lockDownFlag);
    settings_.lockDownFirst.Serialize(archive);
    settings_.lockDownLast.Serialize(archive);
    archive.WriteInt32(settings_.historyWeeks);
}

void CKXDoc::ReadRoster(Archive& archive, const std::filesystem::path& rosterPath)
{
    const std::uint16_t version = archive.ReadWord();
    if (!CanBeRosterVersion(version)) {
        ShowMessageF("The file %s is not a Korvex roster file.", rosterPath.string());
        throw RosterRefusedError("not a roster file");
    }
    if (version > kFileVersion) {
        ShowMessageF("This roster was saved with a newer, incompatible version of Korvex. You must "
                     "upgrade Korvex to a newer version.");
        throw RosterRefusedError("newer roster file version");
    }
    if (version < kOldestVersion)
        throw ArchiveError(fmt::sprintf(
            "The file version %x is older than any roster file with an environment file.", version));
    if (version < kFileVersion)
        ShowMessageF("This roster was saved with an earlier version of Korvex. The roster will be "
                     "converted automatically to the new version when you save the roster. Old file "
                     "version = %x, new version is %x",
                     version, kFileVersion);

    const std::string templateName = archive.ReadString();
    RstrTemplateC rosterTemplate;
    if (!LoadRosterEnvironment(rosterPath, version, templateName, rosterTemplate)) {
        ShowMessageF("Internal Error, cannot load template for roster");
        throw RosterRefusedError("template missing");
    }
    ApplyTemplate(rosterTemplate);
    settings_.templateName = templateName;

    bool hasExternalGroupSize = version >= kExternalGroupVersion;
    if (version == kOldestVersion)
        hasExternalGroupSize = MessageUi().AskYesNo("1.01 format roster. Interpret as 1.02?") == Answer::Yes;
    if (version <= kLastLegacyPatternVersion)
        ReadLegacyPatternBlock(archive);

    settings_.title = archive.ReadString();
    settings_.startDate.Serialize(archive);
    settings_.dayCount = archive.ReadWord();
    settings_.valueA = archive.ReadWord();
    settings_.peoplePerGroup = archive.ReadWord();
    settings_.peoplePerExternalGroup = hasExternalGroupSize ? archive.ReadWord() : settings_.peoplePerGroup;
    settings_.valueB = version >= kValueBVersion ? archive.ReadWord() : 0;
    settings_.shiftOffsets.Serialize(archive, version);
    groups_.Serialize(archive, version);
    retiredGroups_.Serialize(archive, version);
    for (std::uint16_t& value : settings_.valuesC)
        value = archive.ReadWord();
    settings_.settingD = version >= kSettingDVersion ? archive.ReadWord() : 1;
    if (version >= kGroupFilterVersion)
        archive.ReadInt32();  // a read roster always shows every group
    view_.groupFilter = -1;
    if (version >= kTotalsPeriodVersion) {
        settings_.totalsStart.Serialize(archive);
        settings_.totalsLength = archive.ReadWord();
    } else {
        settings_.totalsStart = settings_.startDate;
        settings_.totalsLength = settings_.dayCount;
    }
    settings_.scaleTargets = archive.ReadWord();
    archive.ReadWord();  // the number of targets, which the template gives
    GetReliefLog().Serialize(archive, version);
    settings_.historyWeeks = version == kEarlyHistoryVersion ? archive.ReadInt32() : -1;
    if (version >= kEntryPeriodVersion) {
        settings_.entryPeriodFirst.Serialize(archive, version);
        settings_.entryPeriodLast.Serialize(archive, version);
    }
    if (version >= kLockDownVersion) {
        settings_.lockDownFlag = archive.ReadDword();
        settings_.lockDownFirst.Serialize(archive);
        settings_.lockDownLast.Serialize(archive);
    } else {
        settings_.lockDownFlag = 0;
        settings_.lockDownFirst = DateC::Today();
        settings_.lockDownLast = settings_.lockDownFirst;
    }
    if (version >= kHistoryVersion)
        settings_.historyWeeks = archive.ReadInt32();
    if (archive.Remaining() != 0)
        throw ArchiveError(fmt::sprintf("%d bytes follow the end of the roster.", archive.Remaining()));
    FinishRead();
}

// Replaces the template's single-pattern settings with those filed in the roster. The reads follow
// the block's field order and must not be rearranged.
void CKXDoc::ReadLegacyPatternBlock(Archive& archive)
{
    settings_.groupCount = archive.ReadWord();
    // A strategy above 4 is kept as read; the relief search treats it as
    // handled outside the roster.
    settings_.reliefStrategy = archive.ReadWord();

    // The block holds the roster's one pattern; its start day stays the
    // template's.
    settings_.multiPattern = 0;
    // An empty list needs a real record first, because resize would add a null pointer, which the
    // next lines dereference. On a longer list resize destroys the surplus records.
    if (patternRecords_.empty())
        patternRecords_.push_back(std::make_unique<RstrPatternRec>());
    patternRecords_.resize(1);
    RstrPatternRec& pattern = *patternRecords_.front();
    pattern.length = archive.ReadWord();
    const std::uint16_t cycle = archive.ReadWord();
    // A filed cycle of 0 becomes 1, so the major cycle length is at least 1 after this block.
    settings_.majorCycleLength = cycle == 0 ? 1 : cycle;
    pattern.skew = archive.ReadWord();
    pattern.patternLine.Serialize(archive, kLegacyPatternLineVersion);
    pattern.skip = archive.ReadWord();
    pattern.skipStart = archive.ReadWord();
    pattern.skipStep = archive.ReadWord();
    pattern.standbySkip = archive.ReadWord();
    pattern.standbyStart = archive.ReadWord();
    pattern.standbyStep = archive.ReadWord();
}

// Runs once all fields are in. The document now counts as the current version, the format its next
// save writes.
void CKXDoc::FinishRead()
{
    settings_.fileVersion = kFileVersion;
    // References to people of the previous contents must not outlive the groups that were just
    // read.
    ForgetAllReferences();
    RecalcAllTotals();
    NumberLines();
    RebuildUnavailability();
    // The views come last, so they draw from finished totals, line numbers and unavailability.
    UpdateAllViews(UpdateHint::ViewChanged);
}

}  // namespace korvex
