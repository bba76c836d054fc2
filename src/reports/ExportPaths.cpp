/*
 * Builds the file names of exports: it checks and appends suffixes, cleans a person's name and
 * cuts it to a byte limit. PersonFileNames joins these steps: its constructor splits the chosen
 * path into folder and stem, and each Next call puts stem, cleaned name and suffix together. The
 * names already handed out are kept in the object, so one object must serve a whole export and the
 * order of calls decides who gets a number. No file is created here.
 */
#include "reports/ExportPaths.h"

#include "platform/TextCase.h"

#include <fmt/format.h>

#include <unistd.h>

namespace korvex {

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    return LowerCaseText(text.substr(text.size() - suffix.size())) == LowerCaseText(suffix);
}

bool IsUnsafeInFileName(unsigned char c)
{
    switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return true;
    default:
        // Bytes from 0x80 up pass, so UTF-8 letters in a name stay whole.
        return c < 0x20 || c == 0x7F;
    }
}

}  // namespace

bool HasSuffix(const std::filesystem::path& path, std::string_view suffix)
{
    return EndsWithIgnoringCase(path.filename().string(), suffix);
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix)
{
    if (HasSuffix(path, suffix))
        return path;
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

std::string SafeFileNamePart(std::string_view name)
{
    std::string safe(name);
    for (char& c : safe) {
        if (IsUnsafeInFileName(static_cast<unsigned char>(c)))
            c = '_';
    }
    return safe;
}

std::size_t FileNameLimit(const std::filesystem::path& folder)
{
    constexpr std::size_t kDefaultLimit = 255;
    // A bare file name has an empty parent path, which pathconf cannot look up; "." asks about the
    // current folder instead.
    const std::filesystem::path probe = folder.empty() ? std::filesystem::path(".") : folder;
    const long limit = ::pathconf(probe.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : kDefaultLimit;
}

std::string CutToBytes(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return std::string(text);
    // text[end] is the first byte left out. If it is a continuation byte, the cut falls inside a
    // character: "é" cut to 1 byte steps back to 0 and gives an empty text.
    std::size_t end = bytes;
    // Back over continuation bytes to the start of the character cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

PersonFileNames::PersonFileNames(std::filesystem::path path, std::string suffix, std::size_t nameLimit)
    : folder_(path.parent_path()), suffix_(std::move(suffix)), nameLimit_(nameLimit)
{
    stem_ = path.filename().string();
    // Without this, "cal.vcs" would give "cal.vcs_Ann.vcs" and not "cal_Ann.vcs".
    if (EndsWithIgnoringCase(stem_, suffix_))
        stem_.resize(stem_.size() - suffix_.size());
    stem_ += '_';
}

std::filesystem::path PersonFileNames::Next(std::string_view personName)
{
    const std::string safe = SafeFileNamePart(personName);
    std::string name;
    for (int number = 1;; ++number) {
        const std::string tail = number == 1 ? suffix_ : fmt::format("_{}{}", number, suffix_);
        // The number takes its room from the name, never from the suffix: with limit 20, stem
        // "cal_" and suffix ".vcs" the name has 12 bytes, but only 10 before "_2.vcs". The
        // comparison comes first because the unsigned subtraction would wrap below zero.
        const std::size_t room = nameLimit_ > stem_.size() + tail.size() ? nameLimit_ - stem_.size() - tail.size() : 0;
        name = stem_ + CutToBytes(safe, room) + tail;
        if (given_.insert(name).second)
            break;
    }
    const std::filesystem::path file = folder_ / name;
    // Compared with the name as given, so cleaning, cutting and numbering are all noticed by this
    // one test.
    if (name != stem_ + std::string(personName) + suffix_)
        changed_.emplace_back(std::string(personName), file);
    return file;
}

}  // namespace korvex
