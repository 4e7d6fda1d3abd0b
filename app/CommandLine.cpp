/*
 * Turns the program's arguments into a CommandLine, or into one message that says what is wrong
 * with them. Parse walks the list once, matching each argument against the known flags, and pulls
 * a flag's value from the next argument when it takes one. Text values go straight into their
 * fields, while numbers pass through the small parsers first, which reject anything but a
 * complete, in-range number. The first mistake ends the walk, and checks that concern two flags
 * together wait until all arguments have been read. The caller must look at the error before using
 * the result, because a failed parse still returns a partly filled object.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Succeeds only if the whole text is one finite number: "2.5" and "1e3" pass, while "2.5s" fails
// because strtod stops at the "s", short of the end. The output is written even on failure, so
// callers must go by the returned bool.
bool ParseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    // strtod reports a range error only through errno and never resets it, so an error left by an
    // earlier call would otherwise reject a good number.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test: strtod converts nothing and leaves end at the start, which is
    // also the end of an empty string. The isfinite test turns away "inf" and "nan", which strtod
    // accepts as numbers.
    return !text.empty() && end == text.c_str() + text.size() && errno == 0 && std::isfinite(value);
}

// Digits only: strtoull alone would take " -3" as a huge count.
bool ParseCount(const std::string& text, unsigned long long& value) {
    // An empty string contains no wrong character, so the search alone would let it through.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text.c_str(), &end, 10);
    // With digits only, what can still fail is overflow: 18446744073709551616, one past the 64-bit
    // maximum, sets errno to ERANGE and is refused rather than clamped.
    return end == text.c_str() + text.size() && errno == 0;
}

// A run's length or a screenshot's moment, in simulated seconds: from 0 to an hour of play,
// far past any level, so that a slip of the finger cannot start a run that never ends.
constexpr double c_MaxSeconds = 3600.0;

// The range is checked after the value is stored, so "7200" returns false yet leaves 7200 in the
// caller's field; Parse sets an error in that case. Refusing negatives also keeps a typed value
// apart from the -1 that means no time limit.
bool ParseSeconds(const std::string& text, double& value) {
    return ParseNumber(text, value) && value >= 0.0 && value <= c_MaxSeconds;
}

// A level seed is an int of the settings store; a level number one the store keeps.
constexpr unsigned long long c_MaxLevelSeed = 2147483647;
// Both limits fit in an int, which is what makes the casts in Parse lossless.
constexpr unsigned long long c_MaxStartLevel = 1000000;

// The 3600 here and in the usage text is written by hand, so a change to c_MaxSeconds has to be
// repeated in both.
std::string SecondsMistake(const std::string& flag, const std::string& text) {
    return flag + " takes a number of seconds from 0 to 3600, not \"" + text + "\"";
}

} // namespace

// Returns a string literal, so the pointer stays valid for the whole run and nobody frees it. The
// flags and limits listed here are not derived from Parse; a new flag or a changed default must be
// edited in both places.
const char* CommandLine::Usage() {
    return "Usage: cascade [options]\n"
           "  (no option)        open the game window; without a display, the built-in player\n"
           "                     plays 3 levels headless and says how to see the game\n"
           "  --headless         no window and no sound device; a virtual clock\n"
           "  --seconds S        stop after S simulated seconds (0 to 3600)\n"
           "  --frames N         stop after N frames\n"
           "  --seed N           seed the random generator: the same seed builds the same level\n"
           "  --level-seed S     build and play the level of seed S first (a report's\n"
           "                     level_seed; 0 to 2147483647)\n"
           "  --start-level N    set the saved level to N (>= 1) before the game starts\n"
           "  --data-dir DIR     where the settings store lives (default: the XDG data dir)\n"
           "  --show-store       print every key of the settings store as key=value, read-only\n"
           "  --screenshot FILE  render offscreen, write the frame at --at seconds to FILE (PNG)\n"
           "  --at S             the simulated second the screenshot shows (0 to 3600, default: "
           "1)\n"
           "  --autoplay         a built-in player taps Play, pours and steers like a person\n"
           "  --levels N         with --autoplay: play N levels in a row, then exit\n"
           "  --autoplay-policy P  with --autoplay: careful (aims at the gates, the default)\n"
           "                     or center (never steers)\n"
           "  --report FILE      with --autoplay: write each level to FILE as a JSON line\n"
           "  --dump-level FILE  after the level is built, write it to FILE as JSON\n"
           "  --watch-tuning     reload the tuning files when they change (next level)\n"
           "  --frame-stats      with --headless: print the frames' wall times at the end\n"
           "  --draw-list        with --headless: build each frame's draw list as a window\n"
           "                     would, drawing nothing (a benchmark's like with like)\n"
           "  --write-icon FILE  write the game's icon (256 px PNG) to FILE, and exit\n"
           "  --demo NAME        run an engine demo scene instead of the game (physics)\n"
           "  --cohort NAME      the A/B cohort the publisher services hand out\n"
           "  --no-ads           no interstitial, rewarded video or banner is ever ready\n"
           "                     (the default: there is no ad network)\n"
           "  --test-ads         for testers: show the publisher's stand-in ads (cards and\n"
           "                     banner); the debug panel switches them too\n"
           "  --skip-rewarded    with --test-ads and no window: rewarded videos count as\n"
           "                     skipped\n"
           "  --consent-applies  the publisher services say consent rules apply to the player\n"
           "  --verbose          print the log's debug lines (normal events) as well\n"
           "  --help             print this help, and exit\n"
           "  --version          print the version and the commit it was built from, and exit\n"
           "\n"
           "In the window:\n"
           "  mouse              the finger: press to pour, drag to steer, click the buttons\n"
           "  F11                full screen, and back (the window keeps the size you leave it)\n"
           "  Escape             in a level: pause (the settings popup), and again to resume;\n"
           "                     elsewhere: close the screen on top (the debug panel, settings)\n"
           "  F1 or `            the debug panel (on a phone: four quick taps bottom left)\n";
}

// Flags may come in any order, and when one that takes a value is repeated, the last value wins.
CommandLine CommandLine::Parse(const std::vector<std::string>& arguments, std::string& error) {
    CommandLine line;
    // The loop below runs only while the error is empty, so a message left in the caller's string
    // would stop it before the first argument.
    error.clear();
    // Kept local because having no ads is already the default; the flag matters only for the
    // conflict check at the end.
    bool noAds = false;
    for (std::size_t i = 0; i < arguments.size() && error.empty(); ++i) {
        const std::string& flag = arguments[i];
        // Takes the argument after the flag and moves the index onto it, so the loop's own
        // increment then skips it: for `--frames 60`, i goes from 0 to 1 here and to 2 in the
        // loop. On failure it sets the error itself and leaves the output untouched. Only a double
        // dash counts as a flag, so `--seconds -5` gets through and is refused by the range check
        // instead.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = flag + " needs a value";
                return false;
            }
            // A value left out is not taken from the next flag: `--data-dir --autoplay` would
            // otherwise save into a folder called "--autoplay" and play with no player.
            if (arguments[i + 1].rfind("--", 0) == 0) {
                error = flag + " needs a value, not the flag " + arguments[i + 1];
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--show-store") {
            line.showStore = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing carries on after this, so a mistake later in the line is still reported in
            // place of the help.
            line.help = true;
        } else if (flag == "--version") {
            line.version = true;
        } else if (flag == "--seconds") {
            // The && matters: when the value is missing, the message already set must not be
            // replaced by one about an empty number.
            if (value(text) && !ParseSeconds(text, line.seconds)) {
                error = SecondsMistake(flag, text);
            }
        } else if (flag == "--frames") {
            unsigned long long count = 0;
            if (value(text)) {
                // A count above the long long maximum could turn negative in the cast, and a
                // negative frame count means no limit.
                if (ParseCount(text, count) &&
                    count <=
                        static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
                    line.frames = static_cast<long long>(count);
                } else {
                    error = "--frames takes a whole number of frames, not \"" + text + "\"";
                }
            }
        } else if (flag == "--seed") {
            unsigned long long seed = 0;
            if (value(text)) {
                if (ParseCount(text, seed)) {
                    // The field is optional, so a seed of 0 stays distinct from no seed at all.
                    line.seed = seed;
                } else {
                    error = "--seed takes a whole number >= 0, not \"" + text + "\"";
                }
            }
        } else if (flag == "--level-seed") {
            unsigned long long seed = 0;
            if (value(text)) {
                if (ParseCount(text, seed) && seed <= c_MaxLevelSeed) {
                    line.levelSeed = static_cast<int>(seed);
                } else {
                    error = "--level-seed takes a whole number from 0 to " +
                            std::to_string(c_MaxLevelSeed) + ", not \"" + text + "\"";
                }
            }
        } else if (flag == "--start-level") {
            unsigned long long level = 0;
            if (value(text)) {
                if (ParseCount(text, level) && level >= 1 && level <= c_MaxStartLevel) {
                    line.startLevel = static_cast<int>(level);
                } else {
                    error = "--start-level takes a level number from 1 to " +
                            std::to_string(c_MaxStartLevel) + ", not \"" + text + "\"";
                }
            }
        } else if (flag == "--data-dir") {
            // An empty argument, as from an unset shell variable in quotes, is a mistake here: an
            // empty field means the default folder, so the run would quietly use another store
            // than the one asked for.
            if (value(line.dataDir) && line.dataDir.empty()) {
                error = "--data-dir needs a folder";
            }
        } else if (flag == "--autoplay") {
            line.autoplay = true;
        } else if (flag == "--levels") {
            unsigned long long count = 0;
            if (value(text)) {
                if (ParseCount(text, count) && count >= 1 && count <= 100000) {
                    line.levels = static_cast<int>(count);
                } else {
                    error = "--levels takes a whole number of levels >= 1, not \"" + text + "\"";
                }
            }
        } else if (flag == "--autoplay-policy") {
            // The text lands in the field before it is checked, so a wrong policy remains there
            // beside the error.
            if (value(line.autoplayPolicy) && line.autoplayPolicy != "careful" &&
                line.autoplayPolicy != "center") {
                error = "--autoplay-policy takes careful or center, not \"" + line.autoplayPolicy +
                        "\"";
            }
        } else if (flag == "--watch-tuning") {
            line.watchTuning = true;
        } else if (flag == "--write-icon") {
            // The caller reads an empty name as the option not being given, so without this check
            // the request would be silently ignored. The other file options follow the same rule.
            if (value(line.writeIcon) && line.writeIcon.empty()) {
                error = "--write-icon needs a file name";
            }
        } else if (flag == "--frame-stats") {
            line.frameStats = true;
        } else if (flag == "--draw-list") {
            line.drawList = true;
        } else if (flag == "--report") {
            if (value(line.report) && line.report.empty()) {
                error = "--report needs a file name";
            }
        } else if (flag == "--dump-level") {
            if (value(line.dumpLevel) && line.dumpLevel.empty()) {
                error = "--dump-level needs a file name";
            }
        } else if (flag == "--demo") {
            if (value(line.demo) && line.demo.empty()) {
                error = "--demo needs a demo name";
            }
        } else if (flag == "--cohort") {
            // The result can be ignored because a missing value has already set the error. An
            // empty name is accepted and means the saved cohort.
            value(line.cohort);
        } else if (flag == "--no-ads") {
            noAds = true;
        } else if (flag == "--test-ads") {
            line.testAds = true;
        } else if (flag == "--verbose") {
            line.verbose = true;
        } else if (flag == "--skip-rewarded") {
            // This field starts out true, so the flag clears it where the other switches set
            // theirs.
            line.rewardedWatched = false;
        } else if (flag == "--consent-applies") {
            line.consentApplies = true;
        } else if (flag == "--screenshot") {
            if (value(line.screenshot) && line.screenshot.empty()) {
                error = "--screenshot needs a file name";
            }
        } else if (flag == "--at") {
            if (value(text) && !ParseSeconds(text, line.at)) {
                error = SecondsMistake(flag, text);
            }
        } else {
            // There are no positional arguments: a stray word or an empty argument ends up here
            // too.
            error = "unknown option \"" + flag + "\"";
        }
    }
    // Checked after the loop so that `--report FILE --autoplay` works as well as the reverse
    // order. Testing the error first keeps an earlier message from being overwritten.
    if (error.empty() && !line.report.empty() && !line.autoplay) {
        error = "--report needs --autoplay: it records the levels the built-in player plays";
    }
    if (error.empty() && noAds && line.testAds) {
        error = "--no-ads and --test-ads ask for opposite things: no ads is the default, so "
                "--test-ads alone shows the stand-in ads";
    }
    return line;
}
