/*
 * Turns RTF source into font names, colours and paragraphs of formatted runs in a single forward
 * pass. The main loop looks at one byte and hands over to group, control or plain-text handling,
 * which move the shared read position past what they consume. Formatting, spacing and destination
 * live on a stack, so a closing brace brings back what held before its group. Characters, however
 * they were written, end in one method that sends them by the current destination to a font name,
 * the colour table, the open paragraph or nowhere. The result is moved out at the end, so a reader
 * serves for one read.
 */
#include "reports/RtfReader.h"

#include "platform/Cp1252.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>
#include <string_view>

namespace korvex {

namespace {

// Where the text of the current group goes.
enum class Destination { Body, FontTable, ColourTable, Skip };

// Everything that a brace scopes. Opening a group copies the whole struct and closing it drops the
// copy, so a property that must end with its group belongs here and not in a field of the reader.
struct GroupState {
    RtfCharFormat format;
    int spaceBefore = 0;
    int spaceAfter = 0;
    Destination destination = Destination::Body;
    int unicodeSkip = 1;  // \ucN: characters that stand in for one \uN
};

struct ControlWord {
    std::string_view name;
    std::optional<int> parameter;
};

// Destinations whose text is never part of the report.
bool IsIgnoredDestination(std::string_view name)
{
    // Built once, on the first call; its views point at string literals, which last for the whole
    // run. A field's instruction is listed but its result is not, so the text that a field shows
    // is still read.
    static const std::set<std::string_view> ignored = {
        "info", "stylesheet", "pict", "header", "footer", "headerl", "headerr", "footerl",
        "footerr", "footnote", "object", "listtable", "listoverridetable", "revtbl", "xmlnstbl",
        "generator", "themedata", "colorschememapping", "latentstyles", "datastore", "fldinst",
    };
    return ignored.contains(name);
}

class Reader {
public:
    // Keeps a view, not a copy: the source text must stay alive until Read() has returned.
    explicit Reader(std::string_view rtf) : rtf_(rtf) {}

    RtfDocumentData Read()
    {
        // Each branch moves pos_ on by at least one byte, which is what ends the loop.
        // ReadPlainText is reached only on a byte that it will take.
        while (pos_ < rtf_.size()) {
            const char c = rtf_[pos_];
            if (c == '{') {
                ++pos_;
                OpenGroup();
            } else if (c == '}') {
                ++pos_;
                CloseGroup();
            } else if (c == '\\') {
                ++pos_;
                ReadControl();
            } else if (c == '\r' || c == '\n') {
                ++pos_;  // line ends in RTF source carry no text
            } else {
                ReadPlainText();
            }
        }
        // A high surrogate at the very end has no partner left to wait for. It must become text
        // before the check below, or a paragraph made of it alone would be lost.
        FlushPendingSurrogate();
        // Text after the last \par still forms a paragraph.
        if (!paragraph_.runs.empty())
            EndParagraph();
        return std::move(document_);
    }

private:
    GroupState& State() { return stack_.back(); }

    void OpenGroup()
    {
        // The copy is how a group inherits the formatting and the destination around it, so a
        // group inside a skipped one is skipped as well.
        stack_.push_back(stack_.back());
        // A font table entry is a group of its own inside the table.
        if (State().destination == Destination::FontTable)
            fontName_.clear();
        startOfGroup_ = true;
    }

    // In a font table the brace also ends an entry that had no ";". After "{\f0 Arial;}" the name
    // is already stored and emptied, so the extra call does nothing. The base entry is never
    // popped, so a surplus "}" still leaves State() an entry to return.
    void CloseGroup()
    {
        if (State().destination == Destination::FontTable)
            FinishFontEntry();
        if (stack_.size() > 1)
            stack_.pop_back();
        startOfGroup_ = false;
    }

    // Called with pos_ just past the backslash. A letter begins a control word; anything else is a
    // symbol of that one character. A backslash as the last byte is dropped.
    void ReadControl()
    {
        if (pos_ >= rtf_.size())
            return;
        const char c = rtf_[pos_];
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) {
            ++pos_;
            ReadControlSymbol(c);
            startOfGroup_ = false;
            return;
        }
        const ControlWord word = ReadControlWord();
        // Saved before it is cleared, because an ignored destination counts only as the first word
        // of its group: "{\info" starts a skip, a later \info does not.
        const bool first = startOfGroup_;
        startOfGroup_ = false;
        ApplyControlWord(word, first);
    }

