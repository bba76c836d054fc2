#pragma once

#include <sql.h>

namespace korvex {

// Longest diagnostic text shown, in bytes.
inline constexpr int kOdbcErrorTextLimit = 256;

// When `rc` is SQL_ERROR, shows the message text of the handle's first
// diagnostic record (cut to kOdbcErrorTextLimit) in a message with OK. Any
// other return code, and a handle without a readable diagnostic record, show
// nothing.
void ShowOdbcError(SQLSMALLINT kind, SQLHANDLE handle, SQLRETURN rc);

}  // namespace korvex
