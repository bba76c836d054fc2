#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <string>

namespace korvex::test {

// The private ODBC set-up of the test process: a temporary folder with an
// odbcinst.ini naming the SQLite3 driver, an odbc.ini with the data source
// "EmpDB" on a database file of the folder, and a folder of file data
// sources. ODBCSYSINI, ODBCINSTINI and ODBCINI point into it, so nothing
// under /etc is read (unixODBC still looks for a ~/.odbcinst.ini).
//
// unixODBC reads ODBCSYSINI once per process, so the set-up is made once, at
// the first call of Get, which must come before the process's first ODBC
// call; every ODBC test of the process shares it.
class OdbcTestConfig {
public:
    static const OdbcTestConfig& Get();

    OdbcTestConfig(const OdbcTestConfig&) = delete;
    OdbcTestConfig& operator=(const OdbcTestConfig&) = delete;

    // False when the SQLite ODBC driver is not installed.
    bool HasDriver() const { return !driver_.empty(); }
    // The database file behind the data source "EmpDB".
    std::filesystem::path DataSourceDatabase() const { return folder_.File("employees.db"); }
    // A further database file of the folder.
    std::filesystem::path Database(const std::string& name) const { return folder_.File(name); }
    // Removes the databases and every file data source, so each test starts
    // without them.
    void Clear() const;
    // Writes the file data source "<name>.dsn" on a database for the SQLite3
    // driver.
    void WriteFileDataSource(const std::string& name, const std::filesystem::path& database) const;

private:
    OdbcTestConfig();
    std::filesystem::path FileDataSources() const { return folder_.File("filedsn"); }

    TempFolder folder_;
    std::filesystem::path driver_;
};

}  // namespace korvex::test
