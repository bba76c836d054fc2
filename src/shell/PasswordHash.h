#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// How much work one password hash costs (argon2id's passes and memory). The
// program uses libsodium's interactive limits; a cost below libsodium's
// minimum is raised to it.
struct PasswordHashCost {
    unsigned long long opsLimit = 0;
    std::size_t memLimit = 0;

    // libsodium's interactive limits: the program's cost.
    static PasswordHashCost Interactive();
    // libsodium's minimum: the cheapest cost allowed (tests).
    static PasswordHashCost Minimum();
};

// Passwords match without regard to letter case, so a password is hashed
// with its ASCII and Latin-1 letters lower-cased. The stored form is
// libsodium's self-describing argon2id text (salt and cost included; no ':'
// and no control characters), a fresh salt for every hash.

// The stored form of a non-empty password; nothing when libsodium cannot
// hash it (out of memory).
std::optional<std::string> HashPassword(std::string_view password, PasswordHashCost cost);

// True when the text is the password the stored form was made from, letter
// case aside. A stored form that is not a password hash matches nothing.
bool VerifyPassword(const std::string& stored, std::string_view password);

// True when the text has the form HashPassword gives (an argon2id hash).
bool IsPasswordHash(std::string_view stored);

// The longest stored form HashPassword can give, in bytes.
std::size_t LongestPasswordHash();

}  // namespace korvex
