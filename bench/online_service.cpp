// The reference service (tools/zorvan-service): score posts per second with 32 clients over
// keep-alive HTTPS (goal: 2000 per second), and the leaderboard of 100 000 scores (goal: under
// 5 ms a request). The service program is $ZORVAN_SERVICE, else the one built beside the
// benchmarks.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/digest.h"

namespace {

namespace fs = std::filesystem;

// These three values go into game.json for the service and are used again in the clients'
// requests; both sides must hold the same ones for a post to be accepted.
constexpr const char* GameID = "5f0c3a9e1b7d2";
constexpr const char* Salt = "9d41c7e2a06b58f3d1e4a7c0b9f26e15";
constexpr const char* ApiKey = "3b289d323d49bf36d0f32ed118ae2e80";

// The default is found relative to the running program, not the working directory, so the
// benchmark can be started from anywhere.
std::string ServiceProgram() {
  if (const char* path = std::getenv("ZORVAN_SERVICE")) return path;
  return (fs::read_symlink("/proc/self/exe").parent_path() / "../tools/zorvan-service/zorvan-service").string();
}

// A fresh service with one account (and `seed` scores of others), serving until it goes.
class Service {
 public:
  // The steps build on each other: settings, init, the account, the seeded scores, then serving.
  // The process id in the folder name keeps two runs at the same time apart.
  explicit Service(int seed) : _dir(fs::temp_directory_path() / ("zorvan-bench-" + std::to_string(getpid()))) {
    fs::create_directories(_dir);
    // The stream is a temporary, closed at the end of this statement, so the settings are complete
    // on disk before a command starts.
    std::ofstream(_dir / "game.json") << R"({"GameID":")" << GameID << R"(","Salt":")" << Salt << R"(","ApiKey":")"
                                      << ApiKey << "\"}";
    const std::string base = ServiceProgram() + " --dir " + _dir.string();
    std::system((base + " init > /dev/null").c_str());
    std::system(("echo geheim | " + base + " add-user kim").c_str());
    if (seed > 0) std::system((base + " seed " + std::to_string(seed)).c_str());
    int out[2];
    // Leaves _pid at -1 and Address empty.
    if (pipe(out) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      // The strings are held in locals because execl needs their characters to stay alive up to
      // the call. Port 0 lets the system pick a free port.
      const std::string program = ServiceProgram();
      const std::string dir = _dir.string();
      const std::string settings = (_dir / "game.json").string();
      execl(program.c_str(), program.c_str(), "serve", "--port", "0", "--dir", dir.c_str(), "--settings",
            settings.c_str(), nullptr);
      // Reached only if execl fails. _exit skips the exit handlers and stream flushing that belong
      // to the parent.
      _exit(127);
    }
    // Without this the parent would itself hold the pipe open, and the read below would never see
    // its end if the child died early.
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    // The service's first line tells which port it got; a line ending in ":43817" contributes just
    // that part. Waiting for the line also means that requests start only after it was printed.
    if (const auto colon = line.rfind(':'); colon != std::string::npos)
      Address = "https://127.0.0.1" + line.substr(colon);
  }
  ~Service() {
    // The test matters: kill with -1 would signal every process the user may signal.
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      // Waits for the service to be gone before its folder is removed, and leaves no zombie
      // behind.
      waitpid(_pid, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(_dir, ec);
  }
  std::string CaFile() const { return (_dir / "cert.pem").string(); }
  std::string Address;

 private:
  fs::path _dir;
  int _pid = -1;
};

// libcurl may deliver one reply in several pieces, hence the append. Returning any other count
// than was handed in would abort the transfer.
std::size_t Keep(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// One keep-alive connection of a client.
class Client {
 public:
  // Reusing one easy handle is what keeps the connection open between requests. The handle stores
  // the address of Body, so a Client must stay where it was built, and be used by one thread at a
  // time.
  Client(const Service& service) : _easy(curl_easy_init()) {
    _headers = curl_slist_append(_headers, (std::string("apikey: ") + ApiKey).c_str());
    curl_easy_setopt(_easy, CURLOPT_CAINFO, service.CaFile().c_str());
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, Keep);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, &Body);
    // Keeps libcurl from using signals for timeouts, which does not go with many threads.
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
  }
  ~Client() {
    curl_slist_free_all(_headers);
    curl_easy_cleanup(_easy);
  }
  bool Post(const std::string& url, const std::string& form) {
    Body.clear();
    curl_easy_setopt(_easy, CURLOPT_URL, url.c_str());
    // libcurl takes its own copy of the form and switches the request to POST.
    curl_easy_setopt(_easy, CURLOPT_COPYPOSTFIELDS, form.c_str());
    // True only means that the transfer completed; an HTTP error status counts too, so callers
    // look into Body as well.
    return curl_easy_perform(_easy) == CURLE_OK;
  }
  bool Get(const std::string& url) {
    Body.clear();
    curl_easy_setopt(_easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(_easy, CURLOPT_HTTPGET, 1L);
    return curl_easy_perform(_easy) == CURLE_OK;
  }
  std::string Body;

 private:
  CURL* _easy;
  curl_slist* _headers = nullptr;
};

std::string LogIn(const Service& service) {
  Client client(service);
  client.Post(service.Address + "/zorvan_com/login", "name=kim&pass=geheim");
  const auto at = client.Body.find("session_id\":\"");
  // The marker is 13 characters long, so the id starts right behind it. An answer without the
  // marker yields an empty session.
  return at == std::string::npos ? "" : client.Body.substr(at + 13, 32);
}

void ScorePostsWith32Clients(benchmark::State& state) {
  Service service(0);
  const std::string session = LogIn(service);
  constexpr int Clients = 32;
  constexpr int PostsEach = 100;
  for (auto _ : state) {
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < Clients; ++c) {
      threads.emplace_back([&, c] {
        // One client per thread, made anew in each iteration, so 32 connection set-ups are part of
        // the measured time.
        Client client(service);
        for (int i = 0; i < PostsEach; ++i) {
          // Gives each post of an iteration its own score: client 2, post 5 sends 205, and the
          // range is 0 to 3199.
          const std::string score = std::to_string(c * PostsEach + i);
          const std::string form = std::string("game_id=") + GameID + "&score=" + score +
                                   "&level=1&auth_token=" + engine::Md5Hex(score + "1" + GameID + Salt) +
                                   "&session_id=" + session;
          if (!client.Post(service.Address + "/ws/game/addscore", form) ||
              client.Body.find("\"success\":true") == std::string::npos) {
            ++failed;
          }
        }
      });
    }
    // The threads use locals of this iteration by reference, so they must all end before those go.
    for (std::thread& t : threads) t.join();
    if (failed > 0) state.SkipWithError("score posts failed");
  }
  state.counters["posts_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * Clients * PostsEach, benchmark::Counter::kIsRate);
}
// The work happens in other threads and in the service, so wall-clock time is measured, not the
// main thread's CPU time. Three iterations make 9600 posts.
BENCHMARK(ScorePostsWith32Clients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void LeaderboardOf100000Scores(benchmark::State& state) {
  Service service(100000);
  const std::string session = LogIn(service);
  Client client(service);
  // The same request each time, over one kept connection that the first timed request opens.
  const std::string url =
      service.Address + "/ws/game/leaderboard?game_id=" + GameID + "&level=1&count=10&order=DESC&session_id=" + session;
  for (auto _ : state) {
    if (!client.Get(url) || client.Body.find("\"success\":true") == std::string::npos) {
      state.SkipWithError("leaderboard failed");
      break;
    }
  }
}
BENCHMARK(LeaderboardOf100000Scores)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
