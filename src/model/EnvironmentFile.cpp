/*
 * Drives the reading and writing of the environment from one table of parts, each pairing a reader
 * and a writer with its place in two orders. A load or a save sorts pointers into that table and
 * calls every part with the same CIniFile while a ProfileBatch on its path is open. What becomes
 * of the writes depends on how the batch ends: SaveEnvironment commits them, while
 * RenderEnvironment and SnapshotEnvironment take the bytes instead. The parts keep their data
 * process-wide, so a load or a restore changes it for the whole program.
 */
#include "model/EnvironmentFile.h"

#include "model/ActivityTypeTable.h"
#include "model/CActReportDef.h"
#include "model/CIniFile.h"
#include "model/CPresentationSettings.h"
#include "model/FilesSettings.h"
#include "model/FontsAndColours.h"
#include "model/GradeTable.h"
#include "model/PreferenceSettings.h"
#include "model/ReportFormat.h"
#include "model/ReliefMap.h"
#include "model/SkillList.h"
#include "model/TemplateList.h"
#include "model/TotalsItemSets.h"
#include "platform/ProfileBatch.h"

#include <algorithm>
#include <string>

namespace korvex {

namespace {

struct SelectorSection {
    void (*load)(const CIniFile& file) = nullptr;
    void (*save)(CIniFile& file) = nullptr;
};

SelectorSection& InstalledSelectorSection()
{
    // Built at the first call, so an install during static initialisation works whatever the order
    // of the source files.
    static SelectorSection section;
    return section;
}

void LoadReliefSelectorPart(const CIniFile& file)
{
    // The pointer is looked up at each call, not when the parts table is built, so a reader
    // installed after the first load still takes effect.
    if (InstalledSelectorSection().load != nullptr)
        InstalledSelectorSection().load(file);
}

void SaveReliefSelectorPart(CIniFile& file)
{
    if (InstalledSelectorSection().save != nullptr)
        InstalledSelectorSection().save(file);
}

// The parts of the environment file. The totals items are read after the colours but written before the fonts.
const std::vector<EnvironmentSection>& Parts()
{
    // Built once and not changed afterwards, so pointers to its elements stay good. The two
    // numbers are the load rank and the save rank; a new part needs both.
    static const std::vector<EnvironmentSection> parts = {
        {"activity types", {"ActivityTypes"}, 1, 1, ReadActivityTypes, WriteActivityTypes},
        {"grades", {"Grades"}, 2, 2, ReadGrades, WriteGrades},
        {"skills", {"Skills"}, 3, 3, ReadSkills, WriteSkills},
        // Each template's own section and its pattern sections ("name:1",
        // ...) come before "Korvexs", whose list names them.
        {"templates", {"Korvexs"}, 4, 4, ReadTemplates, WriteTemplates},
        {"relief map", {"Reliefs"}, 5, 5, ReadReliefMap, WriteReliefMap},
        {"preference settings", {"Controls", "Preferencess", "Preferences"}, 6, 6,
         LoadPreferenceSettings, SavePreferenceSettings},
        {"relief selectors", {"ReliefSelectors"}, 7, 7, LoadReliefSelectorPart, SaveReliefSelectorPart},
        {"totals items", {"PrsnTotals", "LineTotals", "ColTotals"}, 9, 8, LoadTotalsItems,
         SaveTotalsItems},
        // Colour entries name activity types and grades.
        {"fonts and colours", {"DisplayFonts", "DisplayColors", "PrintFonts", "PrintColors"}, 8, 9,
         LoadFontsAndColours, SaveFontsAndColours},
        {"presentation settings", {"Presentation"}, 10, 10, LoadPresentationSettings,
         SavePresentationSettings},
        {"file paths", {"Files"}, 11, 11, LoadFilesSettings, SaveFilesSettings},
        {"activity report definition", {"ActivityReport"}, 12, 12, LoadActivityReportSection,
         SaveActivityReportSection},
        {"report format", {"ReportFormat"}, 13, 13, LoadReportFormat, SaveReportFormat},
    };
    return parts;
}

std::vector<const EnvironmentSection*> SortedBy(int EnvironmentSection::*rank)
{
    std::vector<const EnvironmentSection*> order;
    for (const EnvironmentSection& part : Parts())
        order.push_back(&part);
    // Stable, so parts of equal rank keep their order in the table.
    std::stable_sort(order.begin(), order.end(),
                     [rank](const EnvironmentSection* a, const EnvironmentSection* b) {
                         return a->*rank < b->*rank;
                     });
    return order;
}

// Every part in save order.
void SaveSections(CIniFile& file)
{
    for (const EnvironmentSection* part : EnvironmentSaveOrder())
        part->save(file);
}

}  // namespace

std::vector<const EnvironmentSection*> EnvironmentLoadOrder()
{
    return SortedBy(&EnvironmentSection::loadRank);
}

std::vector<const EnvironmentSection*> EnvironmentSaveOrder()
{
    return SortedBy(&EnvironmentSection::saveRank);
}

void LoadEnvironment(const CIniFile& file)
{
    // Nothing is written in it: the batch only holds the one reading.
    const ProfileBatch reading(file.GetPath());
    for (const EnvironmentSection* part : EnvironmentLoadOrder())
        part->load(file);
}

void SaveEnvironment(CIniFile& file)
{
    // Must be open before the first part writes, so that all writes gather in it.
    ProfileBatch batch(file.GetPath());
    SaveSections(file);
    // Reached when no part threw; an exception on the way leaves the batch uncommitted and the
    // file as it was.
    batch.Commit();
}

std::string RenderEnvironment(CIniFile& file)
{
    ProfileBatch batch(file.GetPath());
    SaveSections(file);
    // Taking the bytes in place of a commit is what leaves the file on disk alone.
    return batch.TakeBytes();
}

namespace {

// The name the in-memory text of a snapshot goes under while it is written
// or read. Nobody can make a file there, and none would be looked at.
constexpr const char* kSnapshotName = "/proc/self/korvex-environment-snapshot";

}  // namespace

std::string SnapshotEnvironment()
{
    CIniFile file(kSnapshotName);
    // Starts from an empty text, so the result holds what the parts write now and no leftover
    // keys.
    ProfileBatch batch(file.GetPath(), std::string_view());
    SaveSections(file);
    return batch.TakeBytes();
}

void RestoreEnvironment(std::string_view snapshot)
{
    const CIniFile file(kSnapshotName);
    // Looks unused, but has to live through the loop: the parts' reads on this path are answered
    // from the snapshot while it exists.
    const ProfileBatch reading(file.GetPath(), snapshot);
    for (const EnvironmentSection* part : EnvironmentLoadOrder())
        part->load(file);
}

void InstallReliefSelectorSection(void (*load)(const CIniFile& file), void (*save)(CIniFile& file))
{
    // Replaces both pointers together; a null one makes its direction pass over the part.
    InstalledSelectorSection() = {load, save};
}

void ClearEnvironment()
{
    // Empties the tables in memory; no file is written.
    ClearActivityTypes();
    ClearGrades();
    ClearTemplates();
    ClearTotalsItems();
}

}  // namespace korvex
