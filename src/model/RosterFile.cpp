#include "model/RosterFile.h"

#include "base/ErrorLog.h"
#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/EnvironmentFile.h"
#include "platform/Archive.h"
#include "platform/AtomicFile.h"
#include "platform/FileDescriptor.h"
#include "platform/ProfileText.h"
#include "platform/TextCase.h"
#include "platform/WholeFile.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvex {

namespace fs = std::filesystem;

namespace {

// From this version on the environment file is "rnv"; before it "env".
constexpr std::uint16_t kRnvVersion = 0x106;

std::string SystemErrorText(int code)
{
    return std::generic_category().message(code);
}

// A file of the folder whose name equals `name` without regard to letter
// case; the first in name order when there are several.
std::optional<fs::path> FindNameInAnyCase(const fs::path& folder, const fs::path& name)
{
    const std::string wanted = LowerCaseText(name.string());
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const fs::path candidate = it->path().filename();
        if (LowerCaseText(candidate.string()) == wanted)
            found.push_back(candidate);
    }
    if (found.empty())
        return std::nullopt;
    return folder / *std::min_element(found.begin(), found.end());
}

// Empties the document as after a failed open.
void LeaveEmpty(CKXDoc& document)
{
    document.ResetRoster();
    document.SetPathName({});
    document.SetModifiedFlag(false);
}

// The bytes of the whole environment as its file should hold them: the old
// file's text (so that keys the environment does not write again stay) with
// every part written again.
std::string EnvironmentBytes(const fs::path& environmentPath)
{
    CIniFile environmentFile(environmentPath.string());
    try {
        return RenderEnvironment(environmentFile);
    } catch (const ProfileError& failure) {
        throw ProfileError(fmt::sprintf("the environment file %s cannot be written (%s)",
                                        environmentPath.string(), failure.what()));
    }
}

void ReportFailedSave(const fs::path& rosterPath, const std::string& reason)
{
    ShowMessageF("The roster %s was not saved: %s\nThe roster file and its environment file are "
                 "unchanged.",
                 rosterPath.string(), reason);
}

}  // namespace

fs::path CompanionEnvironmentPath(const fs::path& rosterPath, std::uint16_t fileVersion)
{
    if (rosterPath.empty())
        return {};
    fs::path companion = rosterPath;
    companion.replace_extension(fileVersion < kRnvVersion ? "env" : "rnv");
    std::error_code error;
    if (fs::exists(fs::symlink_status(companion, error)))
        return companion;
    if (const auto other = FindNameInAnyCase(companion.parent_path(), companion.filename()))
        return *other;
    return companion;
}

bool OpenRosterFile(CKXDoc& document, const fs::path& rosterPath)
{
    int error = 0;
    const auto bytes = ReadWholeFile(rosterPath, error);
    if (!bytes) {
        ShowMessageF("Cannot open the roster file %s: %s.", rosterPath.string(), SystemErrorText(error));
        return false;
    }
    // Reading loads the roster's own environment: the environment of the
    // roster open until now is kept aside to be put back should the read
    // fail. When it cannot be kept (it holds a value no file can store),
    // a failed read leaves the document empty instead, since the old roster
    // would no longer match the environment.
    std::optional<std::string> environment;
    try {
        environment = SnapshotEnvironment();
    } catch (const ProfileError&) {
        environment.reset();
    }
    const auto giveUp = [&] {
        if (environment) {
            try {
                RestoreEnvironment(*environment);
                return;
            } catch (const ProfileError&) {
            }
        }
        LeaveEmpty(document);
    };

    // The file is read into a document of its own, so that the open roster
    // stays whole until the new one has been read.
    CKXDoc read;
    read.SetUser(document.GetUser());
    read.SetUserRights(document.GetUserRights());
    read.SetUserLoginGroup(document.GetUserLoginGroup());
    try {
        Archive archive(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        read.Serialize(archive, rosterPath);
    } catch (const RosterRefusedError&) {
        giveUp();  // the reader has said why
        return false;
    } catch (const ArchiveError& damage) {
        giveUp();
        ShowMessageF("The roster file %s is damaged and cannot be opened.\n(%s)", rosterPath.string(),
                     damage.what());
        return false;
    } catch (const std::exception& failure) {
        giveUp();
        ShowMessageF("The roster file %s cannot be opened: %s", rosterPath.string(), failure.what());
        return false;
    }
    read.SetPathName(rosterPath);
    read.SetModifiedFlag(false);
    document.TakeRoster(read);
    return true;
}

bool SaveRosterFile(CKXDoc& document, const fs::path& rosterPath)
{
    if (rosterPath.empty()) {
        ShowMessageF("Cannot save - No roster name is specified.");
        return false;
    }
    const fs::path environmentPath = CompanionEnvironmentPath(rosterPath, CKXDoc::kFileVersion);
    if (environmentPath == rosterPath) {
        ReportFailedSave(rosterPath, "its name is the name of its own environment file.");
        return false;
    }
    try {
        Archive archive;
        document.Serialize(archive);

        // Both files are written to temporary files and renamed together.
        AtomicFile environment(environmentPath);
        environment.Write(EnvironmentBytes(environmentPath));

        AtomicFile roster(rosterPath);
        roster.Write(archive.Bytes());
        AtomicFile* files[] = {&environment, &roster};
        AtomicFile::CommitAll(files);
    } catch (const std::exception& failure) {
        ReportFailedSave(rosterPath, failure.what());
        return false;
    }
    document.SetPathName(rosterPath);
    document.SetModifiedFlag(false);
    return true;
}

}  // namespace korvex
