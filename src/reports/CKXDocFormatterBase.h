#pragma once

#include "model/DateC.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class ActivityType;
class CKXDoc;
class PersonFileNames;
class RstrGroupC;
class RstrPersonC;

// The base of the day exporters. Export walks the roster's active groups,
// their people and the chosen days in a fixed order and calls the seven
// operations below, in which each format writes its lines:
//   Begin, then per group BeginGroup, per person BeginPerson, WriteDay for
//   every day, EndPerson, then EndGroup, and End.
// In file-per-person mode every person's file gets Begin, BeginGroup, the
// person, EndGroup and End of its own.
class CKXDocFormatterBase {
public:
    // `suffix` is the formatter's file suffix (".csv", ".vcs", ...).
    CKXDocFormatterBase(const CKXDoc& document, std::string suffix);
    virtual ~CKXDocFormatterBase();
    CKXDocFormatterBase(const CKXDocFormatterBase&) = delete;
    CKXDocFormatterBase& operator=(const CKXDocFormatterBase&) = delete;

    // Only these people are exported (the caller keeps the list); without a
    // list everybody is.
    void SetChosenPeople(const std::vector<const RstrPersonC*>* people) { chosenPeople_ = people; }

    // Exports the days from `from` to `lastDay` (both included) to the path
    // (the suffix appended unless its file name ends with it, in any case),
    // or with `filePerPerson` to one file per person beside it. `overwrite`
    // replaces the file, else the lines are appended. Every file written is
    // left read-only; an existing one is made writable first. `option` is
    // the formatter's own flag. Problems are shown as messages; answers
    // whether the export ran to its end.
    bool Export(const CKXDoc& document, const std::filesystem::path& path, const DateC& from,
                const DateC& lastDay, bool overwrite, bool filePerPerson, bool option);

protected:
    virtual void Begin() {}
    virtual void BeginGroup(const RstrGroupC& group) { (void)group; }
    virtual void BeginPerson(const RstrPersonC& person) { (void)person; }
    // One day of the person; `day` counts from the roster's start date.
    virtual void WriteDay(const RstrPersonC& person, std::int32_t day) = 0;
    virtual void EndPerson(const RstrPersonC& person) { (void)person; }
    virtual void EndGroup() {}
    virtual void End() {}

    // Writes the line and the line end (carriage return, line feed); a
    // failed write sets the error flag.
    void WriteLine(std::string_view line);
    void SetError() { error_ = true; }

    const CKXDoc& Document() const { return *document_; }
    bool GetOption() const { return option_; }
    // The date of a day index.
    DateC DayDate(std::int32_t day) const;
    // Whether the activity is leave: the environment's type of its id
    // decides, its own flag only when the environment has no such type.
    static bool IsLeave(const ActivityType& activity);
    // Whether the activity is of the type in the role "Off".
    static bool IsOff(const ActivityType& activity);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool CheckDates(const DateC& from) const;
    bool Open(const std::filesystem::path& file, bool overwrite, const std::filesystem::path& shown);
    // Closes the file; false (with the message) when the last writes failed.
    bool Close(const std::filesystem::path& file, const std::filesystem::path& shown);
    bool ExportPerson(const RstrPersonC& person);
    bool IsChosen(const RstrPersonC& person) const;
    // After a file-per-person export: names the people whose file name is
    // not their name as it stands (made safe, cut or numbered).
    static void ReportChangedFileNames(const PersonFileNames& files);

    const CKXDoc* document_;
    std::string suffix_;
    DateC from_;
    DateC end_;  // the day after the last exported day
    bool error_ = false;
    bool option_ = true;
    const std::vector<const RstrPersonC*>* chosenPeople_ = nullptr;
    std::unique_ptr<std::FILE, FileCloser> file_;
};

}  // namespace korvex
