/*
 * Splits a list of names into chosen and available ones by moving names between two vectors, while
 * all_ keeps the original order for the bulk operations.
 */
#include "reports/CListPicker.h"

#include <algorithm>

namespace korvex {

void CListPicker::Init(const Names& all, const Names& chosen)
{
    all_ = all;
    chosen_.clear();
    available_ = all;
    // With all A, B, C and chosen C, A, this leaves chosen C, A and available B.
    Select(chosen);
}

void CListPicker::Move(Names names, Names& from, Names& to)
{
    for (const std::string& name : names) {
        const auto found = std::find(from.begin(), from.end(), name);
        if (found == from.end())
            continue;
        // The erase invalidates found, so the push takes the name from the copied list.
        from.erase(found);
        to.push_back(name);
    }
}

void CListPicker::Select(const Names& names)
{
    Move(names, available_, chosen_);
}

void CListPicker::Deselect(const Names& names)
{
    Move(names, chosen_, available_);
}

void CListPicker::SelectAll()
{
    available_.clear();
    chosen_ = all_;
}

void CListPicker::DeselectAll()
{
    chosen_.clear();
    available_ = all_;
}

}  // namespace korvex
