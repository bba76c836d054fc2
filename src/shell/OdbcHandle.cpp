/*
 * Owns one ODBC handle at a time and turns driver-filled character buffers into strings. Allocate,
 * Release and the destructor share the handle, its kind and the connected mark.
 */
#include "shell/OdbcHandle.h"

#include "platform/Utf8.h"

#include <cstring>

namespace korvex {

OdbcHandle::~OdbcHandle()
{
    Release();
}

SQLRETURN OdbcHandle::Allocate(SQLSMALLINT kind, SQLHANDLE parent)
{
    // Must precede the change of kind_, because the old handle has to be freed under its own kind.
    Release();
    kind_ = kind;
    SQLHANDLE handle = SQL_NULL_HANDLE;
    const SQLRETURN rc = SQLAllocHandle(kind, parent, &handle);
    if (SQL_SUCCEEDED(rc))
        handle_ = handle;
    return rc;
}

void OdbcHandle::Release()
{
    if (handle_ == SQL_NULL_HANDLE)
        return;
    // ODBC refuses to free a connection handle that is still connected.
    if (connected_)
        SQLDisconnect(handle_);
    SQLFreeHandle(kind_, handle_);
    handle_ = SQL_NULL_HANDLE;
    connected_ = false;
}

std::string TextOfOdbcBuffer(const SQLCHAR* buffer, std::size_t size, bool cut)
{
    const char* chars = reinterpret_cast<const char*>(buffer);
    // Reads at most size - 1 bytes, so a buffer without a terminating zero is not overrun.
    std::string text(chars, size == 0 ? 0 : ::strnlen(chars, size - 1));
    if (!cut)
        return text;
    // Walk back over at most three continuation bytes to the last character's
    // first byte; drop that character when it does not decode.
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 3 && utf8::IsContinuationByte(text[start - 1]))
        --start;
    if (start == 0)
        return text;
    std::size_t pos = start - 1;
    char32_t codePoint = 0;
    // For "a" followed by a lone 0xC3, start is 2, decoding at index 1 fails, and the text shrinks
    // to "a".
    if (!utf8::DecodeNext(text, pos, codePoint))
        text.resize(start - 1);
    return text;
}

}  // namespace korvex
