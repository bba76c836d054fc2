#pragma once

#include "model/DateC.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex::test {

// Little-endian bytes in the roster file's encodings, for building fixtures
// field by field.
class ByteBuilder {
public:
    ByteBuilder& Byte(std::uint8_t value);
    ByteBuilder& Word(std::uint16_t value);
    ByteBuilder& Dword(std::uint32_t value);
    ByteBuilder& Int32(std::int32_t value);
    ByteBuilder& Date(const DateC& date);
    // An archive string of Windows-1252 bytes, in the one-byte length form.
    ByteBuilder& Text(std::string_view cp1252);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// The sample roster: template "Std", title "Ward 7", 7 days from
// kSampleStart; active group "A" with "Ann Smith" (a split day, graded
// "Senior", details, one note of every kind, calendar, details map,
// carry-over counts, skills, as far as the version has them) and "Bob"
// (ungraded, no extras); retired group "Retired" with "Cy" ("Junior"); a
// change log; and every setting the version files. Each field is written
// only in the versions that have it.
struct SampleRoster {
    std::uint16_t version = 0x310;
    // A 0x101 file: whether it holds the people per external group.
    bool externalGroupField = true;
    // The bytes the writer gives for it: names without surrounding blanks,
    // group filter -1 and the template's number of targets.
    bool canonical = false;
    std::string templateName = "Std";
    // Damage: the split day's activity count, Ann's grade index, a note of
    // this kind appended to Ann's notes (its data as a roster note's).
    std::int32_t splitCount = 1;
    std::int32_t annGrade = 0;
    std::optional<std::uint16_t> extraNoteKind;
    // Odd values that do not damage the file: the extra note is written
    // with its kind word only; the relief strategy of the legacy pattern
    // block (versions up to 0x106).
    bool extraNoteKindOnly = false;
    std::uint16_t legacyStrategy = 2;
};

inline const DateC kSampleStart(2014, 6, 2);

std::vector<std::uint8_t> BuildSampleRoster(const SampleRoster& sample);

// An environment file for the sample roster: activity types 1 "Day" (code
// D), 2 "Night" (N), 3 "Off" (O); grades "Senior" and "Junior"; template
// "Std" (28-day cycle, 3 groups, one pattern "D D N N O O O" with skew 2 and
// start day 3, relief strategy 1, targets Day 2 and Night 1) whose
// formal-change trigger is the value given, so that a test can tell which
// file was read. With `withTemplate` false the template list is empty.
std::string SampleEnvironment(int formalChangeTrigger, bool withTemplate = true);

}  // namespace korvex::test
