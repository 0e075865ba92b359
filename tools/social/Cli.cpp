/*
 * Runs one command on the leaderboard database: add a score, import a CSV file, list a board or
 * reset it. RunCli sends log lines to the error stream, and Run::Main takes off the folder option
 * and picks the command. Each command checks its arguments first, turning the board name into a
 * database id, and opens the database only once they pass. Results go to out, messages to err, and
 * the returned status tells a usage error from a failure.
 */
#include "social/Cli.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Backend.h"
#include "engine/Log.h"
#include "progress/GamePresets.h"
#include "progress/LevelGroup.h"
#include "sdk/SocialDatabase.h"
#include "sdk/SqliteSocialService.h"
#include "services/SocialFunctions.h"

namespace social {
namespace {

namespace fs = std::filesystem;

constexpr const char* USAGE_TEXT =
    "usage: bars-social [--data-dir DIR] add BOARD NAME SCORE\n"
    "       bars-social [--data-dir DIR] import FILE.csv      (lines: BOARD,NAME,SCORE)\n"
    "       bars-social [--data-dir DIR] list BOARD [--around NAME]\n"
    "       bars-social [--data-dir DIR] reset BOARD\n"
    "BOARD is \"Top 10\" or a package's name; NAME a user name (the system user's is the player).\n";

constexpr const char* TOP_BOARD = "Top 10";
constexpr int AROUND = 5;

// The boards the game shows: "Top 10" and one per package.
std::vector<std::string> KnownBoards() {
    std::vector<std::string> boards{TOP_BOARD};
    for (const auto& group : UITemplate::GamePresets::LoadDifficulties())
        if (group) boards.push_back(group->LevelGroupName);
    return boards;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string s;
    // The closing quote is added with each name, so only the separator depends on position: A and
    // B give "A", "B".
    for (const std::string& n : names) s += (s.empty() ? "\"" : ", \"") + n + "\"";
    return s;
}

// The database id of a board, as the game maps it; nullopt after a message when unknown.
std::optional<std::string> BoardId(const std::string& board, std::string& error) {
    const std::vector<std::string> known = KnownBoards();
    // Only an exact, case-sensitive match counts. The id comes from the game's own mapping, so
    // callers keep the typed name for messages and use the id for the database.
    for (const std::string& k : known)
        if (k == board) return UITemplate::SocialFunctions::GetLeaderBoardName(board);
    error = "unknown board \"" + board + "\" (boards: " + Joined(known) + ")";
    return std::nullopt;
}

bool ValidName(std::string_view name, std::string& error) {
    if (name.empty()) {
        error = "empty name";
        return false;
    }
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as signed chars they would be
    // negative and fall under the 0x20 test.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) {
            error = "a name may not hold control characters";
            return false;
        }
    }
    return true;
}

std::optional<std::int64_t> ParseScore(std::string_view text, std::string& error) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12x". Spaces, a leading plus and values beyond 64 bits fail too, while "-5" is accepted.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        error = "score \"" + std::string(text) + "\" is not a whole number";
        return std::nullopt;
    }
    return value;
}

// One CSV record: fields split at commas, a field in double quotes may hold commas and
// doubled quotes. False for an unterminated quote.
bool SplitCsv(std::string_view line, std::vector<std::string>& fields) {
    // Starts with one empty field, so a line without commas still yields one. A trailing comma
    // yields an empty last field: "a,b," gives three.
    fields.assign(1, "");
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote has to be tested before the closing one, and ++i skips its second
            // half. For example "Ann ""A""",50 becomes the fields Ann "A" and 50.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"' && fields.back().empty()) {
            // A quote opens a quoted field only while the field is still empty; later on, as in
            // ab"c, it is kept as an ordinary character.
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return !quoted;
}

struct Entry {
    std::string board, name;
    std::int64_t score = 0;
};

// An entry from its three texts; false with a message when one does not parse.
bool MakeEntry(const std::string& board, const std::string& name, const std::string& score, Entry& entry,
               std::string& error) {
    const std::optional<std::string> id = BoardId(board, error);
    // The first check that fails leaves its message in error, in the order board, name, score. The
    // entry is assigned only after all three pass.
    if (!id || !ValidName(name, error)) return false;
    const std::optional<std::int64_t> value = ParseScore(score, error);
    if (!value) return false;
    entry = Entry{*id, name, *value};
    return true;
}

void Store(sdk::SocialDatabase& db, const Entry& e) {
    // The name doubles as the user's key, so rows with the same name belong to the same user.
    db.EnsureUser(e.name, e.name);
    db.SetScore(e.board, e.name, e.score);
}

void PrintRows(std::ostream& out, sdk::SocialDatabase& db, const std::vector<sdk::ScoreEntry>& rows) {
    for (const sdk::ScoreEntry& r : rows)
        out << r.rank << '\t' << db.UserName(r.userId) << '\t' << r.value << '\n';
}

