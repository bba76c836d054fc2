/*
 * Fetches the first diagnostic record of a failed ODBC call and shows its text.
 */
#include "shell/ShowOdbcError.h"

#include "base/ErrorLog.h"
#include "shell/OdbcHandle.h"

#include <sqlext.h>

namespace korvex {

void ShowOdbcError(SQLSMALLINT kind, SQLHANDLE handle, SQLRETURN rc)
{
    if (rc != SQL_ERROR)
        return;
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER nativeError = 0;
    SQLCHAR text[kOdbcErrorTextLimit + 1] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN got = SQLGetDiagRec(kind, handle, 1, state, &nativeError, text, sizeof text, &length);
    if (!SQL_SUCCEEDED(got))
        return;
    // SQLGetDiagRec reports the full length, so 300 against the limit of 256 means the text was
    // cut.
    ShowMessageF("%s", TextOfOdbcBuffer(text, sizeof text, length > kOdbcErrorTextLimit));
}

}  // namespace korvex
