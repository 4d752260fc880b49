/*
 * Gives the MD5 digest of a text as lowercase hex, high half of each byte first: 0x3f becomes
 * "3f", and the 16 bytes make 32 characters.
 */
#include <openssl/evp.h>

#include <array>

#include "platform/digest.h"

namespace engine {

std::string Md5Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    out += Hex[digest[i] >> 4];
    out += Hex[digest[i] & 0xf];
  }
  return out;
}

}  // namespace engine
