#pragma once

#include <string>
#include <vector>

namespace korvex {

// The model behind a pair of "displayed / available" lists: a fixed list of
// all names split into chosen and available ones. Names compare exactly.
class CListPicker {
public:
    using Names = std::vector<std::string>;

    CListPicker() = default;

    // All names become available in their order; then the chosen ones that
    // are among them are chosen.
    void Init(const Names& all, const Names& chosen);
    // Each name that is available moves (its first occurrence) to the end of
    // the chosen names; any other name is passed over.
    void Select(const Names& names);
    // Each name that is chosen moves (its first occurrence) to the end of the
    // available names.
    void Deselect(const Names& names);
    // Every name chosen, or every name available, in the order of all names.
    void SelectAll();
    void DeselectAll();

    const Names& GetChosen() const { return chosen_; }
    const Names& GetAvailable() const { return available_; }

private:
    // `names` is a copy: it may be one of the lists it moves between.
    static void Move(Names names, Names& from, Names& to);

    Names all_;
    Names chosen_;
    Names available_;
};

}  // namespace korvex
