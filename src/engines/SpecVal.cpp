/*
 * Turns a symbol's name into a kind and, for a given context, the kind into a number or a text.
 * The kind fixes the value type at construction. Evaluate answers number and date kinds directly
 * and sends the rest through GetText and ReadDecimal, so a text kind needs its case in GetText
 * only.
 */
#include "engines/SpecVal.h"

#include "engines/ActFilter.h"
#include "model/CKXDoc.h"

#include <array>
#include <utility>

namespace korvex {

namespace {

struct SymbolName {
    std::string_view name;
    SpecVal::Kind kind;
};

// Holds each kind except Unknown. A kind without a row here cannot be found by name.
constexpr std::array<SymbolName, 12> kSymbols {{
    {"sym", SpecVal::Kind::Sym},
    {"yr", SpecVal::Kind::Yr},
    {"mon", SpecVal::Kind::Mon},
    {"day", SpecVal::Kind::Day},
    {"dow", SpecVal::Kind::Dow},
    {"group", SpecVal::Kind::Group},
    {"line", SpecVal::Kind::Line},
    {"date", SpecVal::Kind::Date},
    {"grade", SpecVal::Kind::Grade},
    {"gsize", SpecVal::Kind::Gsize},
    {"work", SpecVal::Kind::Work},
    {"cycle", SpecVal::Kind::Cycle},
}};

// The position is the weekday number, 0 for Sunday, in both directions: GetText indexes with it
// and WeekdayOf returns it.
constexpr std::array<std::string_view, 7> kWeekdayNames {"Sun", "Mon", "Tue", "Wed",
                                                         "Thu", "Fri", "Sat"};

ValueType ValueTypeOf(SpecVal::Kind kind)
{
    switch (kind) {
    case SpecVal::Kind::Sym:
    case SpecVal::Kind::Dow:
    case SpecVal::Kind::Grade:
        return ValueType::Text;
    case SpecVal::Kind::Date:
        return ValueType::Date;
    case SpecVal::Kind::Unknown:
        return ValueType::None;
    // Kinds not listed above count as numbers, so a new text or date kind needs its own case;
    // otherwise PutInto would write it as digits.
    default:
        return ValueType::Number;
    }
}

}  // namespace

SpecVal::SpecVal(Kind kind) : ValNode(ValueTypeOf(kind)), kind_(kind) {}

std::optional<SpecVal::Kind> SpecVal::FindKind(std::string_view name)
{
    for (const SymbolName& symbol : kSymbols) {
        if (symbol.name == name) {
            return symbol.kind;
        }
    }
    return std::nullopt;
}

int SpecVal::WeekdayOf(std::string_view name)
{
    for (std::size_t weekday = 0; weekday < kWeekdayNames.size(); ++weekday) {
        if (kWeekdayNames[weekday] == name) {
            return static_cast<int>(weekday);
        }
    }
    return -1;
}

std::int32_t SpecVal::Evaluate(const CustomisationContext& context) const
{
    switch (kind_) {
    case Kind::Yr:
        return context.date.GetYear();
    case Kind::Mon:
        return context.date.GetMonth();
    case Kind::Day:
        return context.date.GetDay();
    case Kind::Group:
        return context.groupNumber;
    case Kind::Line:
        return context.lineNumber;
    case Kind::Date:
        return context.date.GetDayNumber();
    case Kind::Gsize:
        // The document is asked for one less than the context's group number: group 1 asks for 0.
        return context.document == nullptr ? 0
                                           : context.document->GetGroupSize(context.groupNumber - 1);
    case Kind::Work:
        return CountWorkToDate(context);
    case Kind::Cycle:
        return context.cycle;
    case Kind::Sym:
    case Kind::Dow:
    case Kind::Grade:
    case Kind::Unknown:
        break;
    }
    // A symbol "12a" gives 12 here and a weekday name gives 0, as does Unknown, whose text is
    // empty.
    return ReadDecimal(GetText(context));
}

std::string_view SpecVal::GetText(const CustomisationContext& context) const
{
    switch (kind_) {
    case Kind::Sym:
        // This view points into the context itself; PutInto recognises it by its address and
        // length.
        return context.symbol;
    case Kind::Grade:
        return context.grade;
    case Kind::Dow: {
        const int weekday = context.date.GetDayOfWeek();
        // A weekday outside 0 to 6 gives an empty text instead of an index beyond the names.
        return weekday >= 0 && weekday < 7 ? kWeekdayNames[static_cast<std::size_t>(weekday)]
                                           : std::string_view {};
    }
    default:
        return {};
    }
}

}  // namespace korvex
