/*
 * Hashes and checks passwords, and produces the hex digests and random identifiers used elsewhere
 * in the service. HashPassword packs the iteration count and salt into its result, and
 * CheckPassword reads them back to repeat the same derivation, so the two must agree on the
 * format.
 */
#include "password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

namespace zorvan {
namespace {

// Applies to new hashes only: CheckPassword uses the count stored in each one, so changing this
// leaves existing passwords valid.
constexpr int Iterations = 100000;
constexpr int HashBytes = 32;

std::string Hex(const unsigned char* data, std::size_t size) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += Digits[data[i] >> 4];
    out += Digits[data[i] & 0xf];
  }
  return out;
}

// The salt is the hex text itself, not the bytes it encodes. Decoding it here would invalidate
// every stored hash.
std::string Derive(std::string_view password, const std::string& saltHex, int iterations) {
  unsigned char hash[HashBytes];
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(saltHex.data()), static_cast<int>(saltHex.size()),
                    iterations, EVP_sha256(), HashBytes, hash);
  return Hex(hash, HashBytes);
}

}  // namespace

std::string Md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  return Hex(digest, length);
}

std::string RandomHex(int bytes) {
  std::vector<unsigned char> data(static_cast<std::size_t>(bytes));
  RAND_bytes(data.data(), bytes);
  return Hex(data.data(), data.size());
}

// The result has 118 characters: 14 for the prefix, 7 for "100000$", 32 of salt, a "$" and 64 of
// hash.
std::string HashPassword(std::string_view password) {
  const std::string salt = RandomHex(16);
  return "pbkdf2-sha256$" + std::to_string(Iterations) + "$" + salt + "$" + Derive(password, salt, Iterations);
}

bool CheckPassword(std::string_view password, const std::string& stored) {
  const std::size_t a = stored.find('$');
  const std::size_t b = stored.find('$', a + 1);
  const std::size_t c = stored.find('$', b + 1);
  // A missing "$" makes the next search start again at 0, so all three positions are tested. A
  // stored "!" fails here and matches no password.
  if (a == std::string::npos || b == std::string::npos || c == std::string::npos) return false;
  int iterations = 0;
  try {
    iterations = std::stoi(stored.substr(a + 1, b - a - 1));
  } catch (...) {
    return false;
  }
  if (iterations <= 0) return false;
  const std::string expected = stored.substr(c + 1);
  const std::string actual = Derive(password, stored.substr(b + 1, c - b - 1), iterations);
  // CRYPTO_memcmp needs equal lengths, hence the size test first.
  return actual.size() == expected.size() && CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

}  // namespace zorvan
