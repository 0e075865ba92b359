/*
 * Turns the command line's words into an AppOptions value in one pass from left to right. Options
 * that take a value pull the next word through a small helper that also moves the loop on, and
 * numbers go through one strict parser. The first bad word ends the parse with an empty result and
 * a message in error; the clash between random play and a script is looked at after the last word.
 * An option given twice keeps its last value.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>

namespace {
// Reads the whole of s as one number. from_chars stops at the first character it cannot use, so
// the end test is what refuses "12x"; an empty text, a leading space or a value out of T's range
// fails too.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

const char* AppOptions::Usage() {
    return "usage: bars [--headless] [--gallery] [--data-dir DIR] [--script FILE] [--seed N]\n"
           "            [--max-seconds S] [--monkey S] [--size WxH] [--offline | --online]\n"
           "            [--ads house|none|fail] [--help] [--version]\n"
           "\n"
           "  --headless         no window: a fixed 1/60 s step, log lines on stdout\n"
           "  --script FILE      drive the game with a script (with or without a window)\n"
           "  --data-dir DIR     keep saved data in DIR instead of the per-user data folder\n"
           "  --seed N           seed the random source (headless: 1 unless given)\n"
           "  --max-seconds S    stop after S seconds of game time (headless: 600)\n"
           "  --monkey S         play at random for S seconds of game time, failing on a fault\n"
           "  --size WxH         window or frame size in pixels\n"
           "  --offline, --online  pretend the network is down or up\n"
           "  --ads MODE         adverts: house (the game's own; default), none, or fail (every load fails)\n"
           "  --gallery          every widget of the engine instead of the game\n"
           "  -h, --help         this text;  --version  the version\n";
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the value of a and steps i onto it, so the loop's own ++i goes on
        // after it. At the last word there is nothing to take and the parse fails.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--gallery") {
            o.gallery = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--offline" || a == "--online") {
            // Stays unset when neither is given; when both are, the later one counts.
            o.online = a == "--online";
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                error = "--seed needs a whole number: " + v;
                return std::nullopt;
            }
            // Tells a given seed of 1 from the default of 1.
            o.seedGiven = true;
        } else if (a == "--max-seconds" || a == "--monkey") {
            if (!value(v)) return std::nullopt;
            double s = 0;
            // "nan" and "inf" parse as numbers, but a run bounded by them never times out.
            if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0) {
                error = a + " needs a positive number: " + v;
                return std::nullopt;
            }
            (a == "--monkey" ? o.monkey : o.maxSeconds) = s;
        } else if (a == "--ads") {
            if (!value(v)) return std::nullopt;
            if (v == "house")
                o.ads = Adverts::House;
            else if (v == "none")
                o.ads = Adverts::None;
            else if (v == "fail")
                o.ads = Adverts::Fail;
            else {
                error = "--ads needs house, none or fail: " + v;
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            // Splits at the first x: "1280x720" gives 1280 and 720, while "64x64x64" fails because
            // "64x64" is not a number.
            const auto x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64 || o.width > 8192 ||
                o.height > 8192) {
                error = "--size needs WIDTHxHEIGHT in pixels (64 to 8192): " + v;
                return std::nullopt;
            }
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    // Tested after the loop so that the order of the two options does not matter.
    if (o.monkey && o.script) {
        error = "--monkey plays without a script: give one or the other";
        return std::nullopt;
    }
    return o;
}
