#pragma once

#include "model/CNote.h"

#include <cstdint>
#include <string>
#include <utility>

namespace korvex {

// A work preference. Preference kind 1 is a repeating unavailable day: the
// first date, an optional last date and an interval in weeks. Kind 2 makes
// the person unavailable on the public holidays of the person's holiday
// calendar and carries only its text. Covers no date (the unavailable dates
// are worked out from it elsewhere).
class CWorkPrefs : public CNote {
public:
    static constexpr std::uint16_t kRepeatingDay = 1;
    static constexpr std::uint16_t kStateHolidays = 2;

    // Today as first and last date, no last date, interval and bytes 0.
    explicit CWorkPrefs(std::uint16_t prefKind);

    std::uint16_t GetPrefKind() const { return prefKind_; }
    void SetPrefKind(std::uint16_t kind) { prefKind_ = kind; }
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    DateC GetFirstDate() const { return firstDate_; }
    void SetFirstDate(DateC date) { firstDate_ = date; }
    bool HasLastDate() const { return hasLastDate_; }
    void SetHasLastDate(bool has) { hasLastDate_ = has; }
    DateC GetLastDate() const { return lastDate_; }
    void SetLastDate(DateC date) { lastDate_ = date; }
    std::int32_t GetIntervalWeeks() const { return intervalWeeks_; }
    void SetIntervalWeeks(std::int32_t weeks) { intervalWeeks_ = weeks; }
    // A one-byte value kept with the note and filed.
    std::uint8_t GetByteValue() const { return byteValue_; }
    void SetByteValue(std::uint8_t value) { byteValue_ = value; }
    // A one-byte flag kept in memory only.
    bool GetTransientFlag() const { return transientFlag_; }
    void SetTransientFlag(bool flag) { transientFlag_ = flag; }

    // Preference kind (WORD), text, first date, has-last-date (DWORD), last
    // date, interval in weeks (DWORD), the byte value.
    void Serialize(Archive& archive, std::uint16_t version) override;

private:
    std::uint16_t prefKind_;
    std::string text_;
    DateC firstDate_;
    bool hasLastDate_ = false;
    DateC lastDate_;
    std::int32_t intervalWeeks_ = 0;
    std::uint8_t byteValue_ = 0;
    bool transientFlag_ = false;
};

}  // namespace korvex
