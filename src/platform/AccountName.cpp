/*
 * Looks up the effective user's account name, enlarging the look-up buffer as needed.
 */
#include "platform/AccountName.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace korvex {

std::string GetAccountName()
{
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no suggestion; 1024 is then the first try.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    for (;;) {
        passwd entry {};
        passwd* found = nullptr;
        const int rc = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the buffer was too small. Doubling stops once it has reached 1 MiB, and the
        // look-up then fails with an empty name.
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || found == nullptr || found->pw_name == nullptr)
            return {};
        // The name points into the local buffer, so it is copied into the returned string.
        return found->pw_name;
    }
}

}  // namespace korvex
