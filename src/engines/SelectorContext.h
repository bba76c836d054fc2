#pragma once

#include "engines/SelectorCycleWork.h"
#include "model/DateC.h"
#include "model/DayCodeC.h"
#include "model/PtrArrayC.h"

#include <string>
#include <utility>
#include <vector>

namespace korvex {

class CKXDoc;
class RstrGroupC;
class RstrPersonC;

// What one evaluation of a relief selector reads: the roster, the relieved
// day and activity, the absent person, the person being tested and, during
// the final selector's pass, the persons that passed the first one.
struct SelectorContext {
    const CKXDoc* document = nullptr;
    const PtrArrayC<RstrGroupC>* groups = nullptr;  // the active groups, in display order
    DateC date;                                     // the relieved day
    std::string codeText;                           // the relieved activity's code
    DayCodeC code = DayCodeC::Void();               // and its code byte
    const RstrPersonC* absent = nullptr;
    RstrPersonC* candidate = nullptr;  // the person being tested

    // The persons that passed the first pass; empty during the first pass.
    const std::vector<RstrPersonC*>& GetCandidates() const { return candidates_; }
    void SetCandidates(std::vector<RstrPersonC*> candidates)
    {
        candidates_ = std::move(candidates);
        cycleWork.ForgetExtremes();
    }
    void ClearCandidates() { SetCandidates({}); }

    // The cycle work counted for this context; an application of a selector
    // forgets it first, so the roster may change between applications.
    mutable SelectorCycleWork cycleWork;

private:
    std::vector<RstrPersonC*> candidates_;
};

}  // namespace korvex
