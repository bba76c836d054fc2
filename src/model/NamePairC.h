#pragma once

#include <string>
#include <utility>

namespace korvex {

// A pair of texts: a skill's name and description, or a relief-map entry's
// activity name and relief code.
class NamePairC {
public:
    NamePairC() = default;
    NamePairC(std::string first, std::string second)
        : first_(std::move(first)), second_(std::move(second))
    {
    }

    const std::string& GetFirst() const { return first_; }
    void SetFirst(std::string text) { first_ = std::move(text); }
    const std::string& GetSecond() const { return second_; }
    void SetSecond(std::string text) { second_ = std::move(text); }

    // The first text, which names the pair in a list.
    const std::string& GetName() const { return first_; }

    friend bool operator==(const NamePairC&, const NamePairC&) = default;

private:
    std::string first_;
    std::string second_;
};

}  // namespace korvex
