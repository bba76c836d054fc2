#pragma once

#include "shell/OdbcHandle.h"

#include <filesystem>
#include <string>
#include <vector>

namespace korvex::test {

// A connection through the SQLite3 driver of the private ODBC set-up
// (support/OdbcTestConfig.h) to a database file, which the driver creates
// when it is missing, with one statement handle. A failure to connect adds a
// test failure and leaves the statement handle null.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::filesystem::path& database);

    bool IsOpen() const { return statement_.Get() != SQL_NULL_HANDLE; }
    SQLHSTMT Statement() const { return statement_.Get(); }

    // Runs one SQL statement; a failure adds a test failure with the
    // driver's message and gives false.
    bool Run(std::string sql);

private:
    OdbcHandle environment_;
    OdbcHandle connection_;
    OdbcHandle statement_;
};

// Creates the SQLite database file (replacing one there) and runs the
// statements on it; a failure adds a test failure and gives false.
bool CreateSqliteDatabase(const std::filesystem::path& database, const std::vector<std::string>& statements);

}  // namespace korvex::test
