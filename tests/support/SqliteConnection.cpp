/*
 * Lets tests run SQL on SQLite files through ODBC. The constructor climbs from environment to
 * connection to statement, and a step that fails adds a test failure and ends the climb, so a
 * statement handle that is not null means the whole chain is up. CreateSqliteDatabase builds on
 * this: it removes the old file, connects and runs its statements in order.
 */
#include "support/SqliteConnection.h"

#include <gtest/gtest.h>
#include <sqlext.h>

#include <cstdint>

namespace korvex::test {

namespace {

std::string DiagnosticText(SQLSMALLINT kind, SQLHANDLE handle)
{
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER nativeError = 0;
    SQLCHAR text[1024] = {};
    SQLSMALLINT length = 0;
    // Reads the first diagnostic record. A message longer than the buffer comes back cut, with a
    // result that SQL_SUCCEEDED still accepts.
    if (!SQL_SUCCEEDED(SQLGetDiagRec(kind, handle, 1, state, &nativeError, text, sizeof text, &length)))
        return "(no diagnostic)";
    return TextOfOdbcBuffer(text, sizeof text, false);
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& database)
{
    // ODBC wants the version set on the environment before a connection is allocated from it; the
    // chain keeps that order and stops at the first failure.
    if (!SQL_SUCCEEDED(environment_.Allocate(SQL_HANDLE_ENV, SQL_NULL_HANDLE)) ||
        !SQL_SUCCEEDED(SQLSetEnvAttr(environment_.Get(), SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(SQL_OV_ODBC3)),
                                     0)) ||
        !SQL_SUCCEEDED(connection_.Allocate(SQL_HANDLE_DBC, environment_.Get()))) {
        ADD_FAILURE() << "cannot set up ODBC: " << DiagnosticText(SQL_HANDLE_ENV, environment_.Get());
        return;
    }
    std::string text = "DRIVER=SQLite3;Database=" + database.string() + ";";
    if (!SQL_SUCCEEDED(SQLDriverConnect(connection_.Get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                        SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
        ADD_FAILURE() << "cannot open " << database << ": " << DiagnosticText(SQL_HANDLE_DBC, connection_.Get());
        return;
    }
    connection_.SetConnected();
    if (!SQL_SUCCEEDED(statement_.Allocate(SQL_HANDLE_STMT, connection_.Get())))
        ADD_FAILURE() << "cannot make a statement: " << DiagnosticText(SQL_HANDLE_DBC, connection_.Get());
}

bool SqliteConnection::Run(std::string sql)
{
    if (!IsOpen())
        return false;
    if (!SQL_SUCCEEDED(SQLExecDirect(statement_.Get(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS))) {
        ADD_FAILURE() << sql << ": " << DiagnosticText(SQL_HANDLE_STMT, statement_.Get());
        return false;
    }
    // Closes the cursor that a query leaves open; otherwise the next statement on this one handle
    // would be refused.
    SQLFreeStmt(statement_.Get(), SQL_CLOSE);
    return true;
}

bool CreateSqliteDatabase(const std::filesystem::path& database, const std::vector<std::string>& statements)
{
    std::filesystem::remove(database);
    SqliteConnection connection(database);
    if (!connection.IsOpen())
        return false;
    for (const std::string& sql : statements) {
        // The first failing statement ends the run; what the earlier ones did stays in the file.
        if (!connection.Run(sql))
            return false;
    }
    return true;
}

}  // namespace korvex::test
