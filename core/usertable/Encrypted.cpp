/*
 * Makes and checks password digests over one shared input, so a digest verifies only when both
 * sides build that input alike.
 */
#include "core/usertable/Encrypted.h"

#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// Password "Secret" with status "Admin" gives "Secretadm"; a status shorter than three letters is
// taken whole.
std::string DigestInput(std::string_view password, std::string_view status) {
  return std::string(password) + AsciiLower(status.substr(0, 3));
}

}  // namespace

std::string Encrypted(std::string_view password, std::string_view status, PasswordHashCost cost) {
  return HashPassword(DigestInput(password, status), cost);
}

std::string EncryptedTemporary(std::string_view password, std::string_view status, PasswordHashCost cost) {
  return HashPassword(DigestInput(password, status), cost, true);
}

PasswordCheck CheckEncrypted(std::string_view stored, std::string_view password, std::string_view status) {
  return CheckPassword(stored, DigestInput(password, status));
}

}  // namespace kvt
