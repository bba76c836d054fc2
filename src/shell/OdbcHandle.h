#pragma once

#include <sql.h>

#include <cstddef>
#include <string>

namespace korvex {

// One ODBC handle (environment, connection or statement), released when the
// object goes. A connection marked connected is disconnected before it is
// released. Handles are released child first when their owners are declared
// parent first: environment, then connection, then statement.
class OdbcHandle {
public:
    OdbcHandle() = default;
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;
    ~OdbcHandle();

    // Allocates a handle of the kind (SQL_HANDLE_ENV, SQL_HANDLE_DBC,
    // SQL_HANDLE_STMT) under the parent (SQL_NULL_HANDLE for an environment),
    // releasing any handle held before. The return code is the driver
    // manager's; after a failure the object holds no handle.
    SQLRETURN Allocate(SQLSMALLINT kind, SQLHANDLE parent);

    // Marks a connection handle as connected, so that it is disconnected
    // before it is released.
    void SetConnected() { connected_ = true; }

    SQLHANDLE Get() const { return handle_; }

private:
    void Release();

    SQLSMALLINT kind_ = 0;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
    bool connected_ = false;
};

// The text a driver wrote into a character buffer of `size` bytes; `cut`
// tells that the driver cut it to fit. A character cut in two at the end is
// dropped, so the text stays valid UTF-8.
std::string TextOfOdbcBuffer(const SQLCHAR* buffer, std::size_t size, bool cut);

}  // namespace korvex
