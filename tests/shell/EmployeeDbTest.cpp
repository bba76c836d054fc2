/*
 * Looks up position numbers by employee number through ODBC, against SQLite databases made for
 * each test, and checks how driver errors are shown. A lookup gives its result as a bool and fills
 * a string; the tests start that string with old text to see it cleared, and look at the process's
 * open files to see the connection closed. The error display is also tested alone, on handles that
 * hold or lack a diagnostic.
 */
#include "shell/CEmployeeDb.h"
#include "shell/OdbcHandle.h"
#include "shell/ShowOdbcError.h"

#include "support/OdbcTestConfig.h"
#include "support/ScriptedUi.h"
#include "support/SqliteConnection.h"

#include <gtest/gtest.h>
#include <sqlext.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace korvex {
namespace {

// Longer than the 49 bytes a lookup returns, so the cut is visible.
const std::string kSixtyCharacters = "012345678901234567890123456789012345678901234567890123456789";

std::vector<std::string> EmployeeTable(const std::vector<std::string>& rows)
{
    // Each row is pasted into the statement as SQL values, so callers write their own quotes and
    // double a quote inside a text.
    std::vector<std::string> statements = {"CREATE TABLE tblEmployee (EmployeeNo TEXT, PositionNumber TEXT)"};
    for (const std::string& row : rows)
        statements.push_back("INSERT INTO tblEmployee VALUES (" + row + ")");
    return statements;
}

// True while a file descriptor of this process refers to the file: a
// connection that was not closed keeps its database open.
bool IsOpenInProcess(const std::filesystem::path& file)
{
    // The links under /proc show resolved paths, so the file's path is resolved as well. The file
    // must exist, or this throws.
    const std::filesystem::path target = std::filesystem::canonical(file);
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // A descriptor may be gone by the time its link is read; with the error code that gives an
        // empty path, which does not match, instead of an exception.
        if (std::filesystem::read_symlink(entry.path(), error) == target)
            return true;
    }
    return false;
}

// Every test starts from the private ODBC set-up with no database and no
// file data source; the tests that reach a database skip without the driver.
class EmployeeDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The configuration object is shared by all tests, so what an earlier one set up is
        // removed first.
        config.Clear();
        // A skip during set-up keeps the test body from running.
        if (!config.HasDriver())
            GTEST_SKIP() << "the SQLite ODBC driver (Debian libsqliteodbc) is not installed";
    }

    const test::OdbcTestConfig& config = test::OdbcTestConfig::Get();
    test::ScriptedUi ui;
};

struct LookupCase {
    const char* what;
    std::string employeeNo;
    bool found;
    std::string positionNumber;
};

TEST_F(EmployeeDbTest, LookupFindsTheFirstRowOfTheEmployeeNumberOnly)
{
    // The accented value has 48 letters and then a two-byte letter at bytes 49 and 50, so a cut
    // after 49 bytes splits it. The row with NULL exists but holds no position number.
    ASSERT_TRUE(test::CreateSqliteDatabase(config.DataSourceDatabase(),
                                           EmployeeTable({
                                               "'alice', 'Supervisors'",
                                               "'o''brien', 'Rostering'",
                                               "'twice', 'First'",
                                               "'twice', 'Second'",
                                               "'long', '" + kSixtyCharacters + "'",
                                               "'accent', '" + std::string(48, 'a') + "\xC3\xA9tail'",
                                               "'blank', NULL",
                                           })));
    // Found tells whether a row exists, not whether it has a value: the NULL row gives true with
    // an empty text. The split letter is dropped whole, which leaves 48 bytes instead of 49.
    const std::vector<LookupCase> cases = {
        {"a row", "alice", true, "Supervisors"},
        {"no row", "nobody", false, ""},
        {"empty employee number", "", false, ""},
        {"a single quote is looked up unchanged", "o'brien", true, "Rostering"},
        // Pasted into the query text, these would match every row or alice's.
        {"quoted condition", "x' OR '1'='1", false, ""},
        {"quoted comment", "alice' --", false, ""},
        {"two rows give the first", "twice", true, "First"},
        {"a long position number is cut", "long", true, kSixtyCharacters.substr(0, 49)},
        {"a character cut in two is dropped", "accent", true, std::string(48, 'a')},
        {"a row without a position number", "blank", true, ""},
    };
    const CEmployeeDb db("EmpDB");
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Old text in the result shows that the lookup also empties it when nothing is found.
        std::string positionNumber = "left from before";
        EXPECT_EQ(db.LookupPositionNumber(c.employeeNo, positionNumber), c.found);
        EXPECT_EQ(positionNumber, c.positionNumber);
    }
    EXPECT_TRUE(ui.Log().empty());
    // The lookup object is still alive here, so the connection must be closed by each lookup and
    // not by the destructor.
    EXPECT_FALSE(IsOpenInProcess(config.DataSourceDatabase()));
}

