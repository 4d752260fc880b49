#pragma once
// Passwords are kept as a salted slow hash (PBKDF2-HMAC-SHA256), never in the clear; the digests
// and random identifiers of the service.

#include <string>
#include <string_view>

namespace zorvan {

// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" with a fresh random salt.
[[nodiscard]] std::string HashPassword(std::string_view password);
// Whether `password` gives `stored`; compared in constant time.
[[nodiscard]] bool CheckPassword(std::string_view password, const std::string& stored);
// The MD5 digest of `text` in lowercase hexadecimal (the score post's signature).
[[nodiscard]] std::string Md5Hex(std::string_view text);
// Hexadecimal text of `bytes` random bytes (session identifiers).
[[nodiscard]] std::string RandomHex(int bytes);

}  // namespace zorvan
