// zorvan-service: the reference web service of the game's online account, on 127.0.0.1.
//
//   zorvan-service init [--dir DIR]                 a new certificate (cert.pem, key.pem) in DIR
//   zorvan-service add-user [--dir DIR] NAME        an account; the password is read from stdin
//   zorvan-service serve [--dir DIR] [--port N] [--settings FILE] [--fail-posts]
//   zorvan-service events [--dir DIR]               the analytics lines received, in order
//   zorvan-service sessions [--dir DIR]             the session identifiers handed out, oldest first
//                                                   (for tests that check that none is logged)
//   zorvan-service seed [--dir DIR] N               N accounts with scores that cannot log in (benchmarks)
//
// DIR defaults to $XDG_DATA_HOME/padvinder/zorvan-service (else ~/.local/share/...), where the
// game's shipped settings look for the certificate. The game identity (GameID, Salt, ApiKey)
// is read from the game's settings file (default: the shipped one). Port 0 lets the system
// choose; the first line printed is "listening on https://127.0.0.1:PORT".

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "certificate.h"
#include "password_hash.h"
#include "tls_server.h"
#include "zorvan_service.h"
#include "zorvan_store.h"

namespace {

struct Options {
  std::string Command;
  std::filesystem::path Dir;
  int Port = 8443;
  std::filesystem::path Settings = ZORVAN_DEFAULT_SETTINGS;
  bool FailPosts = false;
  std::vector<std::string> Arguments;
};

std::filesystem::path DefaultDir() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::filesystem::path base = data != nullptr && *data != '\0'
                                         ? std::filesystem::path(data)
                                         : std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
  return base / "padvinder" / "zorvan-service";
}

int Usage() {
  std::cerr
      << "usage: zorvan-service init|add-user NAME|serve|events|sessions [--dir DIR] [--port N] [--settings FILE] "
         "[--fail-posts]\n";
  return 2;
}

int Fail(const std::string& message) {
  std::cerr << "zorvan-service: " << message << "\n";
  return 1;
}

bool OpenStore(zorvan::ZorvanStore& store, const Options& options) {
  std::string error;
  if (store.Open(options.Dir / "zorvan.db", error)) return true;
  std::cerr << "zorvan-service: " << error << "\n";
  return false;
}

bool ReadGame(const std::filesystem::path& file, zorvan::GameIdentity& game) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!json.is_object() || !json.contains("GameID") || !json.contains("Salt") || !json.contains("ApiKey")) return false;
  game = {json["GameID"].get<std::string>(), json["Salt"].get<std::string>(), json["ApiKey"].get<std::string>()};
  return true;
}

int Serve(const Options& options) {
  zorvan::GameIdentity game;
  if (!ReadGame(options.Settings, game)) return Fail("no GameID, Salt and ApiKey in " + options.Settings.string());
  zorvan::ZorvanStore store;
  if (!OpenStore(store, options)) return 1;
  zorvan::TlsServer server;
  std::string error;
  if (!server.Open(options.Dir, options.Port, error)) return Fail(error);
  std::cout << "listening on https://127.0.0.1:" << server.Port() << std::endl;
  zorvan::ZorvanService service(store, game, options.FailPosts);
  server.Run([&](const zorvan::HttpRequest& request) { return service.Handle(request); });
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  options.Dir = DefaultDir();
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--dir" && hasValue) {
      options.Dir = args[++i];
    } else if (arg == "--port" && hasValue) {
      options.Port = std::atoi(args[++i].c_str());
    } else if (arg == "--settings" && hasValue) {
      options.Settings = args[++i];
    } else if (arg == "--fail-posts") {
      options.FailPosts = true;
    } else if (arg.starts_with("--")) {
      return Usage();
    } else if (options.Command.empty()) {
      options.Command = arg;
    } else {
      options.Arguments.push_back(arg);
    }
  }
  std::error_code ec;
  if (options.Command == "init") {
    std::filesystem::create_directories(options.Dir, ec);
    std::string error;
    if (!zorvan::WriteSelfSignedCertificate(options.Dir, error)) return Fail(error);
    zorvan::ZorvanStore store;
    if (!OpenStore(store, options)) return 1;
    std::cout << "certificate and database in " << options.Dir.string() << "\n";
    return 0;
  }
  if (options.Command == "add-user" && options.Arguments.size() == 1) {
    std::string password;
    std::getline(std::cin, password);
    if (password.empty()) return Fail("no password on standard input");
    zorvan::ZorvanStore store;
    if (!OpenStore(store, options)) return 1;
    if (!store.AddUser(options.Arguments[0], zorvan::HashPassword(password))) return Fail("that name is taken");
    return 0;
  }
  if (options.Command == "serve") return Serve(options);
  if (options.Command == "seed" && options.Arguments.size() == 1) {
    zorvan::ZorvanStore store;
    if (!OpenStore(store, options)) return 1;
    return store.Seed(std::atoi(options.Arguments[0].c_str())) ? 0 : Fail("cannot seed the database");
  }
  if (options.Command == "events" || options.Command == "sessions") {
    zorvan::ZorvanStore store;
    if (!OpenStore(store, options)) return 1;
    for (const std::string& line : options.Command == "events" ? store.Events() : store.Sessions())
      std::cout << line << "\n";
    return 0;
  }
  return Usage();
}
