/*
 * Keeps users and their scores per board in an SQLite file. Open configures the connection, brings
 * the schema up to date and prepares the fixed statements, in that order; the query and update
 * methods then fetch a prepared statement, bind it and step it. Those statements are shared by all
 * calls, so each is reset after use and again before the next. SQLite errors travel as exceptions,
 * which Open alone turns into an error text. A user must exist before a score is stored for them.
 */
#include "sdk/SocialDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace sdk {

namespace {

// Version 1: users, and one score per user and board. The index serves both the top
// entries (a walk from the high end) and a rank (a count of the better values).
const char* const SCHEMA_V1 = R"(
CREATE TABLE users (
    id   TEXT PRIMARY KEY NOT NULL,
    name TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE scores (
    board   TEXT NOT NULL,
    user_id TEXT NOT NULL REFERENCES users(id),
    value   INTEGER NOT NULL,
    PRIMARY KEY (board, user_id)
) WITHOUT ROWID;
CREATE INDEX scores_by_value ON scores (board, value DESC, user_id);
)";

// Counts the strictly better values and adds one, so equal scores share a rank: 90, 80, 80, 70
// rank 1, 2, 2, 4. The argument must be a string literal, as it is joined to its neighbours.
#define BARS_RANK_OF(row) \
    "(SELECT COUNT(*) FROM scores g WHERE g.board = " row ".board AND g.value > " row ".value) + 1"

// These values index both STATEMENTS and the prepared list built from it, so the order here and
// there must match, with SQL_COUNT last.
enum Sql { TOP, ENTRY, BETTER, WORSE, USER_NAME, ENSURE_USER, REPORT_BEST, SET_SCORE, RESET, SQL_COUNT };

const char* const STATEMENTS[SQL_COUNT] = {
    // TOP
    "SELECT s.user_id, s.value, " BARS_RANK_OF("s")
    " FROM scores s WHERE s.board = ?1 ORDER BY s.value DESC, s.user_id LIMIT ?2",
    // ENTRY
    "SELECT s.user_id, s.value, " BARS_RANK_OF("s") " FROM scores s WHERE s.board = ?1 AND s.user_id = ?2",
    // BETTER: the entries just above a value and id, nearest first
    "SELECT s.user_id, s.value, " BARS_RANK_OF("s")
    " FROM scores s WHERE s.board = ?1 AND (s.value > ?2 OR (s.value = ?2 AND s.user_id < ?3))"
    " ORDER BY s.value ASC, s.user_id DESC LIMIT ?4",
    // WORSE: the entries just below, nearest first
    "SELECT s.user_id, s.value, " BARS_RANK_OF("s")
    " FROM scores s WHERE s.board = ?1 AND (s.value < ?2 OR (s.value = ?2 AND s.user_id > ?3))"
    " ORDER BY s.value DESC, s.user_id ASC LIMIT ?4",
    // USER_NAME
    "SELECT name FROM users WHERE id = ?1",
    // ENSURE_USER
    "INSERT INTO users (id, name) VALUES (?1, ?2) ON CONFLICT (id) DO NOTHING",
    // REPORT_BEST
    "INSERT INTO scores (board, user_id, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (board, user_id) DO UPDATE SET value = max(value, excluded.value)",
    // SET_SCORE
    "INSERT INTO scores (board, user_id, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (board, user_id) DO UPDATE SET value = excluded.value",
    // RESET
    "DELETE FROM scores WHERE board = ?1",
};

#undef BARS_RANK_OF

}  // namespace

