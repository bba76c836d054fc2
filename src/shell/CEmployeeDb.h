#pragma once

#include <string>

namespace korvex {

class OdbcHandle;

// The employee database, reached through the ODBC driver manager as a data
// source of the given name or, failing that, as the file data source
// "<name>.dsn". Its table tblEmployee holds, per employee number (the
// logged-on user's name), the position number that names a login group.
class CEmployeeDb {
public:
    // Longest position number taken, in bytes; longer ones are cut.
    static constexpr int kPositionNumberLimit = 49;

    explicit CEmployeeDb(std::string dataSourceName);

    const std::string& DataSourceName() const { return dataSourceName_; }

    // The position number of the first row for the employee number: true
    // with it (empty for a row without one); false, with it empty, when the
    // table has no such row or the database cannot be used. A missing data
    // source gives false silently; errors of the driver or the database are
    // shown once.
    bool LookupPositionNumber(const std::string& employeeNo, std::string& positionNumber) const;

private:
    // Connects by data source name, else by file data source; false without
    // a message when neither works.
    bool Connect(OdbcHandle& connection) const;

    std::string dataSourceName_;
};

}  // namespace korvex
