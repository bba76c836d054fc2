#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class CIniFile;

// One part of the environment file: what it holds, the sections it keeps,
// its reader and writer, and its places in the load order and in the save
// order, which differ. Parts are read in ascending load rank, since some
// name what earlier ones define (templates, the relief map, the preference
// settings and the totals items name activity types), and written in
// ascending save rank.
struct EnvironmentSection {
    std::string_view contents;               // e.g. "activity types"
    std::vector<std::string_view> sections;  // in the order a new file holds them
    int loadRank = 0;
    int saveRank = 0;
    void (*load)(const CIniFile& file) = nullptr;
    void (*save)(CIniFile& file) = nullptr;
};

// The parts, in load order and in save order.
std::vector<const EnvironmentSection*> EnvironmentLoadOrder();
std::vector<const EnvironmentSection*> EnvironmentSaveOrder();

// Reads every part in load order into the process-wide environment. All
// parts are read from one reading of the file, so a save by another program
// meanwhile cannot give a mixture of two versions. A missing file gives the
// defaults of every part. Throws ProfileError, before anything is changed,
// when the file exists but cannot be read.
void LoadEnvironment(const CIniFile& file);

// Writes every part in save order into the file, replacing the file once,
// whole, when everything was written; keys and sections that are not
// written again (those of a removed template, say) stay as they were.
// Throws ProfileError when the file has no path, when a value cannot be
// stored (a loading below 10 % that is not a whole percent, a line break in
// a name) or when the file cannot be read or replaced; the file is then
// left as it was.
void SaveEnvironment(CIniFile& file);
// Writes every part as SaveEnvironment does, but leaves the file alone and
// gives the bytes it would hold, for a caller that replaces the file itself
// together with others. Throws ProfileError as SaveEnvironment does.
std::string RenderEnvironment(CIniFile& file);

// The whole process-wide environment as the text of a file of its own, kept
// in memory: every part written into an empty text, the disk untouched.
// Throws ProfileError when a value cannot be stored, as SaveEnvironment does.
std::string SnapshotEnvironment();
// Reads every part from such a text, as LoadEnvironment reads a file, the
// disk untouched: the environment is as it was when the snapshot was taken.
void RestoreEnvironment(std::string_view snapshot);

// The relief selectors' part ("ReliefSelectors") is read and written by the
// engines, which own the selector table and install its reader and writer
// here when they are linked in; until then that part is passed over.
void InstallReliefSelectorSection(void (*load)(const CIniFile& file), void (*save)(CIniFile& file));

// What File > Environment > New empties: the activity types, the grades, the
// templates and the three totals displays. Skills, the relief map and the
// preference settings stay.
void ClearEnvironment();

}  // namespace korvex
