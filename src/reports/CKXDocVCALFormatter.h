#pragma once

#include "reports/CKXDocFormatterBase.h"

namespace korvex {

// Personal rosters as vCalendar 1.0 (".vcs"): one event per activity of a
// day except days off, with UTC start and end stamps, the activity's
// description as summary and the day's roster note as description.
class CKXDocVCALFormatter final : public CKXDocFormatterBase {
public:
    explicit CKXDocVCALFormatter(const CKXDoc& document);

protected:
    void Begin() override;
    void WriteDay(const RstrPersonC& person, std::int32_t day) override;
    void End() override;
};

}  // namespace korvex
