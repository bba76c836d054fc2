// Matrix customisation: each line of a group gets a row of a grid of days
// off, whose columns shift by one every row-width days so that the days off
// rotate through the weeks.

#include "engines/PositiveModulo.h"
#include "base/ErrorLog.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPatternRec.h"
#include "model/RstrPersonC.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace korvex {

namespace {

// One matrix row: per character, whether it marks a day off ("O").
using MatrixRow = std::vector<bool>;

// The row's characters (UTF-8: a multi-byte character is one column).
MatrixRow ReadRow(std::string_view text)
{
    MatrixRow row;
    for (const char c : text) {
        // A stray continuation byte at the start still counts as a column.
        if (row.empty() || (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            row.push_back(c == 'O');
        }
    }
    return row;
}

// The rows of a matrix text, split at ";" with empty pieces left out. False
// when there is no row, or (with the message shown) when the rows are not
// all of one length.
bool ReadMatrix(std::string_view text, std::vector<MatrixRow>& rows)
{
    rows.clear();
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find(';', begin), text.size());
        if (end > begin) {
            rows.push_back(ReadRow(text.substr(begin, end - begin)));
        }
        begin = end + 1;
    }
    if (rows.empty()) {
        return false;
    }
    for (const MatrixRow& row : rows) {
        if (row.size() != rows.front().size()) {
            ShowMessageF("Error in matrix pattern, not all lines are the same length, cannot continue customisation.");
            return false;
        }
    }
    return true;
}

// Days [from, end) of the person that the row marks off become Off. Day k
// of the range reads column (k mod w - k div w) mod w, so the range starts
// at column 0 and the columns shift by one every w days.
void ApplyRow(RstrPersonC& person, const MatrixRow& row, std::int32_t from, std::int32_t end, DayCodeC off,
              DayWriteKey key)
{
    const std::int32_t width = static_cast<std::int32_t>(row.size());
    for (std::int32_t day = from; day < end; ++day) {
        const std::int32_t k = day - from;
        const std::int32_t column = PositiveModulo(k % width - k / width, width);
        if (row[static_cast<std::size_t>(column)]) {
            person.SetDayCode(off, day, key);
        }
    }
}

}  // namespace

bool CKXDoc::ApplyMatrixPatternAll(std::int32_t from, std::int32_t end)
{
    const DayCodeC off = GetOffCode();
    std::vector<MatrixRow> rows;
    for (std::int32_t group = 0; group < groups_.GetCount(); ++group) {
        const RstrPatternRec* record = GetPatternRecordForGroup(group);
        if (record == nullptr || record->matrix.empty()) {
            continue;
        }
        if (!ReadMatrix(record->matrix, rows)) {
            return false;
        }
        const PtrArrayC<RstrPersonC>& people = groups_.GetAt(group)->GetPeople();
        for (std::int32_t position = 0; position < people.GetCount(); ++position) {
            const MatrixRow& row = rows[static_cast<std::size_t>(position) % rows.size()];
            ApplyRow(*people.GetAt(position), row, from, end, off, DayWriteKey {});
        }
    }
    return true;
}

bool CKXDoc::ApplyMatrixPattern(RstrPersonC* person, std::int32_t from, std::int32_t end)
{
    if (person == nullptr) {
        return true;
    }
    const std::int32_t group = groups_.IndexOf(person->GetGroup());
    const RstrPatternRec* record = GetPatternRecordForGroup(group);
    if (group < 0 || record == nullptr || record->matrix.empty()) {
        return true;
    }
    std::vector<MatrixRow> rows;
    if (!ReadMatrix(record->matrix, rows)) {
        return false;
    }
    const std::int32_t position = std::max(0, groups_.GetAt(group)->GetPeople().IndexOf(person));
    ApplyRow(*person, rows[static_cast<std::size_t>(position) % rows.size()], from, end, GetOffCode(), DayWriteKey {});
    return true;
}

}  // namespace korvex
