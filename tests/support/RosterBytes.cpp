/*
 * Builds a roster file for tests in memory, field by field, and the text of an environment file to
 * go with it. The wider writes of ByteBuilder all come down to Byte, so data only ever grows at
 * the end and nothing is patched afterwards: a count is written before its items and has to be
 * changed together with them. BuildSampleRoster calls the helpers in file order, and each compares
 * the version itself to decide which fields to write.
 */
#include "support/RosterBytes.h"

#include <stdexcept>

namespace korvex::test {

ByteBuilder& ByteBuilder::Byte(std::uint8_t value)
{
    bytes_.push_back(value);
    return *this;
}

// Low byte first: 0x0310 becomes 10 03.
ByteBuilder& ByteBuilder::Word(std::uint16_t value)
{
    return Byte(static_cast<std::uint8_t>(value & 0xFF)).Byte(static_cast<std::uint8_t>(value >> 8));
}

ByteBuilder& ByteBuilder::Dword(std::uint32_t value)
{
    return Word(static_cast<std::uint16_t>(value & 0xFFFF)).Word(static_cast<std::uint16_t>(value >> 16));
}

// The cast keeps the two's complement bits, so -1 is written as FF FF FF FF.
ByteBuilder& ByteBuilder::Int32(std::int32_t value)
{
    return Dword(static_cast<std::uint32_t>(value));
}

ByteBuilder& ByteBuilder::Date(const DateC& date)
{
    return Int32(date.GetDayNumber());
}

// Writes one length byte and then the characters, with no terminator; an empty text is a single
// zero byte. The longest text accepted is 254 bytes, and a longer one throws before anything is
// written.
ByteBuilder& ByteBuilder::Text(std::string_view cp1252)
{
    if (cp1252.size() > 254)
        throw std::invalid_argument("fixture strings use the one-byte length form");
    Byte(static_cast<std::uint8_t>(cp1252.size()));
    for (const char c : cp1252)
        Byte(static_cast<std::uint8_t>(c));
    return *this;
}

namespace {

// Counts from zero: Day(0) is 2 June 2014 and Day(6), 8 June, is the last day of the roster.
DateC Day(std::int32_t index)
{
    return kSampleStart.AddDays(index);
}

// A day-line record of the given code bytes from the roster's start.
void DayLine(ByteBuilder& out, const std::vector<std::uint8_t>& codes)
{
    out.Date(kSampleStart).Word(static_cast<std::uint16_t>(codes.size()));
    for (const std::uint8_t code : codes)
        out.Byte(code);
}

// Ann's line: Day, Day not counted, Night, a split day, Off, Off not
// counted, Day. The split day holds one piece "Day" 6:00-14:00.
void AnnDayLine(ByteBuilder& out, const SampleRoster& sample)
{
    out.Date(kSampleStart).Word(7);
    // The high bit marks a day as not counted: 0x81 is Day (0x01) with that bit set. The byte 0x00
    // stands for the split day, whose piece count and pieces follow at once, ahead of the next
    // day's code.
    out.Byte(0x01).Byte(0x81).Byte(0x02).Byte(0x00);
    // The count is written as given; zero or a negative number gets no pieces after it, so the
    // codes of the last three days follow directly.
    out.Int32(sample.splitCount);
    for (std::int32_t i = 0; i < sample.splitCount; ++i) {
        out.Text("Day").Text("Early");
        out.Int32(1);       // id
        out.Word(15000);    // loading: 150 % in hundredths
        out.Byte(1);        // leave
        out.Byte(0);        // paid
        // Clock times are the hour times 100 plus the minutes: 600 is 6:00 and 1400 is 14:00.
        out.Int32(600).Int32(1400).Int32(800).Int32(30);
    }
    out.Byte(0x03).Byte(0x83).Byte(0x01);
}

// Writes the number of notes, then each note as a kind word followed by data whose layout depends
// on the kind. The fixed notes have kinds 0 to 5; an extra note comes last and is counted even
// when only its kind word is written.
void AnnNotes(ByteBuilder& out, const SampleRoster& sample)
{
    const std::uint16_t v = sample.version;
    out.Word(sample.extraNoteKind ? 7 : 6);
    out.Word(0).Date(Day(1)).Date(Day(2)).Text("Course");
    out.Word(1).Date(Day(3)).Date(Day(3)).Text("L123");
    out.Word(2).Word(2).Text("custom1").Text("Blue").Text("custom2").Text("Tall");
    out.Word(3).Date(Day(4)).Int32(15000).Text("Late start");
    // From 0x303 on, the note of kind 3 has the text "D" before "N"; an older file has "N" alone.
    if (v >= 0x303)
        out.Text("D");
    out.Text("N").Int32(9);
    out.Word(4).Date(Day(5)).Date(Day(6)).Text("Absent");
    out.Word(5).Word(1).Text("Mondays").Date(Day(0)).Int32(1).Date(Day(6)).Int32(2).Byte(4);
    if (sample.extraNoteKind) {
        out.Word(*sample.extraNoteKind);
        if (!sample.extraNoteKindOnly)
            out.Date(Day(1)).Date(Day(1)).Text("Odd");
    }
}

// Writes Ann's record, where later versions add fields at the end. A version gets each block up to
// its own number: a 0x300 file stops after the notes, while 0x310 has them all. PlainPerson uses
// the same version limits, and the two must change together.
void Ann(ByteBuilder& out, const SampleRoster& sample)
{
    const std::uint16_t v = sample.version;
    out.Text(sample.canonical ? "Ann Smith" : "  Ann Smith \t");
    AnnDayLine(out, sample);
    out.Int32(sample.annGrade);
    if (v >= 0x105)
        out.Text("Ann Smith-Jones").Text("E17").Text("1 Main St").Text("555-1").Text("555-2");
    if (v >= 0x108)
        AnnNotes(out, sample);
    if (v >= 0x307) {
        out.Text("VIC");
        out.Word(1).Text("Badge").Text("42");
        // Two pairs follow the count: 1 with 5, and 2 with -1.
        out.Word(2).Int32(1).Int32(5).Int32(2).Int32(-1);
    }
    if (v >= 0x310)
        out.Word(2).Text("First aid").Text("Driver");
}

// A person with a plain day line and nothing else.
void PlainPerson(ByteBuilder& out, const SampleRoster& sample, std::string_view name,
                 std::uint8_t code, std::int32_t grade)
{
    // Extras a person lacks still take up room, an empty text as one zero byte and an empty list
    // as a zero count word. In a 0x310 file 14 zero bytes follow the grade: 5 + 2 + 5 + 2.
    const std::uint16_t v = sample.version;
    out.Text(name);
    DayLine(out, std::vector<std::uint8_t>(7, code));
    out.Int32(grade);
    if (v >= 0x105) {
        for (int i = 0; i < 5; ++i)
            out.Text("");
    }
    if (v >= 0x108)
        out.Word(0);
    if (v >= 0x307)
        out.Text("").Word(0).Word(0);
    if (v >= 0x310)
        out.Word(0);
}

// Writes one of two layouts. From 0x300 on there is a dword count and one entry with two parts;
// before that, a word count and three entries of one fixed shape, in which empty texts and a zero
// byte fill an unused second half.
void ChangeLog(ByteBuilder& out, const SampleRoster& sample)
{
    if (sample.version >= 0x300) {
        out.Dword(1);
        out.Text("jo").Dword(1400000000).Text("A").Text("Ann Smith").Int32(2).Dword(2);
        out.Byte(0x01).Text("A").Text("Bob").Byte(0x02);
        out.Byte(0x00).Text("").Text("").Byte(0x00);
        return;
    }
    out.Word(3);
    out.Word(3).Text("A").Text("Ann Smith").Byte(0x01).Text("").Text("").Byte(0x00);
    out.Word(4).Text("A").Text("Ann Smith").Byte(0x02).Text("A").Text("Bob").Byte(0x02);
    out.Word(1).Text("A").Text("Bob").Byte(0x02).Text("").Text("").Byte(0x00);
}

void LegacyPatternBlock(ByteBuilder& out, std::uint16_t strategy)
{
    out.Word(2);         // groups
    out.Word(strategy);  // relief strategy
    out.Word(7);   // pattern length
    out.Word(14);  // major cycle
    out.Word(3);   // skew
    // The pattern is filed as a day line with its own date and count, so the number of codes here
    // has to match the pattern length above.
    DayLine(out, {0x81, 0x01, 0x02, 0x02, 0x83, 0x03, 0x03});
    for (std::uint16_t value = 1; value <= 6; ++value)
        out.Word(value);
}

void Bound(ByteBuilder& out, std::uint16_t version, std::uint8_t kind, std::int32_t count,
           std::uint8_t unit, const DateC& date)
{
    // A bound takes 6 bytes in a 0x307 file and 10 from 0x308 on, where the date is added; before
    // that the date passed in is dropped.
    out.Byte(kind).Int32(count).Byte(unit);
    if (version >= 0x308)
        out.Date(date);
}

}  // namespace

std::vector<std::uint8_t> BuildSampleRoster(const SampleRoster& sample)
{
    const std::uint16_t v = sample.version;
    ByteBuilder out;
    out.Word(v).Text(sample.templateName);
    if (v <= 0x106)
        LegacyPatternBlock(out, sample.legacyStrategy);
    out.Text("Ward 7").Date(kSampleStart).Word(7);
    out.Word(12);  // value A
    out.Word(4);   // people per group
    // From 0x102 on the word is always there and externalGroupField has no effect.
    if (v >= 0x102 || sample.externalGroupField)
        out.Word(3);
    if (v >= 0x108)
        out.Word(5);  // value B
    out.Word(2).Word(9).Byte(0x01).Word(7).Byte(0x02);

    // Active groups come first, then retired ones in the same layout: the number of groups, then
    // for each its name, its number of people and the people.
    out.Word(1).Text("A").Word(2);
    Ann(out, sample);
    PlainPerson(out, sample, "Bob", 0x02, -1);
    out.Word(1).Text("Retired").Word(1);
    PlainPerson(out, sample, "Cy", 0x03, 1);

    // The values differ from one another, so fields read in the wrong order can be told apart.
    for (std::uint16_t value = 11; value <= 16; ++value)
        out.Word(value);
    if (v >= 0x103)
        out.Word(7);  // setting D
    if (v >= 0x301)
        out.Int32(sample.canonical ? -1 : 1);  // group filter
    if (v >= 0x104)
        out.Date(Day(1)).Word(5);  // totals period
    out.Word(1);                             // scale targets
    out.Word(sample.canonical ? 2 : 3);      // number of targets
    ChangeLog(out, sample);
    // Filed by this one version only; 0x306 and later leave it out again.
    if (v == 0x305)
        out.Int32(3);
    if (v >= 0x307) {
        Bound(out, v, 3, 0, 0, Day(1));
        Bound(out, v, 2, -2, 1, DateC(2014, 7, 1));
    }
    if (v >= 0x308)
        out.Dword(1).Date(Day(2)).Date(Day(4));
    if (v >= 0x309)
        out.Int32(8);
    return out.Bytes();
}

std::string SampleEnvironment(int formalChangeTrigger, bool withTemplate)
{
    // The number after each "=" in the ActType lines is the code the roster's day lines use, so
    // 0x02 there is Night. NumTypes and NumGrades repeat the number of lines and change with them.
    std::string text =
        "[ActivityTypes]\n"
        "IncludeBreakInTotals=1\n"
        "ActType0=1:Day:700:1500:800:30:10000:0:1:D:Day shift:0::D:0:::\n"
        "ActType1=2:Night:2300:700:800:0:10000:0:1:N:Night shift:0::N:0:::\n"
        "ActType2=3:Off:0:0:0:0:10000:0:0:O:Day off:0::O:0:::\n"
        "NumTypes=3\n"
        "[Grades]\n"
        "NumGrades=2\n"
        "StepUps=0\n"
        "Grade0=Senior\n"
        "Grade1=Junior\n";
    if (!withTemplate)
        return text + "[Korvexs]\nTemplateList=\n";
    // The name "Std" has to agree in both section headings, in TemplateList and in the sample
    // roster's default template name.
    return text
           + "[Std]\n"
             "MajorCycleLength=28\n"
             "NumGroups=3\n"
             "MultiPattern=0\n"
             "ReplaceStrategy=1\n"
             "FormalChangeTrigger="
           + std::to_string(formalChangeTrigger)
           + "\n"
             "Targets=Day:2;Night:1;\n"
             "ScaleTarget=0\n"
             "UseUnavailable=0\n"
             "[Std:1]\n"
             "Pattern=D D N N O O O\n"
             "KorvexSkew=2\n"
             "InternalSkew=0\n"
             "KorvexStartDay=3\n"
             "[Korvexs]\n"
             "TemplateList=Std\n";
}

}  // namespace korvex::test
