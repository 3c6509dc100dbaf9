#pragma once
// The password digest of the user table: Argon2id with a salt of its own
// (platform/sign/PasswordHash.h) over the password as typed followed by
// the first three letters of the status, lower-cased, so a status change
// still makes the stored digest useless.

#include <string>
#include <string_view>

#include "platform/sign/PasswordHash.h"

namespace kvt {

std::string Encrypted(std::string_view password, std::string_view status,
                      PasswordHashCost cost = kPasswordHashCost);
// A digest for a first log-on only (the administrator's): the user must
// choose a new password before any data is opened.
std::string EncryptedTemporary(std::string_view password, std::string_view status,
                               PasswordHashCost cost = kPasswordHashCost);

// NotAHash: field 3 is neither "not set" nor a digest of this form (a
// table from elsewhere), so it cannot be verified.
PasswordCheck CheckEncrypted(std::string_view stored, std::string_view password, std::string_view status);

}  // namespace kvt
