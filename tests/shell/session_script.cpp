// Parser of recorded sessions: one timed message per line.
#include "tests/shell/session_script.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// Matches the name exactly and case-sensitively against the four known keys; on no match key is
// left untouched and false is returned.
bool ParseKey(const std::string& name, WPARAM& key) {
    struct Named {
        const char* name;
        WPARAM key;
    };
    constexpr Named kKeys[] = {
        {"ESCAPE", VK_ESCAPE}, {"END", VK_END}, {"SPACE", VK_SPACE}, {"RETURN", VK_RETURN}};
    for (const Named& named : kKeys) {
        if (name == named.name) {
            key = named.key;
            return true;
        }
    }
    return false;
}

bool ParseLine(const std::string& line, TimedMessage& out) {
    std::istringstream in(line);
    std::string what;
    // The tick is read as an unsigned DWORD first, so a line missing either the tick or the word
    // fails here before any field is set.
    if (!(in >> out.tick >> what)) {
        return false;
    }
    out.wParam = 0;
    out.lParam = 0;
    if (what == "move") {
        int x = 0;
        int y = 0;
        // Each coordinate must fit in 16 bits because MAKELPARAM packs it into a WORD: "move 70000
        // 5" is refused instead of wrapping.
        if (!(in >> x >> y) || x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF) {
            return false;
        }
        out.message = WM_MOUSEMOVE;
        out.lParam = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    } else if (what == "ldown" || what == "lup" || what == "rdown" || what == "rup") {
        constexpr UINT kButtons[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};
        // The first letter picks right (2) or left (0) and an "up" ending adds 1, so "rup" gives 2
        // + 1 = 3, WM_RBUTTONUP. Button lines carry no position, so lParam stays 0.
        const int index = (what[0] == 'r' ? 2 : 0) + (what.ends_with("up") ? 1 : 0);
        out.message = kButtons[index];
    } else if (what == "key" || what == "keyup") {
        std::string name;
        // ParseKey writes wParam only when the name is known, so a bad name leaves it at 0 and
        // fails the line.
        if (!(in >> name) || !ParseKey(name, out.wParam)) {
            return false;
        }
        out.message = what == "key" ? WM_KEYDOWN : WM_KEYUP;
    } else {
        return false;
    }
    // Any word after the expected arguments makes the line malformed; for example, "10 ldown 5" is
    // refused.
    std::string rest;
    return !(in >> rest);
}

} // namespace

bool ParseSession(std::string_view text, std::vector<TimedMessage>& out) {
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        // Lines of only spaces, tabs or CR (from Windows line ends) count as blank, and a '#'
        // after leading whitespace still marks a comment line.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        TimedMessage message{};
        if (!ParseLine(line, message)) {
            // Parsing stops at the first bad line, but the messages from earlier lines stay
            // appended to out.
            return false;
        }
        out.push_back(message);
    }
    return true;
}

bool ReadSessionFile(const char* path, std::vector<TimedMessage>& out) {
    std::ifstream file(path, std::ios::binary);
    // Binary mode keeps any CR, which the word reads in ParseLine skip as whitespace. A file that
    // cannot be opened yields empty text and therefore false.
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return !text.empty() && ParseSession(text, out);
}
