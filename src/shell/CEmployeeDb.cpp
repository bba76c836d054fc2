#include "shell/CEmployeeDb.h"

#include "shell/OdbcHandle.h"
#include "shell/ShowOdbcError.h"

#include <fmt/printf.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace korvex {

namespace {

// Seconds a connection attempt may take, so that an unreachable database
// server cannot hang the log-in.
constexpr std::uintptr_t kLoginTimeoutSeconds = 5;

// Longest output connection string of the file data source connection.
constexpr SQLSMALLINT kConnectionStringLimit = 1024;

SQLCHAR* OdbcText(std::string& text)
{
    return reinterpret_cast<SQLCHAR*>(text.data());
}

// True when the call failed; the error is then shown for the handle.
bool CallFailed(SQLRETURN rc, SQLSMALLINT kind, SQLHANDLE handle)
{
    if (SQL_SUCCEEDED(rc))
        return false;
    ShowOdbcError(kind, handle, rc);
    return true;
}

// Runs the query with the employee number as its bound parameter and
// fetches the first row's position number into the (empty) out text. Errors
// are shown for the statement.
bool FetchPositionNumber(const OdbcHandle& statement, std::string employeeNo, std::string& positionNumber)
{
    SQLHSTMT handle = statement.Get();
    SQLLEN employeeNoLength = static_cast<SQLLEN>(employeeNo.size());
    const SQLULEN columnSize = std::max<SQLULEN>(employeeNo.size(), 1);
    SQLRETURN rc = SQLBindParameter(handle, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, columnSize, 0,
                                    OdbcText(employeeNo), employeeNoLength, &employeeNoLength);
    if (CallFailed(rc, SQL_HANDLE_STMT, handle))
        return false;
    SQLCHAR query[] = "SELECT PositionNumber FROM tblEmployee WHERE EmployeeNo = ?";
    rc = SQLExecDirect(handle, query, SQL_NTS);
    if (CallFailed(rc, SQL_HANDLE_STMT, handle))
        return false;

    SQLCHAR buffer[CEmployeeDb::kPositionNumberLimit + 1] = {};
    SQLLEN indicator = 0;
    rc = SQLBindCol(handle, 1, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
    if (CallFailed(rc, SQL_HANDLE_STMT, handle))
        return false;
    rc = SQLFetch(handle);
    if (rc == SQL_NO_DATA)
        return false;
    if (CallFailed(rc, SQL_HANDLE_STMT, handle))
        return false;
    // A row without a position number leaves it empty.
    if (indicator != SQL_NULL_DATA) {
        const bool cut = indicator == SQL_NO_TOTAL || indicator > CEmployeeDb::kPositionNumberLimit;
        positionNumber = TextOfOdbcBuffer(buffer, sizeof buffer, cut);
    }
    return true;
}

}  // namespace

CEmployeeDb::CEmployeeDb(std::string dataSourceName)
    : dataSourceName_(std::move(dataSourceName))
{
}

bool CEmployeeDb::LookupPositionNumber(const std::string& employeeNo, std::string& positionNumber) const
{
    positionNumber.clear();

    OdbcHandle environment;
    SQLRETURN rc = environment.Allocate(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    if (CallFailed(rc, SQL_HANDLE_ENV, environment.Get()))
        return false;
    rc = SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION,
                       reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(SQL_OV_ODBC3)), 0);
    if (CallFailed(rc, SQL_HANDLE_ENV, environment.Get()))
        return false;

    OdbcHandle connection;
    rc = connection.Allocate(SQL_HANDLE_DBC, environment.Get());
    if (CallFailed(rc, SQL_HANDLE_ENV, environment.Get()))
        return false;
    if (!Connect(connection))
        return false;

    OdbcHandle statement;
    rc = statement.Allocate(SQL_HANDLE_STMT, connection.Get());
    if (CallFailed(rc, SQL_HANDLE_DBC, connection.Get()))
        return false;
    return FetchPositionNumber(statement, employeeNo, positionNumber);
}

bool CEmployeeDb::Connect(OdbcHandle& connection) const
{
    // A driver that has no time-out of its own connects without one.
    SQLSetConnectAttr(connection.Get(), SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(kLoginTimeoutSeconds), 0);

    std::string name = dataSourceName_;
    std::string empty;
    SQLRETURN rc = SQLConnect(connection.Get(), OdbcText(name), SQL_NTS, OdbcText(empty), SQL_NTS,
                              OdbcText(empty), SQL_NTS);
    if (!SQL_SUCCEEDED(rc)) {
        std::string fileDataSource = fmt::sprintf("FILEDSN=%s.dsn;", dataSourceName_);
        SQLCHAR completed[kConnectionStringLimit + 1] = {};
        SQLSMALLINT completedLength = 0;
        rc = SQLDriverConnect(connection.Get(), nullptr, OdbcText(fileDataSource), SQL_NTS, completed,
                              sizeof completed, &completedLength, SQL_DRIVER_NOPROMPT);
    }
    if (!SQL_SUCCEEDED(rc))
        return false;
    connection.SetConnected();
    return true;
}

}  // namespace korvex
