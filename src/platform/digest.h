#pragma once
// Message digests (the transfer backend implements them).

#include <string>
#include <string_view>

namespace engine {

// The MD5 digest of the bytes of `text`, as 32 lowercase hexadecimal digits.
[[nodiscard]] std::string Md5Hex(std::string_view text);

}  // namespace engine