TEST_F(EmployeeDbTest, MissingDataSourceGivesFalseWithoutAMessage)
{
    // The default database exists and contains alice, so the lookup fails because of the name
    // alone.
    ASSERT_TRUE(test::CreateSqliteDatabase(config.DataSourceDatabase(), EmployeeTable({"'alice', 'Supervisors'"})));
    std::string positionNumber = "left from before";
    EXPECT_FALSE(CEmployeeDb("NoSuchDB").LookupPositionNumber("alice", positionNumber));
    EXPECT_EQ(positionNumber, "");
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(EmployeeDbTest, FileDataSourceServesANameWithoutDataSource)
{
    const auto fileDatabase = config.Database("file.db");
    ASSERT_TRUE(test::CreateSqliteDatabase(fileDatabase, EmployeeTable({"'alice', 'FromFile'"})));
    ASSERT_TRUE(test::CreateSqliteDatabase(config.DataSourceDatabase(), EmployeeTable({"'alice', 'FromDsn'"})));
    // "EmpFile" has only a file data source, while "EmpDB" now has both kinds. Different values
    // for alice show which one answered.
    config.WriteFileDataSource("EmpFile", fileDatabase);
    config.WriteFileDataSource("EmpDB", fileDatabase);

    std::string positionNumber;
    EXPECT_TRUE(CEmployeeDb("EmpFile").LookupPositionNumber("alice", positionNumber));
    EXPECT_EQ(positionNumber, "FromFile");
    // The data source of the name comes before the file data source.
    EXPECT_TRUE(CEmployeeDb("EmpDB").LookupPositionNumber("alice", positionNumber));
    EXPECT_EQ(positionNumber, "FromDsn");
    EXPECT_TRUE(ui.Log().empty());
    EXPECT_FALSE(IsOpenInProcess(fileDatabase));
    EXPECT_FALSE(IsOpenInProcess(config.DataSourceDatabase()));
}

TEST_F(EmployeeDbTest, DriverErrorIsShownOnceAndGivesFalse)
{
    // The database opens but lacks the employee table, so the failure comes from the query and not
    // from the connection.
    ASSERT_TRUE(test::CreateSqliteDatabase(config.DataSourceDatabase(), {"CREATE TABLE tblOther (x TEXT)"}));
    std::string positionNumber = "left from before";
    EXPECT_FALSE(CEmployeeDb("EmpDB").LookupPositionNumber("alice", positionNumber));
    EXPECT_EQ(positionNumber, "");
    // A single entry: the error must not be reported again on the way out.
    ASSERT_EQ(ui.Log().size(), 1u);
    EXPECT_EQ(ui.Log()[0].kind, "message");
    EXPECT_NE(ui.Log()[0].text.find("no such table"), std::string::npos) << ui.Log()[0].text;
    // The failed query still closes the connection.
    EXPECT_FALSE(IsOpenInProcess(config.DataSourceDatabase()));
}

TEST_F(EmployeeDbTest, LongDriverMessageIsCut)
{
    test::SqliteConnection connection(config.DataSourceDatabase());
    ASSERT_TRUE(connection.IsOpen());
    // The driver names the missing table in its error, so 300 letters make the message longer than
    // the limit.
    std::string query = "SELECT * FROM " + std::string(300, 'q');
    const SQLRETURN rc = SQLExecDirect(connection.Statement(), reinterpret_cast<SQLCHAR*>(query.data()), SQL_NTS);
    ASSERT_EQ(rc, SQL_ERROR);
    ShowOdbcError(SQL_HANDLE_STMT, connection.Statement(), rc);
    ASSERT_EQ(ui.Messages().size(), 1u);
    // Exactly the limit, which shows that the text was cut there and not merely short.
    EXPECT_EQ(ui.Messages()[0].size(), static_cast<std::size_t>(kOdbcErrorTextLimit));
    EXPECT_NE(ui.Messages()[0].find("qqqq"), std::string::npos);
}

// Needs only the driver manager: its own diagnostics stand in for a driver's.
class OdbcErrorTest : public ::testing::Test {
protected:
    // Called for its effect: the private ODBC set-up has to be in place before the driver manager
    // is used.
    void SetUp() override { test::OdbcTestConfig::Get(); }
    test::ScriptedUi ui;
};

TEST_F(OdbcErrorTest, OnlyTheErrorCodeShowsTheFirstDiagnostic)
{
    OdbcHandle environment;
    ASSERT_TRUE(SQL_SUCCEEDED(environment.Allocate(SQL_HANDLE_ENV, SQL_NULL_HANDLE)));
    const SQLINTEGER noSuchAttribute = 98765;
    // The refused attribute leaves a diagnostic on the handle for the calls below to find.
    ASSERT_EQ(SQLSetEnvAttr(environment.Get(), noSuchAttribute, nullptr, 0), SQL_ERROR);

    // The diagnostic is there all along, so silence here can come only from the return code.
    for (const SQLRETURN rc : {SQL_SUCCESS, SQL_SUCCESS_WITH_INFO, SQL_NO_DATA, SQL_INVALID_HANDLE})
        ShowOdbcError(SQL_HANDLE_ENV, environment.Get(), rc);
    EXPECT_TRUE(ui.Log().empty());

    ShowOdbcError(SQL_HANDLE_ENV, environment.Get(), SQL_ERROR);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_NE(ui.Messages()[0].find("Invalid attribute"), std::string::npos) << ui.Messages()[0];
}

TEST_F(OdbcErrorTest, HandleWithoutDiagnosticShowsNothing)
{
    // Covers both ways of having nothing to show: no handle at all, and below a new handle on
    // which no call has failed.
    ShowOdbcError(SQL_HANDLE_ENV, SQL_NULL_HANDLE, SQL_ERROR);
    OdbcHandle environment;
    ASSERT_TRUE(SQL_SUCCEEDED(environment.Allocate(SQL_HANDLE_ENV, SQL_NULL_HANDLE)));
    ShowOdbcError(SQL_HANDLE_ENV, environment.Get(), SQL_ERROR);
    EXPECT_TRUE(ui.Log().empty());
}

}  // namespace
}  // namespace korvex
