/*
 * Keeps users, sessions, scores and analytics events in one SQLite database. Open must succeed
 * before the other methods are used; it creates whichever tables are not there yet. The data
 * methods take the mutex and then run short-lived Statements on the shared connection, so threads
 * use it one at a time. The lock is declared before the Statement, which is therefore finalized
 * before the mutex is released.
 */
#include "zorvan_store.h"

#include <sqlite3.h>

#include <ctime>

#include "password_hash.h"

namespace zorvan {
namespace {

// A prepared statement with its parameters bound in order, finalized when it goes.
class Statement {
 public:
  // A failed prepare leaves the pointer null. Step then reports SQLITE_ERROR, so callers need to
  // look only at Step's result.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr); }
  ~Statement() { sqlite3_finalize(_statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(const std::string& text) {
    // SQLite numbers parameters from 1, hence the increment first. SQLITE_TRANSIENT makes it copy
    // the text, so a temporary may be passed.
    sqlite3_bind_text(_statement, ++_index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int value) {
    sqlite3_bind_int(_statement, ++_index, value);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int Step() { return _statement ? sqlite3_step(_statement) : SQLITE_ERROR; }
  [[nodiscard]] std::string Text(int column) const {
    // The column's memory lasts only until the next step or finalize, so the text is copied out;
    // NULL becomes an empty string.
    const auto* text = sqlite3_column_text(_statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
  }
  [[nodiscard]] int Int(int column) const { return sqlite3_column_int(_statement, column); }

 private:
  sqlite3_stmt* _statement = nullptr;
  int _index = 0;
};

std::string Now() {
  const std::time_t now = std::time(nullptr);
  return std::to_string(now);
}

}  // namespace

// sqlite3_close refuses while statements are still open; here each one is local to a method and
// already finalized.
ZorvanStore::~ZorvanStore() { sqlite3_close(_db); }

// Takes no lock itself, because Seed calls it while holding the mutex.
bool ZorvanStore::Execute(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool ZorvanStore::Open(const std::filesystem::path& file, std::string& error) {
  // Creates a missing file but not a missing directory.
  if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error = "cannot open the database " + file.string();
    return false;
  }
  // Waits up to five seconds for a lock held by another process, such as add-user run beside
  // serve. Set first, so that it covers the setup statements too.
  sqlite3_busy_timeout(_db, 5000);
  const bool ok = Execute("PRAGMA journal_mode=WAL") && Execute("PRAGMA synchronous=NORMAL") &&
                  Execute(
                      "CREATE TABLE IF NOT EXISTS users (name TEXT PRIMARY KEY, uid TEXT NOT NULL, "
                      "password TEXT NOT NULL)") &&
                  Execute("CREATE TABLE IF NOT EXISTS sessions (id TEXT PRIMARY KEY, name TEXT NOT NULL)") &&
                  Execute(
                      "CREATE TABLE IF NOT EXISTS scores (name TEXT NOT NULL, level INTEGER NOT NULL, "
                      "score INTEGER NOT NULL, timestamp TEXT NOT NULL, PRIMARY KEY (name, level))") &&
                  Execute("CREATE INDEX IF NOT EXISTS scores_by_level ON scores (level, score)") &&
                  Execute("CREATE TABLE IF NOT EXISTS events (line TEXT NOT NULL)");
  // The chain stops at the first failure, so the message describes the statement that failed.
  if (!ok) error = std::string("cannot set up the database: ") + sqlite3_errmsg(_db);
  return ok;
}

bool ZorvanStore::AddUser(const std::string& name, const std::string& passwordHash) {
  std::lock_guard lock(_mutex);
  Statement insert(_db, "INSERT INTO users (name, uid, password) VALUES (?, ?, ?)");
  // A name already in use violates the primary key, so Step returns an error and the result is
  // false. The Bind calls must follow the order of the question marks.
  return insert.Bind(name).Bind(RandomHex(8)).Bind(passwordHash).Step() == SQLITE_DONE;
}

std::optional<std::string> ZorvanStore::PasswordHash(const std::string& name) {
  std::lock_guard lock(_mutex);
  Statement select(_db, "SELECT password FROM users WHERE name = ?");
  if (select.Bind(name).Step() != SQLITE_ROW) return std::nullopt;
  return select.Text(0);
}

std::string ZorvanStore::NewSession(const std::string& name) {
  const std::string id = RandomHex(16);
  std::lock_guard lock(_mutex);
  // The id alone is the key, so one user can hold several sessions at once.
  Statement insert(_db, "INSERT INTO sessions (id, name) VALUES (?, ?)");
  insert.Bind(id).Bind(name).Step();
  return id;
}

std::optional<std::string> ZorvanStore::SessionUser(const std::string& sessionId) {
  std::lock_guard lock(_mutex);
  Statement select(_db, "SELECT name FROM sessions WHERE id = ?");
  if (select.Bind(sessionId).Step() != SQLITE_ROW) return std::nullopt;
  return select.Text(0);
}

bool ZorvanStore::PostScore(const std::string& name, int level, int score) {
  std::lock_guard lock(_mutex);
  // Keeps one row per user and level, and only a higher score replaces it. With 500 stored,
  // posting 400 changes neither score nor timestamp, yet Step still ends with SQLITE_DONE and the
  // post counts as successful. The conflict target relies on the table's primary key (name,
  // level).
  Statement upsert(_db,
                   "INSERT INTO scores (name, level, score, timestamp) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT (name, level) DO UPDATE SET score = excluded.score, timestamp = excluded.timestamp "
                   "WHERE excluded.score > scores.score");
  return upsert.Bind(name).Bind(level).Bind(score).Bind(Now()).Step() == SQLITE_DONE;
}

std::vector<ScoreRow> ZorvanStore::Leaderboard(int level, int count, bool descending) {
  std::lock_guard lock(_mutex);
  // There are two full queries because a sort direction cannot be bound as a parameter. The join
  // leaves out scores whose name has no user row.
  Statement select(_db, descending ? "SELECT s.name, u.uid, s.score, s.timestamp FROM scores s JOIN users u "
                                     "ON u.name = s.name WHERE s.level = ? ORDER BY s.score DESC LIMIT ?"
                                   : "SELECT s.name, u.uid, s.score, s.timestamp FROM scores s JOIN users u "
                                     "ON u.name = s.name WHERE s.level = ? ORDER BY s.score ASC LIMIT ?");
  select.Bind(level).Bind(count);
  std::vector<ScoreRow> rows;
  while (select.Step() == SQLITE_ROW) rows.push_back({select.Text(0), select.Text(1), select.Int(2), select.Text(3)});
  return rows;
}

bool ZorvanStore::Seed(int count) {
  std::lock_guard lock(_mutex);
  // One transaction for all the rows, which spares a commit for each insert.
  if (!Execute("BEGIN")) return false;
  for (int i = 0; i < count; ++i) {
    const std::string name = "seed-" + std::to_string(i);
    // The password "!" has no "$" fields, so CheckPassword rejects every attempt to log in. OR
    // IGNORE keeps a user left by an earlier seeding.
    Statement user(_db, "INSERT OR IGNORE INTO users (name, uid, password) VALUES (?, ?, '!')");
    user.Bind(name).Bind(std::to_string(i)).Step();
    Statement score(_db, "INSERT OR REPLACE INTO scores (name, level, score, timestamp) VALUES (?, 1, ?, ?)");
    // Spreads the scores over 0 to 45012 in a repeatable way: i = 5 gives 39595, and i = 6 gives
    // 47514 - 45013 = 2501.
    score.Bind(name).Bind((i * 7919) % 45013).Bind(Now()).Step();
  }
  return Execute("COMMIT");
}

// The whole text becomes one row, even if it holds several lines.
bool ZorvanStore::AddEvents(const std::string& lines) {
  std::lock_guard lock(_mutex);
  Statement insert(_db, "INSERT INTO events (line) VALUES (?)");
  return insert.Bind(lines).Step() == SQLITE_DONE;
}

std::vector<std::string> ZorvanStore::Events() { return Column("SELECT line FROM events ORDER BY rowid"); }

// Session ids are random, so sorting by id would say nothing about age; rowid follows the order of
// insertion.
std::vector<std::string> ZorvanStore::Sessions() { return Column("SELECT id FROM sessions ORDER BY rowid"); }

// Runs a query without parameters and collects its first column.
std::vector<std::string> ZorvanStore::Column(const char* query) {
  std::lock_guard lock(_mutex);
  Statement select(_db, query);
  std::vector<std::string> values;
  while (select.Step() == SQLITE_ROW) values.push_back(select.Text(0));
  return values;
}

}  // namespace zorvan
