#pragma once

#include "engines/ActSelector.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class CIniFile;
class RstrPersonC;
struct SelectorContext;

// One named relief selector: the selector of the first pass and the final
// selector of the second (none when it has no final selector).
struct ReliefSelectorEntry {
    std::unique_ptr<ActSelector> selector;
    std::unique_ptr<ActSelector> final;
};

// The environment's named relief selectors, process-wide (ReliefSelectors()).
// Names compare byte by byte, and are kept in that order. Since the
// environment file compares keys without case and splits the list of names
// at ",", the table refuses a name it could not store apart from the others
// (see CheckName).
class ReliefSelectorTable {
public:
    // Registers a new name; false when it is taken or refused by CheckName,
    // or when the selector is missing, has no condition or did not compile.
    // A final selector without a condition counts as none.
    bool Add(const std::string& name, std::unique_ptr<ActSelector> selector,
             std::unique_ptr<ActSelector> final = nullptr);
    // Registers copies, compiled again from their text forms, under a new
    // name; false when the source does not exist, the new name is taken or
    // refused, or a copy does not compile ("Error in selector string,
    // unable to clone: %s").
    bool Copy(const std::string& name, const std::string& newName);
    // Moves both selectors to the new name; false when the name does not
    // exist or the new name is taken (by another entry) or refused.
    bool Rename(const std::string& name, const std::string& newName);
    // False when the name does not exist.
    bool Delete(const std::string& name);
    bool Exists(std::string_view name) const;
    // The entry of that name, or null; the dialogs edit it in place.
    ReliefSelectorEntry* Find(std::string_view name);
    std::vector<std::string> GetNames() const;
    void Clear() { entries_.clear(); }

    // Whether the name can be stored beside the others: not empty, no
    // blanks at either end, no ",", "=", "[", "]" or line break, not starting
    // with ";" or "#", not "Names" and not ending in ".selector" (in any
    // case), and not differing from another name (other than `replacing`)
    // only in letter case. A refusal is shown to the user.
    bool CheckName(std::string_view name, std::string_view replacing = {}) const;

    // Section "ReliefSelectors": "Names" lists the names joined by ",", each
    // name's key holds its selector's text and the key name + ".selector"
    // its final selector's.
    //
    // Writing writes every selector, then "Names". Keys of selectors that no
    // longer exist stay in the file (only "Names" decides what is read); a
    // final selector's key that is left from an earlier save is emptied, so
    // a removed final selector does not come back.
    void Save(CIniFile& file) const;
    // Replaces the table by the section's selectors. A selector or final
    // selector that does not compile is shown ("Error in selector string:
    // %s") and left out; calls of unknown functions are shown together in
    // the "Last Errors" window at the end. The section is read whole before
    // the table is touched.
    void Load(const CIniFile& file);

    // The two passes of the named selector for the context's absent person
    // and day: first the selector over every member of every active group
    // (but the absent person) who is available on the day and may cover the
    // absent person, then the final selector over the survivors, who are
    // the context's candidate list meanwhile. Every test is written to the
    // relief trace text. The persons passing both go into `result`; answers
    // their number, 0 for a name that is not registered.
    std::int32_t Apply(SelectorContext& context, std::string_view name, std::vector<RstrPersonC*>& result);

private:
    std::map<std::string, ReliefSelectorEntry, std::less<>> entries_;
};

// The process-wide table.
ReliefSelectorTable& ReliefSelectors();
// The relief trace: every application of a selector appends its tests; set
// an activity from the roster view empties it.
std::string& ReliefTraceText();

// The table's operations under their usual names.
void SaveReliefSelectors(CIniFile& file);
void LoadReliefSelectors(const CIniFile& file);
bool AddReliefSelector(const std::string& name, std::unique_ptr<ActSelector> selector,
                       std::unique_ptr<ActSelector> final = nullptr);
bool CopyReliefSelector(const std::string& name, const std::string& newName);
bool RenameReliefSelector(const std::string& name, const std::string& newName);
bool DeleteReliefSelector(const std::string& name);
bool ReliefSelectorExists(std::string_view name);
std::int32_t ApplyReliefSelector(SelectorContext& context, std::string_view name, std::vector<RstrPersonC*>& result);
// Empties the table (for tests).
void ClearReliefSelectors();

// A stand-alone relief selector file (File > Export / Import): its section
// "ReliefSelectors" only. Writing replaces the file once, whole; reading
// replaces the table. Both throw ProfileError when the file cannot be
// written or read; the table is then left as it was.
void WriteReliefSelectorFile(const std::filesystem::path& path);
void ReadReliefSelectorFile(const std::filesystem::path& path);

}  // namespace korvex
