/*
 * Hashes passwords and checks them against stored hashes through libsodium. HashPassword and
 * VerifyPassword both make sure the library is set up, lower-case the password in the same way and
 * wipe that copy after use. The two foldings must stay identical, or existing hashes stop
 * matching.
 */
#include "shell/PasswordHash.h"

#include "platform/TextCase.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace korvex {

namespace {

// libsodium must be set up once before its first use; it is safe to call
// again.
bool SodiumReady()
{
    // sodium_init gives 0 the first time, 1 when already set up and -1 on failure. The result is
    // kept, so a failure lasts for the rest of the run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

constexpr std::string_view kHashPrefix = crypto_pwhash_STRPREFIX;

}  // namespace

PasswordHashCost PasswordHashCost::Interactive()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHashCost PasswordHashCost::Minimum()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

std::optional<std::string> HashPassword(std::string_view password, PasswordHashCost cost)
{
    if (!SodiumReady())
        return std::nullopt;
    const PasswordHashCost minimum = PasswordHashCost::Minimum();
    // Raised here because libsodium refuses limits below its minimum.
    cost.opsLimit = std::max(cost.opsLimit, minimum.opsLimit);
    cost.memLimit = std::max(cost.memLimit, minimum.memLimit);

    std::string folded = LowerCaseText(password);
    std::array<char, crypto_pwhash_STRBYTES> stored {};
    const int rc = crypto_pwhash_str(stored.data(), folded.data(), folded.size(), cost.opsLimit,
                                              cost.memLimit);
    // Wiped before the result is tested, so the failing path clears the copy as well.
    sodium_memzero(folded.data(), folded.size());
    if (rc != 0)
        return std::nullopt;
    return std::string(stored.data());
}

bool VerifyPassword(const std::string& stored, std::string_view password)
{
    if (!SodiumReady() || !IsPasswordHash(stored))
        return false;
    std::string folded = LowerCaseText(password);
    // The salt and cost are read from the stored text, so hashes made at another cost still
    // verify.
    const bool match = crypto_pwhash_str_verify(stored.c_str(), folded.data(), folded.size()) == 0;
    sodium_memzero(folded.data(), folded.size());
    return match;
}

bool IsPasswordHash(std::string_view stored)
{
    // Looks at the length and prefix alone; a damaged remainder is left for the verification to
    // reject.
    return stored.size() > kHashPrefix.size() && stored.size() < crypto_pwhash_STRBYTES &&
           stored.substr(0, kHashPrefix.size()) == kHashPrefix;
}

std::size_t LongestPasswordHash()
{
    // The libsodium constant includes the terminating zero.
    return crypto_pwhash_STRBYTES - 1;
}

}  // namespace korvex
