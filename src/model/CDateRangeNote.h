#pragma once

#include "model/CNote.h"

#include <string>
#include <utility>

namespace korvex {

// The data the dated kinds of note share (roster notes, leave form numbers,
// absence markers): a text over a range of dates, both ends included.
class CDateRangeNote : public CNote {
public:
    DateC GetStartDate() const { return start_; }
    void SetStartDate(DateC date) { start_ = date; }
    DateC GetEndDate() const { return end_; }
    void SetEndDate(DateC date) { end_ = date; }
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // Start date, end date, text; the same in every file version.
    void Serialize(Archive& archive, std::uint16_t version) override;
    bool GetCoveredDates(DateC& first, DateC& last) const override;

protected:
    CDateRangeNote(NoteKind kind, DateC start, DateC end, std::string text)
        : CNote(kind), start_(start), end_(end), text_(std::move(text))
    {
    }

private:
    DateC start_;
    DateC end_;
    std::string text_;
};

}  // namespace korvex