    // Splits "\fs24 x" into the name "fs" and the parameter 24 and leaves pos_ on "x". Without
    // digits the parameter stays empty.
    ControlWord ReadControlWord()
    {
        const std::size_t start = pos_;
        while (pos_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[pos_])) != 0)
            ++pos_;
        ControlWord word {rtf_.substr(start, pos_ - start), std::nullopt};
        const std::size_t numberStart = pos_;
        // A minus belongs to the number only with a digit after it; "\b-x" is the word "b"
        // followed by the text "-x".
        if (pos_ + 1 < rtf_.size() && rtf_[pos_] == '-' &&
            std::isdigit(static_cast<unsigned char>(rtf_[pos_ + 1])) != 0)
            ++pos_;
        while (pos_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[pos_])) != 0)
            ++pos_;
        if (pos_ > numberStart) {
            int value = 0;
            const auto [end, error] = std::from_chars(rtf_.data() + numberStart, rtf_.data() + pos_, value);
            // A number beyond the range is held at its end of it.
            if (error == std::errc())
                word.parameter = value;
            else
                word.parameter = rtf_[numberStart] == '-' ? -32768 : 32767;
        }
        // One blank ends a control word and is part of it.
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ')
            ++pos_;
        return word;
    }

    void ReadControlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            AddText(std::string(1, c));
            break;
        case '~':
            AddCodePoint(0xA0);
            break;
        case '_':
            AddCodePoint(0x2011);
            break;
        case '\'':
            ReadHexByte();
            break;
        case '*':
            // An optional destination: everything in it is skipped unless
            // this reader knows it, which it never does.
            State().destination = Destination::Skip;
            break;
        case '\r':
        case '\n':
            EndParagraph();  // "\" before a line end is a \par
            break;
        default:
            break;  // \- (optional hyphen), \| and the rest: nothing
        }
    }

    // Reads the two hex digits after \' as one cp1252 byte: \'e9 is 233 and is added as the UTF-8
    // for é. Input that is too short or not hex leaves pos_ where it is, so "\'zz" goes on as the
    // plain text "zz".
    void ReadHexByte()
    {
        if (pos_ + 2 > rtf_.size())
            return;
        int value = 0;
        const auto [end, error] = std::from_chars(rtf_.data() + pos_, rtf_.data() + pos_ + 2, value, 16);
        if (error != std::errc() || end != rtf_.data() + pos_ + 2)
            return;
        pos_ += 2;
        if (skipPending_ > 0) {
            --skipPending_;
            return;
        }
        const char byte = static_cast<char>(value);
        AddText(cp1252::ToUtf8(std::string_view(&byte, 1)));
    }

    // The order of the tests matters: words that switch the destination come first, and the rest
    // are read by the destination in force. That is why \f numbers an entry in a font table but
    // selects a font in the body.
    void ApplyControlWord(const ControlWord& word, bool firstInGroup)
    {
        const std::string_view name = word.name;
        const int value = word.parameter.value_or(1);
        GroupState& state = State();
        if (name == "fonttbl") {
            state.destination = Destination::FontTable;
            fontName_.clear();
        } else if (name == "colortbl") {
            state.destination = Destination::ColourTable;
            colour_ = RtfColour {};
        } else if (firstInGroup && IsIgnoredDestination(name)) {
            state.destination = Destination::Skip;
        } else if (state.destination == Destination::FontTable) {
            if (name == "f")
                fontIndex_ = value;
        } else if (state.destination == Destination::ColourTable) {
            ApplyColourWord(name, value);
        } else if (state.destination == Destination::Body) {
            ApplyBodyWord(name, word.parameter, value);
        } else if (name == "deff") {
            document_.defaultFont = value;
        }
    }

    // Fills the entry in progress, which the next ";" stores through AddText. Naming a component,
    // even as 0, makes the entry a real colour instead of the automatic one.
    void ApplyColourWord(std::string_view name, int value)
    {
        const int component = std::clamp(value, 0, 255);
        if (name == "red")
            colour_.red = component;
        else if (name == "green")
            colour_.green = component;
        else if (name == "blue")
            colour_.blue = component;
        else
            return;
        colour_.automatic = false;
    }

    void ApplyBodyWord(std::string_view name, std::optional<int> parameter, int value)
    {
        // Both references point into the stack, so nothing called from here may open or close a
        // group.
        GroupState& state = State();
        RtfCharFormat& format = state.format;
        if (name == "deff") {
            document_.defaultFont = value;
        } else if (name == "f") {
            format.font = value;
        } else if (name == "fs") {
            // \fs0 is raised to 1, which keeps the size above zero; a bare \fs goes back to 24
            // half-points, or 12 points.
            format.halfPoints = parameter ? std::max(1, value) : 24;
        } else if (name == "b") {
            format.bold = value != 0;
        } else if (name == "i") {
            format.italic = value != 0;
        } else if (name == "cf") {
            format.colour = std::max(0, value);
        } else if (name == "cb" || name == "highlight" || name == "chcbpat") {
            format.background = std::max(0, value);
        } else if (name == "plain") {
            format = RtfCharFormat {};
        } else if (name == "pard") {
            state.spaceBefore = 0;
            state.spaceAfter = 0;
        } else if (name == "sa") {
            state.spaceAfter = std::max(0, value);
        } else if (name == "sb") {
            state.spaceBefore = std::max(0, value);
        } else if (name == "par") {
            EndParagraph();
        } else if (name == "line") {
            AddText("\n");
        } else if (name == "tab") {
            AddText("\t");
        } else if (name == "emdash") {
            AddCodePoint(0x2014);
        } else if (name == "endash") {
            AddCodePoint(0x2013);
        } else if (name == "bullet") {
            AddCodePoint(0x2022);
        } else if (name == "lquote") {
            AddCodePoint(0x2018);
        } else if (name == "rquote") {
            AddCodePoint(0x2019);
        } else if (name == "ldblquote") {
            AddCodePoint(0x201C);
        } else if (name == "rdblquote") {
            AddCodePoint(0x201D);
        } else if (name == "uc") {
            state.unicodeSkip = std::max(0, value);
        } else if (name == "u" && parameter) {
            AddUnicodeUnit(*parameter);
        }
    }

    // A UTF-16 unit of \uN (N signed); surrogate pairs are joined.
    void AddUnicodeUnit(int value)
    {
        // -10179 + 65536 is 55357, which is the unit 0xD83D.
        const unsigned unit = static_cast<unsigned>(value < 0 ? value + 0x10000 : value) & 0xFFFF;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A second high surrogate means that the first never got its partner, so the first
            // becomes U+FFFD before this one is kept.
            FlushPendingSurrogate();
            pendingHigh_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (pendingHigh_ != 0) {
                const char32_t joined = 0x10000 + ((pendingHigh_ - 0xD800) << 10) + (unit - 0xDC00);
                pendingHigh_ = 0;
                AddCodePointNow(joined);
            } else {
                AddCodePointNow(0xFFFD);
            }
        } else {
            AddCodePoint(unit);
        }
        skipPending_ = State().unicodeSkip;
    }

    void FlushPendingSurrogate()
    {
        if (pendingHigh_ != 0) {
            pendingHigh_ = 0;
            AddCodePointNow(0xFFFD);
        }
    }

    void ReadPlainText()
    {
        const std::size_t start = pos_;
        while (pos_ < rtf_.size()) {
            const char c = rtf_[pos_];
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n')
                break;
            ++pos_;
        }
        std::string_view text = rtf_.substr(start, pos_ - start);
        // The stand-in characters of a \uN are dropped.
        while (skipPending_ > 0 && !text.empty()) {
            std::size_t next = 0;
            char32_t ignored = 0;
            if (!utf8::DecodeNext(text, next, ignored))
                next = 1;
            text.remove_prefix(next);
            --skipPending_;
        }
        startOfGroup_ = false;
        if (!text.empty())
            AddText(cp1252::DecodeText(text));
    }

    void AddCodePoint(char32_t codePoint)
    {
        FlushPendingSurrogate();
        AddCodePointNow(codePoint);
    }

    void AddCodePointNow(char32_t codePoint)
    {
        std::string text;
        utf8::Append(text, codePoint);
        AddText(text);
    }

    void AddText(const std::string& text)
    {
        GroupState& state = State();
        switch (state.destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            // Each ";" ends one entry, inside its own group or not.
            for (const char c : text) {
                if (c == ';')
                    FinishFontEntry();
                else
                    fontName_ += c;
            }
            return;
        case Destination::ColourTable:
            // Each ";" ends one entry; other text in the table means nothing.
            for (const char c : text) {
                if (c == ';') {
                    // In "\colortbl;\red0\green0\blue255;" the first ";" stores an automatic entry
                    // at index 0 and the second stores blue at index 1.
                    document_.colours.push_back(colour_);
                    colour_ = RtfColour {};
                }
            }
            return;
        case Destination::Body:
            break;
        }
        // Text in an unchanged format joins the last run, so neighbouring groups with equal
        // formatting give one run.
        if (!paragraph_.runs.empty() && paragraph_.runs.back().format == state.format)
            paragraph_.runs.back().text += text;
        else
            paragraph_.runs.push_back(RtfRun {text, state.format});
    }

    // Spacing is taken from the group in force at the \par: "{\sb120 Text\par}" gets 120 twips
    // before it, while in "{\sb120 Text}\par" they are gone with the group. A paragraph without
    // runs is stored too and gives a blank line.
    void EndParagraph()
    {
        FlushPendingSurrogate();
        const GroupState& state = State();
        if (state.destination != Destination::Body)
            return;
        paragraph_.spaceBefore = state.spaceBefore;
        paragraph_.spaceAfter = state.spaceAfter;
        document_.paragraphs.push_back(std::move(paragraph_));
        paragraph_ = RtfParagraphData {};
    }

    // Stores the collected name under the last \f index. It is called at each ";" and again at
    // closing braces, so it must accept a call with nothing collected.
    void FinishFontEntry()
    {
        std::string name = fontName_;
        fontName_.clear();
        while (!name.empty() && name.front() == ' ')
            name.erase(name.begin());
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (fontIndex_ < 0 || name.empty())
            return;
        // Indices beyond a sensible table are not worth a huge vector.
        if (fontIndex_ > 4096)
            return;
        const auto index = static_cast<std::size_t>(fontIndex_);
        // Entries may come in any order or with gaps: index 5 in an empty table makes six entries,
        // the first five with empty names.
        if (document_.fonts.size() <= index)
            document_.fonts.resize(index + 1);
        document_.fonts[index] = name;
        // Without this reset, a following name that has no \f of its own would overwrite the entry
        // just stored.
        fontIndex_ = -1;
    }

    std::string_view rtf_;
    std::size_t pos_ = 0;
    std::vector<GroupState> stack_ {GroupState {}};
    bool startOfGroup_ = false;
    RtfDocumentData document_;
    RtfParagraphData paragraph_;
    std::string fontName_;
    int fontIndex_ = -1;
    RtfColour colour_;
    int skipPending_ = 0;
    // The high surrogate waiting for its low half; 0 means none, as no surrogate has that value.
    unsigned pendingHigh_ = 0;
};

}  // namespace

std::string RtfParagraphData::Text() const
{
    std::string text;
    for (const RtfRun& run : runs)
        text += run.text;
    return text;
}

// With \deff2 and Courier New as entry 2, an index of -1 gives "Courier New".
std::string RtfDocumentData::FontName(int index) const
{
    const int resolved = index < 0 ? defaultFont : index;
    if (resolved < 0 || static_cast<std::size_t>(resolved) >= fonts.size())
        return {};
    return fonts[static_cast<std::size_t>(resolved)];
}

std::string RtfDocumentData::PlainText() const
{
    std::string text;
    for (const RtfParagraphData& paragraph : paragraphs) {
        text += paragraph.Text();
        text += "\r\n";
    }
    return text;
}

// The result owns its strings, so the source text is needed only during the call.
RtfDocumentData ReadRtf(std::string_view rtf)
{
    return Reader(rtf).Read();
}

}  // namespace korvex
