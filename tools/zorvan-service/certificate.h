#pragma once
// The service's own certificate: self-signed, for 127.0.0.1 and localhost.

#include <filesystem>
#include <string>

namespace zorvan {

// Writes a new key (key.pem, readable by the owner only) and certificate (cert.pem) into `dir`;
// false with the reason in `error`.
bool WriteSelfSignedCertificate(const std::filesystem::path& dir, std::string& error);

}  // namespace zorvan
