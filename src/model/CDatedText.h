#pragma once

#include "model/CNote.h"

#include <string>
#include <utility>

namespace korvex {

// A roster note: a text over a range of dates, both ends included.
class CDatedText : public CNote {
public:
    CDatedText() : CNote(NoteKind::RosterNote) {}
    CDatedText(DateC start, DateC end, std::string text)
        : CDatedText(NoteKind::RosterNote, start, end, std::move(text))
    {
    }

    DateC GetStartDate() const { return start_; }
    void SetStartDate(DateC date) { start_ = date; }
    DateC GetEndDate() const { return end_; }
    void SetEndDate(DateC date) { end_ = date; }
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // Start date, end date, text.
    void Serialize(Archive& archive, std::uint16_t version) override;
    bool GetCoveredDates(DateC& first, DateC& last) const override;

protected:
    CDatedText(NoteKind kind, DateC start, DateC end, std::string text)
        : CNote(kind), start_(start), end_(end), text_(std::move(text))
    {
    }

private:
    DateC start_;
    DateC end_;
    std::string text_;
};

}  // namespace korvex