// A prepared statement, reset and unbound after each use.
class SocialDatabase::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // The persistent flag tells SQLite that the statement will be kept and reused for long.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("prepare: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before
        // the statement is stepped. Parameters count from 1, result columns from 0.
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    // True while there is a row; false at the end (the statement is then reset).
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        // Resetting at the end, or on an error, also ends the statement's hold on the database.
        Clear();
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string("step: ") + sqlite3_errmsg(db_));
        return false;
    }
    void Run() {
        while (Step()) {
        }
    }
    void Clear() {
        sqlite3_reset(stmt_);
        // A reset alone keeps the bound values, so they are cleared separately.
        sqlite3_clear_bindings(stmt_);
    }
    std::string Text(int column) const {
        // The text is fetched before its byte count so that the count refers to the UTF-8 form. It
        // is copied because the pointer does not outlast the next step or reset; NULL becomes an
        // empty string.
        const auto* p = sqlite3_column_text(stmt_, column);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    // Relies on the column order user, value, rank, which the four ranking queries share.
    ScoreEntry Entry() const { return ScoreEntry{static_cast<int>(Int(2)), Int(1), Text(0)}; }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) throw std::runtime_error(std::string("bind: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

std::unique_ptr<SocialDatabase> SocialDatabase::Open(const std::filesystem::path& file, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Wrapped before the result is checked, because SQLite usually hands out a handle even when
    // opening fails, and that handle must be closed too.
    std::unique_ptr<SocialDatabase> db(new SocialDatabase(raw));
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    // A file the system will not let us write opens read-only without a word.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        error = "the file is read-only";
        return nullptr;
    }
    try {
        // Set first, so the statements that follow wait for another connection's lock instead of
        // failing at once.
        sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
        sqlite3_extended_result_codes(raw, 1);
        // SQLite enforces foreign keys per connection, and the switch has no effect inside a
        // transaction, so it comes before Migrate.
        db->Exec("PRAGMA foreign_keys = ON");
        db->Exec("PRAGMA journal_mode = WAL");
        // In WAL mode this setting may lose the latest commits in a power cut, but it does not
        // corrupt the file.
        db->Exec("PRAGMA synchronous = NORMAL");
        // Must precede the preparation below, which fails if the tables do not exist yet.
        if (!db->Migrate(error)) return nullptr;
        for (const char* sql : STATEMENTS) db->statements_.push_back(std::make_unique<Statement>(raw, sql));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    return db;
}

SocialDatabase::SocialDatabase(sqlite3* db) : db_(db) {}

SocialDatabase::~SocialDatabase() {
    // Statements are finalised before their connection is closed; otherwise SQLite would keep it
    // open until the last one went.
    statements_.clear();
    sqlite3_close_v2(db_);
}

void SocialDatabase::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before being freed and thrown.
        std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

bool SocialDatabase::Migrate(std::string& error) {
    // Reading the version and creating the tables form one transaction, so two processes opening a
    // new file cannot both create them. Leaving early or by an exception rolls everything back.
    Transaction t(*this);
    Statement version(db_, "PRAGMA user_version");
    // A new file reports version 0 and so gets the tables below.
    const int have = version.Step() ? static_cast<int>(version.Int(0)) : 0;
    version.Clear();
    if (have > SCHEMA_VERSION) {
        error = "schema version " + std::to_string(have) + " is newer than this game's " +
                std::to_string(SCHEMA_VERSION);
        return false;
    }
    if (have < 1) Exec(SCHEMA_V1);
    if (have < SCHEMA_VERSION) Exec(("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION)).c_str());
    t.Commit();
    return true;
}

// Hands out the one shared instance: asking for the same statement again discards any rows still
// unread from the earlier use.
SocialDatabase::Statement& SocialDatabase::Prepared(int which) {
    Statement& s = *statements_[static_cast<std::size_t>(which)];
    s.Clear();  // a use that ended in an error may have left it mid-way
    return s;
}

// Equal scores come in user id order, which keeps the list stable between calls. SQLite treats a
// negative limit as no limit.
std::vector<ScoreEntry> SocialDatabase::Top(const std::string& board, int count) {
    Statement& s = Prepared(TOP).Bind(1, board).Bind(2, std::int64_t{count});
    std::vector<ScoreEntry> rows;
    while (s.Step()) rows.push_back(s.Entry());
    return rows;
}

std::optional<ScoreEntry> SocialDatabase::Entry(const std::string& board, const std::string& userId) {
    Statement& s = Prepared(ENTRY).Bind(1, board).Bind(2, userId);
    if (!s.Step()) return std::nullopt;
    ScoreEntry e = s.Entry();
    // The key allows one row at most, so Step is not called to the end and the statement has to be
    // reset by hand.
    s.Clear();
    return e;
}

std::vector<ScoreEntry> SocialDatabase::Around(const std::string& board, const std::string& userId,
                                               int around) {
    const std::optional<ScoreEntry> own = Entry(board, userId);
    // A user with no score on the board has no neighbours either.
    if (!own) return {};
    const auto neighbours = [&](int which) {
        // Value and id together fix the place in the order, so ties are split by id and the user's
        // own row is in neither half.
        Statement& s = Prepared(which).Bind(1, board).Bind(2, own->value).Bind(3, userId);
        s.Bind(4, std::int64_t{around});
        std::vector<ScoreEntry> rows;
        while (s.Step()) rows.push_back(s.Entry());
        return rows;
    };
    std::vector<ScoreEntry> rows = neighbours(BETTER);
    // The better entries arrive nearest first and are turned round. For a 90, b 80, c 80, d 70 and
    // two around c, they come as b, a and the result is a, b, c, d. Near either end there are
    // simply fewer rows.
    std::reverse(rows.begin(), rows.end());
    rows.push_back(*own);
    for (ScoreEntry& e : neighbours(WORSE)) rows.push_back(std::move(e));
    return rows;
}

std::string SocialDatabase::UserName(const std::string& userId) {
    Statement& s = Prepared(USER_NAME).Bind(1, userId);
    if (!s.Step()) return "";
    std::string name = s.Text(0);
    s.Clear();
    return name;
}

// A known id keeps the name it already has.
void SocialDatabase::EnsureUser(const std::string& userId, const std::string& name) {
    Prepared(ENSURE_USER).Bind(1, userId).Bind(2, name).Run();
}

// With 40 stored, reporting 35 leaves 40 and reporting 50 stores 50. An unknown user breaks the
// foreign key and throws.
void SocialDatabase::ReportBest(const std::string& board, const std::string& userId, std::int64_t value) {
    Prepared(REPORT_BEST).Bind(1, board).Bind(2, userId).Bind(3, value).Run();
}

// Overwrites the stored value even with a lower one.
void SocialDatabase::SetScore(const std::string& board, const std::string& userId, std::int64_t value) {
    Prepared(SET_SCORE).Bind(1, board).Bind(2, userId).Bind(3, value).Run();
}

int SocialDatabase::Reset(const std::string& board) {
    Prepared(RESET).Bind(1, board).Run();
    // The count of deleted rows, read before another write on this connection replaces it. The
    // users themselves remain.
    return sqlite3_changes(db_);
}

SocialDatabase::Transaction::Transaction(SocialDatabase& db) : db_(db) {
    // Takes the write lock at once, so a conflict shows up here and not halfway through. SQLite
    // does not nest BEGIN, so a second Transaction on the same connection throws.
    db_.Exec("BEGIN IMMEDIATE");
}

SocialDatabase::Transaction::~Transaction() {
    // Calls SQLite directly because Exec throws, and an exception leaving a destructor would end
    // the program.
    if (!done_) sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SocialDatabase::Transaction::Commit() {
    db_.Exec("COMMIT");
    // Set only after COMMIT succeeds, so a failed commit is still rolled back.
    done_ = true;
}

}  // namespace sdk
