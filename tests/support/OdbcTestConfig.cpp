#include "support/OdbcTestConfig.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include <dlfcn.h>

namespace korvex::test {

namespace {

// The driver library as the build found it; empty, or gone since, when the
// SQLite ODBC driver is not installed.
std::filesystem::path InstalledDriver()
{
    const std::filesystem::path driver = KORVEX_SQLITE_ODBC_DRIVER;
    std::error_code error;
    if (driver.empty() || !std::filesystem::is_regular_file(driver, error))
        return {};
    return driver;
}

}  // namespace

const OdbcTestConfig& OdbcTestConfig::Get()
{
    static const OdbcTestConfig config;
    return config;
}

OdbcTestConfig::OdbcTestConfig()
    : driver_(InstalledDriver())
{
    std::filesystem::create_directory(FileDataSources());
    std::string drivers = "[ODBC]\nFileDSNPath=" + FileDataSources().string() + "\n";
    if (HasDriver())
        drivers += "\n[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" + driver_.string() + "\n";
    WriteBytes(folder_.File("odbcinst.ini"), drivers);
    WriteBytes(folder_.File("odbc.ini"),
               "[EmpDB]\nDriver=SQLite3\nDatabase=" + DataSourceDatabase().string() + "\n");

    // The SQLite driver loads unixODBC's installer library for each connection
    // and unloads it on disconnect, so the library's cached settings would be
    // reported as leaks. Held loaded for the whole process, they stay
    // reachable and leak checks report only faults of the code under test.
    ::dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);

    ::setenv("ODBCSYSINI", folder_.Path().c_str(), 1);
    ::setenv("ODBCINSTINI", "odbcinst.ini", 1);
    ::setenv("ODBCINI", folder_.File("odbc.ini").c_str(), 1);
}

void OdbcTestConfig::Clear() const
{
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder_.Path())) {
        if (entry.path().extension() == ".db")
            files.push_back(entry.path());
    }
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(FileDataSources()))
        files.push_back(entry.path());
    for (const std::filesystem::path& file : files)
        std::filesystem::remove(file);
}

void OdbcTestConfig::WriteFileDataSource(const std::string& name, const std::filesystem::path& database) const
{
    WriteBytes(FileDataSources() / (name + ".dsn"),
               "[ODBC]\nDRIVER=SQLite3\nDatabase=" + database.string() + "\n");
}

}  // namespace korvex::test