class Run {
public:
    Run(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Takes its own copy of the arguments, because the option and then the command are erased from
    // the front. The command methods thus see only their operands: "--data-dir d list X" leaves
    // just X for List.
    int Main(std::vector<std::string> args) {
        fs::path folder = engine::Backend::UserDataFolder();
        if (!args.empty() && args[0] == "--data-dir") {
            if (args.size() < 2 || args[1].empty()) return Usage("--data-dir needs a folder");
            folder = args[1];
            args.erase(args.begin(), args.begin() + 2);
        }
        if (args.empty()) return Usage("");
        const std::string command = args[0];
        args.erase(args.begin());
        if (command == "add") return Add(args, folder);
        if (command == "import") return Import(args, folder);
        if (command == "list") return List(args, folder);
        if (command == "reset") return Reset(args, folder);
        if (command == "--help" || command == "-h") {
            out_ << USAGE_TEXT;
            return OK;
        }
        return Usage("unknown command \"" + command + "\"");
    }

private:
    // With an empty message, as when no command is given, only the usage text is printed. It goes
    // to err with status USAGE, while --help prints the same text to out with OK.
    int Usage(const std::string& message) {
        if (!message.empty()) err_ << "bars-social: " << message << "\n";
        err_ << USAGE_TEXT;
        return USAGE;
    }
    int Failed(const std::string& message) {
        err_ << "bars-social: " << message << "\n";
        return FAILED;
    }
    std::unique_ptr<sdk::SocialDatabase> Open(const fs::path& folder) {
        std::error_code ec;
        // The error_code overload does not throw on a filesystem error; whether the database then
        // opens decides the outcome.
        fs::create_directories(folder, ec);
        const fs::path file = sdk::SqliteSocialService::FileIn(folder);
        std::string error;
        auto db = sdk::SocialDatabase::Open(file, error);
        // Prints the message here and returns null, so callers just return FAILED without
        // reporting again.
        if (!db) Failed(file.string() + ": " + error);
        return db;
    }

    int Add(const std::vector<std::string>& args, const fs::path& folder) {
        if (args.size() != 3) return Usage("add takes BOARD NAME SCORE");
        Entry e;
        std::string error;
        // A bad value typed on the command line is a usage error, whereas Import reports the same
        // messages as failures, with file and line in front.
        if (!MakeEntry(args[0], args[1], args[2], e, error)) return Usage(error);
        auto db = Open(folder);
        if (!db) return FAILED;
        Store(*db, e);
        out_ << args[0] << ": " << e.name << " " << db->Entry(e.board, e.name)->value << ", rank "
             << db->Entry(e.board, e.name)->rank << "\n";
        return OK;
    }

    int Import(const std::vector<std::string>& args, const fs::path& folder) {
        if (args.size() != 1) return Usage("import takes one FILE.csv");
        // Binary mode leaves line endings as they are in the file, so the carriage return of a
        // CRLF line is removed below.
        std::ifstream in(args[0], std::ios::binary);
        if (!in) return Failed(args[0] + ": cannot be read");
        // Every line is checked before anything is written: a bad file imports nothing.
        std::vector<Entry> entries;
        std::string line;
        std::vector<std::string> fields;
        // Blank lines are skipped but still counted, so the number in a message matches the line
        // in the file. Each line is one record; a quoted field cannot run on to the next.
        for (int number = 1; std::getline(in, line); ++number) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            const std::string where = args[0] + ":" + std::to_string(number) + ": ";
            if (!SplitCsv(line, fields)) return Failed(where + "unterminated quote");
            if (fields.size() != 3) return Failed(where + "expected BOARD,NAME,SCORE");
            // Only the first line may be a header; the same words further down are parsed as an
            // entry.
            if (number == 1 && fields[0] == "board" && fields[1] == "name" && fields[2] == "score") continue;
            Entry e;
            std::string error;
            if (!MakeEntry(fields[0], fields[1], fields[2], e, error)) return Failed(where + error);
            entries.push_back(std::move(e));
        }
        // Opened after the whole file has parsed, so a bad file does not even create the data
        // folder.
        auto db = Open(folder);
        if (!db) return FAILED;
        // One transaction spans all the rows. An exception from Store skips Commit and reaches
        // RunCli, which returns FAILED.
        sdk::SocialDatabase::Transaction t(*db);
        for (const Entry& e : entries) Store(*db, e);
        t.Commit();
        out_ << "imported " << entries.size() << " entries\n";
        return OK;
    }

    int List(const std::vector<std::string>& args, const fs::path& folder) {
        std::optional<std::string> around;
        if (args.size() == 3 && args[1] == "--around")
            around = args[2];
        else if (args.size() != 1)
            return Usage("list takes BOARD [--around NAME]");
        std::string error;
        const std::optional<std::string> id = BoardId(args[0], error);
        // If the board is unknown the name is not checked, so error holds the message of the first
        // problem.
        if (!id || (around && !ValidName(*around, error))) return Usage(error);
        auto db = Open(folder);
        if (!db) return FAILED;
        if (!around) {
            PrintRows(out_, *db, db->Top(*id, UITemplate::SocialFunctions::TOP_COUNT));
            return OK;
        }
        const std::vector<sdk::ScoreEntry> rows = db->Around(*id, *around, AROUND);
        // No rows means the name has no entry on this board, which gets its own status so that
        // scripts can tell it from a failure.
        if (rows.empty()) {
            err_ << "bars-social: " << *around << " has no entry on " << args[0] << "\n";
            return NOT_FOUND;
        }
        PrintRows(out_, *db, rows);
        return OK;
    }

    int Reset(const std::vector<std::string>& args, const fs::path& folder) {
        if (args.size() != 1) return Usage("reset takes BOARD");
        std::string error;
        const std::optional<std::string> id = BoardId(args[0], error);
        if (!id) return Usage(error);
        auto db = Open(folder);
        if (!db) return FAILED;
        out_ << args[0] << ": removed " << db->Reset(*id) << " entries\n";
        return OK;
    }

    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The game's log lines (a package that cannot be read, say) go with the errors.
    engine::Log::SetSink([&err](std::string_view line) { err << line << "\n"; });
    int status;
    try {
        status = Run(out, err).Main(args);
    } catch (const std::exception& e) {
        err << "bars-social: " << e.what() << "\n";
        status = FAILED;
    }
    // The sink refers to the caller's err, so it is removed before returning, also after a caught
    // exception.
    engine::Log::SetSink({});
    return status;
}

}  // namespace social
