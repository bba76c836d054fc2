#pragma once

#include "engines/ValNode.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvex {

// A symbol ("%" and a name) that reads one fact of the context. Its value
// type follows from the symbol: %sym, %dow and %grade are texts, %date a
// date, the others numbers; an unknown name has no value (an empty text).
class SpecVal final : public ValNode {
public:
    enum class Kind {
        Sym,
        Yr,
        Mon,
        Day,
        Dow,
        Group,
        Line,
        Date,
        Grade,
        Gsize,
        Work,
        Cycle,
        Unknown,
    };

    explicit SpecVal(Kind kind);

    // The symbol of a name (without the "%"), compared exactly; none for a
    // name that is no symbol.
    static std::optional<Kind> FindKind(std::string_view name);
    // The weekday (0 = Sunday) whose name %dow gives as this text; -1 for a
    // text that is no such name.
    static int WeekdayOf(std::string_view name);

    Kind GetKind() const { return kind_; }

    std::int32_t Evaluate(const CustomisationContext& context) const override;
    std::string_view GetText(const CustomisationContext& context) const override;

private:
    Kind kind_;
};

}  // namespace korvex
