#pragma once
// The reference service (tools/zorvan-service) for the integration tests: a fresh directory
// with its own certificate and database, one account, serving on a port the system chose.

#include <filesystem>
#include <string>

#include "support/world_fixture.h"

namespace padvinder::testing_online {

inline constexpr const char* GameID = "5f0c3a9e1b7d2";
inline constexpr const char* Salt = "9d41c7e2a06b58f3d1e4a7c0b9f26e15";
inline constexpr const char* ApiKey = "3b8e51f0c2d94a76e1f0b3c58d27a946";

class ReferenceService {
 public:
  // Starts it with the account (name, password); `extra` is added to the serve command.
  ReferenceService(const std::string& name, const std::string& password, const std::string& extra = "");
  ~ReferenceService();
  ReferenceService(const ReferenceService&) = delete;
  ReferenceService& operator=(const ReferenceService&) = delete;

  [[nodiscard]] bool Running() const { return _pid > 0 && _port > 0; }
  [[nodiscard]] std::string Address() const { return "https://127.0.0.1:" + std::to_string(_port); }
  [[nodiscard]] std::filesystem::path CaFile() const { return _dir.Path() / "cert.pem"; }
  [[nodiscard]] const std::filesystem::path& Dir() const { return _dir.Path(); }
  // Runs the service's command line with `arguments`, giving `input` on stdin; its stdout.
  [[nodiscard]] std::string Command(const std::string& arguments, const std::string& input = "") const;

 private:
  testing_support::TempDir _dir;
  int _pid = -1;
  int _port = 0;
};

}  // namespace padvinder::testing_online
