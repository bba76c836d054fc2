#pragma once

#include "reports/CKXDocFormatterBase.h"

namespace korvex {

// Personal rosters as calendar CSV (".csv") for calendar programs: a header
// line, then one line per activity of a day except days off, with local
// start and end dates and times.
class CKXDocCSVCalFormatter final : public CKXDocFormatterBase {
public:
    explicit CKXDocCSVCalFormatter(const CKXDoc& document);

protected:
    void Begin() override;
    void WriteDay(const RstrPersonC& person, std::int32_t day) override;
};

}  // namespace korvex
