#pragma once
// The service's data in SQLite: accounts, sessions, the best score per user and level, and the
// analytics lines received. Every query binds its parameters. Safe to call from many threads.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace zorvan {

struct ScoreRow {
  std::string Name;
  std::string Uid;
  int Score = 0;
  std::string Timestamp;
};

class ZorvanStore {
 public:
  ZorvanStore() = default;
  ~ZorvanStore();
  ZorvanStore(const ZorvanStore&) = delete;
  ZorvanStore& operator=(const ZorvanStore&) = delete;

  // Opens (and makes) the database; false with the reason in `error`.
  bool Open(const std::filesystem::path& file, std::string& error);

  // False when the name is taken.
  bool AddUser(const std::string& name, const std::string& passwordHash);
  [[nodiscard]] std::optional<std::string> PasswordHash(const std::string& name);
  [[nodiscard]] std::string NewSession(const std::string& name);
  // The user name of a session.
  [[nodiscard]] std::optional<std::string> SessionUser(const std::string& sessionId);
  // Keeps the higher of the stored and the new score.
  bool PostScore(const std::string& name, int level, int score);
  [[nodiscard]] std::vector<ScoreRow> Leaderboard(int level, int count, bool descending);
  bool AddEvents(const std::string& lines);
  // `count` accounts that cannot log in ("seed-N", no password matches), each with a score on
  // level 1, in one transaction (for the benchmarks).
  bool Seed(int count);
  [[nodiscard]] std::vector<std::string> Events();
  // Every session identifier handed out, oldest first.
  [[nodiscard]] std::vector<std::string> Sessions();

 private:
  bool Execute(const char* sql);
  // The first column of a query's rows.
  [[nodiscard]] std::vector<std::string> Column(const char* query);

  sqlite3* _db = nullptr;
  std::mutex _mutex;
};

}  // namespace zorvan
