#pragma once

#include "model/CNote.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace korvex {

// A person's custom details: values by label. The two custom person fields
// are kept under the keys "custom1" and "custom2". Covers no date.
class CCustomDetailsNote : public CNote {
public:
    CCustomDetailsNote() : CNote(NoteKind::CustomDetails) {}

    void SetValue(std::string_view key, std::string value);
    // The key's value; an absent key reads as empty text and is from then on
    // present with that value (and so filed).
    const std::string& GetValue(std::string_view key);
    // Every entry, in key order.
    const std::map<std::string, std::string, std::less<>>& GetValues() const { return values_; }

    // A WORD count, then each entry's label and value in the order of the
    // keys' Windows-1252 bytes (cp1252::PrecedesInFileOrder). Throws
    // ArchiveError when there are more entries than a WORD can count.
    void Serialize(Archive& archive, std::uint16_t version) override;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace korvex
