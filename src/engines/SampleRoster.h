#pragma once

#include "model/DateC.h"

#include <cstdint>
#include <string>

namespace korvex {

class CKXDoc;

// The sample roster of the sample program folder, made from the bundled
// sample environment's template "Standard": three crews of four people.

// The sample's first day: the Monday of the week that holds `today`, less
// four weeks, so that today always lies inside a sample made today.
DateC SampleRosterStart(const DateC& today);

// Fills the (empty) document with the sample roster from `first` over
// `dayCount` days from the loaded environment: the template applied, the
// crews and their people added and every day generated. Its allowed
// data-entry period and its totals period are the whole roster, so that
// every user who may change activities can change any of its days. Empty on
// success, else what went wrong.
std::string BuildSampleRoster(CKXDoc& document, const DateC& first, std::uint16_t dayCount);

// The sample's length: 52 weeks.
constexpr std::uint16_t kSampleRosterDays = 364;

}  // namespace korvex
