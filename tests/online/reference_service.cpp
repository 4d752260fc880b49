/*
 * Runs the service program in two ways: single commands through a shell, and the server as a
 * forked child. The constructor writes the settings, has `init` and `add-user` fill the directory,
 * and then serves on port 0. Reading the child's first output line gives the port and doubles as
 * the wait for start-up. If no such line comes, the port stays 0 and Running() is false.
 */
#include "reference_service.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace padvinder::testing_online {

std::string ReferenceService::Command(const std::string& arguments, const std::string& input) const {
  const std::filesystem::path in = _dir.Path() / "stdin.txt";
  std::ofstream(in) << input;
  const std::string command =
      std::string(ZORVAN_SERVICE) + " " + arguments + " --dir '" + _dir.Path().string() + "' < '" + in.string() + "'";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

ReferenceService::ReferenceService(const std::string& name, const std::string& password, const std::string& extra) {
  _dir.Write("game.json",
             std::string(R"({"GameID":")") + GameID + R"(","Salt":")" + Salt + R"(","ApiKey":")" + ApiKey + "\"}");
  (void)Command("init");
  (void)Command("add-user '" + name + "'", password + "\n");
  int out[2];
  if (pipe(out) != 0) return;
  _pid = fork();
  if (_pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const std::string dir = _dir.Path().string();
    const std::string settings = (_dir.Path() / "game.json").string();
    if (extra.empty()) {
      execl(ZORVAN_SERVICE, ZORVAN_SERVICE, "serve", "--port", "0", "--dir", dir.c_str(), "--settings",
            settings.c_str(), nullptr);
    } else {
      execl(ZORVAN_SERVICE, ZORVAN_SERVICE, "serve", "--port", "0", "--dir", dir.c_str(), "--settings",
            settings.c_str(), extra.c_str(), nullptr);
    }
    // Reached only when execl() failed. _exit() ends the copied process without running the test
    // program's exit handlers.
    _exit(127);
  }
  // While the parent held this end open, the read below would never see end of file if the child
  // died early.
  close(out[1]);
  // "listening on https://127.0.0.1:PORT"
  std::string line;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  if (const std::size_t colon = line.rfind(':'); colon != std::string::npos && line.starts_with("listening on")) {
    _port = std::stoi(line.substr(colon + 1));
  }
}

ReferenceService::~ReferenceService() {
  if (_pid > 0) {
    kill(_pid, SIGTERM);
    // Waits until the server has ended, so it is gone before `_dir` is destroyed.
    waitpid(_pid, nullptr, 0);
  }
}

}  // namespace padvinder::testing_online
