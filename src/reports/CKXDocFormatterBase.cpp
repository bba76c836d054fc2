/*
 * Runs an export for the derived formats: it checks the dates, opens the file, walks groups,
 * people and days, and calls the operations in which a format writes through WriteLine. One file
 * serves the whole walk, or each person gets one. Export first puts its arguments into members,
 * which the checks, the day loop and the formats then read. A failed write does not stop the walk
 * at once; it sets error_, which is tested after BeginPerson and again in Close.
 */
#include "reports/CKXDocFormatterBase.h"

#include "model/ActivityType.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "reports/ExportPaths.h"
#include "base/ErrorLog.h"

#include <algorithm>
#include <system_error>

namespace korvex {

namespace {

namespace fs = std::filesystem;

// Closing takes all three write permissions away, while MakeWritable gives back the owner's alone.
constexpr fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// A file left read-only by an earlier export becomes writable again.
void MakeWritable(const fs::path& file)
{
    // A missing file is no error here. If the permission cannot be changed, the fopen that follows
    // reports it.
    std::error_code error;
    if (fs::is_regular_file(file, error))
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
}

void MakeReadOnly(const fs::path& file)
{
    std::error_code error;
    fs::permissions(file, kWriteBits, fs::perm_options::remove, error);
}

}  // namespace

CKXDocFormatterBase::CKXDocFormatterBase(const CKXDoc& document, std::string suffix)
    : document_(&document), suffix_(std::move(suffix))
{
}

CKXDocFormatterBase::~CKXDocFormatterBase() = default;

DateC CKXDocFormatterBase::DayDate(std::int32_t day) const
{
    return document_->GetStartDate().AddDays(day);
}

bool CKXDocFormatterBase::IsLeave(const ActivityType& activity)
{
    const ActivityType* type = GetActivityType(activity.id);
    return type != nullptr ? type->leave : activity.leave;
}

bool CKXDocFormatterBase::IsOff(const ActivityType& activity)
{
    const ActivityType& off = GetSpecialActivityType(ActivityRole::Off);
    // An id of 0 stands for no such type, so without the test an activity with id 0 would count as
    // off.
    return off.id != 0 && activity.id == off.id;
}

void CKXDocFormatterBase::WriteLine(std::string_view line)
{
    if (!file_) {
        error_ = true;
        return;
    }
    // The file is opened in binary mode, so the line end is written out in full here.
    if (std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size() ||
        std::fwrite("\r\n", 1, 2, file_.get()) != 2)
        error_ = true;
}

bool CKXDocFormatterBase::CheckDates(const DateC& from) const
{
    const CKXDoc& document = *document_;
    // Unset dates are day number -1 here, as everywhere in date arithmetic:
    // unset dates fail the roster start test.
    if (!(from < end_)) {
        ShowMessageF("Start date must be before end date");
        return false;
    }
    if (from < document.GetStartDate()) {
        ShowMessageF("Export start date cannot be before roster start dete");
        return false;
    }
    // end_ is the day after the last exported day, and so is the left side for the roster. With 28
    // days from the 1st, both are the 29th for a last day of the 28th, which passes.
    if (document.GetStartDate().AddDays(document.GetDayCount()) < end_) {
        ShowMessageF("Export End date cannot be after roster end date");
        return false;
    }
    return true;
}

bool CKXDocFormatterBase::Open(const fs::path& file, bool overwrite, const fs::path& shown)
{
    // Has to come before fopen, which could not open a file that an earlier export left read-only.
    MakeWritable(file);
    file_.reset(std::fopen(file.c_str(), overwrite ? "wb" : "ab"));
    if (!file_) {
        ShowMessageF("Cannot open file %s", shown.string());
        return false;
    }
    return true;
}

bool CKXDocFormatterBase::Close(const fs::path& file, const fs::path& shown)
{
    // release() gives up ownership, so the deleter does not close the file a second time. The
    // result of fclose counts because it writes out what is still buffered.
    std::FILE* open = file_.release();
    const bool flushed = open != nullptr && std::fclose(open) == 0;
    MakeReadOnly(file);
    if (!flushed || error_) {
        ShowMessageF("Cannot export to %s", shown.string());
        return false;
    }
    return true;
}

bool CKXDocFormatterBase::IsChosen(const RstrPersonC& person) const
{
    // No list means everybody, but an empty list means nobody. People are compared by address, so
    // the list must point to the objects of the exported roster.
    if (chosenPeople_ == nullptr)
        return true;
    return std::find(chosenPeople_->begin(), chosenPeople_->end(), &person) != chosenPeople_->end();
}

bool CKXDocFormatterBase::ExportPerson(const RstrPersonC& person)
{
    BeginPerson(person);
    if (error_)
        return false;
    const DateC start = document_->GetStartDate();
    // Turns dates into day indexes: a start 3 days and an end_ 10 days after the roster's start
    // give days 3 to 9.
    const std::int32_t first = from_.DaysSince(start);
    const std::int32_t end = end_.DaysSince(start);
    for (std::int32_t day = first; day < end; ++day)
        WriteDay(person, day);
    EndPerson(person);
    return true;
}

bool CKXDocFormatterBase::Export(const CKXDoc& document, const fs::path& path, const DateC& from,
                                 const DateC& lastDay, bool overwrite, bool filePerPerson, bool option)
{
    document_ = &document;
    from_ = from;
    // Set before CheckDates, which reads end_ and document_. A single day passes the check, as
    // end_ is then one day after from.
    end_ = lastDay.AddDays(1);
    option_ = option;
    error_ = false;
    if (!CheckDates(from))
        return false;

    const fs::path oneFile = WithSuffix(path, suffix_);
    if (!filePerPerson) {
        if (!Open(oneFile, overwrite, oneFile))
            return false;
        Begin();
        if (error_) {
            Close(oneFile, path);
            return false;
        }
    }

    // Made once for all groups, so that names from different groups go through the same object.
    PersonFileNames personFiles(path, suffix_, FileNameLimit(path.parent_path()));
    for (const RstrGroupC* group : document.GetGroups()) {
        if (!filePerPerson)
            BeginGroup(*group);
        for (const RstrPersonC* person : group->GetPeople()) {
            if (!IsChosen(*person))
                continue;
            const fs::path personFile = filePerPerson ? personFiles.Next(person->GetName()) : oneFile;
            if (filePerPerson) {
                // The files of the people before this one stay in place when a later file cannot
                // be opened.
                if (!Open(personFile, overwrite, personFile))
                    return false;
                Begin();
                BeginGroup(*group);
            }
            if (!ExportPerson(*person)) {
                // error_ is set on this path, so Close also shows the message.
                Close(personFile, path);
                return false;
            }
            if (filePerPerson) {
                EndGroup();
                End();
                if (!Close(personFile, path))
                    return false;
            }
        }
        if (!filePerPerson)
            EndGroup();
    }

    if (!filePerPerson) {
        End();
        return Close(oneFile, path);
    }
    ReportChangedFileNames(personFiles);
    return true;
}

void CKXDocFormatterBase::ReportChangedFileNames(const PersonFileNames& files)
{
    if (files.Changed().empty())
        return;
    std::string list;
    for (const auto& [name, file] : files.Changed())
        list += "\n" + name + ": " + file.filename().string();
    ShowMessageF("These people's files are not named exactly after them:%s", list);
}

}  // namespace korvex
