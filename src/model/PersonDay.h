#pragma once

#include "model/DateC.h"

namespace korvex {

class RstrPersonC;

// A person on a date: one entry of the relief run's lists of people offered
// as reliefs and of reliefs applied. The person belongs to the document.
struct PersonDay {
    RstrPersonC* person = nullptr;
    DateC date;

    friend bool operator==(const PersonDay&, const PersonDay&) = default;
};

}  // namespace korvex
