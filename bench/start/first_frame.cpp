// Starts a program and times, from the X server's side, when its first window is mapped and when
// the first picture is drawn into it (the DAMAGE extension reports every drawing into a window).
// Only the program's own windows count (their _NET_WM_PID names it), not the frames and
// decorations that a window manager draws around them.
//
// Usage: plonka_first_frame [--dir DIR] [--stdout FILE] [--stderr FILE] [--pid-file FILE]
//                           -- PROGRAM [ARGUMENTS...]
// Prints "start to window mapped: N ms" and "start to first frame shown: N ms", measured from just
// before the program is spawned, and leaves the program running. The display is $DISPLAY (a
// private Xvfb, with or without a window manager). Exits 1 when the program ends or nothing is
// drawn within 20 s.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kDamageQueryVersion = 0;
constexpr std::uint8_t kDamageCreate = 1;
constexpr std::uint8_t kReportRawRectangles = 0;
constexpr auto kGiveUpAfter = std::chrono::seconds(20);

xcb_extension_t damageExtension = {"DAMAGE", 0};

struct Options {
    const char* dir = nullptr;
    const char* out = nullptr;
    const char* err = nullptr;
    const char* pidFile = nullptr;
    std::vector<char*> program;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const char** target = arg == "--dir"        ? &options.dir
                              : arg == "--stdout"   ? &options.out
                              : arg == "--stderr"   ? &options.err
                              : arg == "--pid-file" ? &options.pidFile
                                                    : nullptr;
        if (target == nullptr) {
            return std::nullopt;
        }
        *target = argv[++i];
    }
    for (; i < argc; ++i) {
        options.program.push_back(argv[i]);
    }
    if (options.program.empty()) {
        return std::nullopt;
    }
    options.program.push_back(nullptr);
    return options;
}

// Sends one DAMAGE request of the given minor code with the body after its four-byte header.
template <typename Body>
unsigned SendDamageRequest(xcb_connection_t* connection, std::uint8_t minor, Body& body,
                           bool isVoid) {
    // xcb uses the two entries before the request's own for its framing.
    std::array<iovec, 3> parts{};
    parts[2].iov_base = &body;
    parts[2].iov_len = sizeof body;
    const xcb_protocol_request_t request{1, &damageExtension, minor,
                                         isVoid ? std::uint8_t{1} : std::uint8_t{0}};
    return xcb_send_request(connection, isVoid ? 0 : XCB_REQUEST_CHECKED, &parts[2], &request);
}

struct QueryVersionRequest {
    std::uint8_t major;
    std::uint8_t minor;
    std::uint16_t length;
    std::uint32_t clientMajor;
    std::uint32_t clientMinor;
};

struct CreateRequest {
    std::uint8_t major;
    std::uint8_t minor;
    std::uint16_t length;
    std::uint32_t damage;
    std::uint32_t drawable;
    std::uint8_t level;
    std::uint8_t pad[3];
};

// Negotiates the extension's version, as the server requires before any other request.
bool StartDamage(xcb_connection_t* connection) {
    QueryVersionRequest body{0, 0, 0, 1, 1};
    const unsigned sequence = SendDamageRequest(connection, kDamageQueryVersion, body, false);
    xcb_generic_error_t* error = nullptr;
    void* reply = xcb_wait_for_reply(connection, sequence, &error);
    std::free(error);
    std::free(reply);
    return reply != nullptr;
}

// A window whose drawing is watched. The server reports the whole of a window that is already
// viewable as damaged when the watch starts: that report is not a frame.
struct Watch {
    xcb_window_t window = 0;
    std::uint16_t createSequence = 0;
    bool viewableAtCreate = false;
    // Whether the started program owns the window; unknown until first asked.
    std::optional<bool> programs;
};

// Whether the event was generated before the server handled the request of the given sequence
// (an event carries the sequence of this client's last request handled before it).
bool CameBefore(std::uint16_t eventSequence, std::uint16_t requestSequence) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(eventSequence - requestSequence)) <
           0;
}

// Watches a new top-level window's drawing, and its mapping also after a window manager has
// moved it into a frame of its own.
Watch WatchDrawing(xcb_connection_t* connection, xcb_window_t window) {
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    CreateRequest body{0, 0, 0, xcb_generate_id(connection), window, kReportRawRectangles, {}};
    const unsigned sequence = SendDamageRequest(connection, kDamageCreate, body, true);
    // A request after it, so that drawing handled later carries a later sequence than the
    // damage of a window that was viewable already.
    xcb_discard_reply(connection, xcb_get_input_focus(connection).sequence);
    xcb_flush(connection);
    return Watch{window, static_cast<std::uint16_t>(sequence), false, std::nullopt};
}

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Whether the window's _NET_WM_PID is the program's process; asked once per window (the program
// sets it before it maps or draws into the window).
bool OwnedBy(xcb_connection_t* connection, xcb_atom_t pidAtom, Watch& watch, pid_t pid) {
    if (!watch.programs) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, watch.window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        std::uint32_t owner = 0;
        if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 4) {
            std::memcpy(&owner, xcb_get_property_value(reply), sizeof owner);
        }
        std::free(reply);
        watch.programs = owner == static_cast<std::uint32_t>(pid);
    }
    return *watch.programs;
}

Watch* FindWatch(std::vector<Watch>& watches, xcb_window_t window) {
    const auto found = std::ranges::find(watches, window, &Watch::window);
    return found == watches.end() ? nullptr : &*found;
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::optional<pid_t> Spawn(const Options& options) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.out != nullptr) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.out,
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (options.err != nullptr) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.err,
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    // After the files, so that their names are taken from this program's folder.
    if (options.dir != nullptr) {
        posix_spawn_file_actions_addchdir_np(&actions, options.dir);
    }
    pid_t pid = 0;
    const int failed =
        posix_spawnp(&pid, options.program[0], &actions, nullptr, options.program.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return std::nullopt;
    }
    return pid;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fputs("usage: plonka_first_frame [--dir DIR] [--stdout FILE] [--stderr FILE] "
                   "[--pid-file FILE] -- PROGRAM [ARGUMENTS...]\n",
                   stderr);
        return 2;
    }
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) {
        std::fputs("plonka_first_frame: no X display\n", stderr);
        return 1;
    }
    const xcb_query_extension_reply_t* damage =
        xcb_get_extension_data(connection.get(), &damageExtension);
    if (damage == nullptr || damage->present == 0 || !StartDamage(connection.get())) {
        std::fputs("plonka_first_frame: the X server has no DAMAGE extension\n", stderr);
        return 1;
    }
    const xcb_atom_t pidAtom = InternAtom(connection.get(), "_NET_WM_PID");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection.get(), root, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()),
                                        nullptr));

    const Clock::time_point start = Clock::now();
    const std::optional<pid_t> pid = Spawn(*options);
    if (!pid) {
        std::fprintf(stderr, "plonka_first_frame: cannot start %s\n", options->program[0]);
        return 1;
    }
    if (options->pidFile != nullptr) {
        if (std::FILE* file = std::fopen(options->pidFile, "w")) {
            std::fprintf(file, "%d\n", static_cast<int>(*pid));
            std::fclose(file);
        }
    }

    std::optional<double> mapped;
    std::vector<Watch> watches;
    pollfd watched{xcb_get_file_descriptor(connection.get()), POLLIN, 0};
    while (Clock::now() - start < kGiveUpAfter) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection.get())) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                   &std::free);
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                watches.push_back(WatchDrawing(
                    connection.get(), reinterpret_cast<xcb_create_notify_event_t*>(event)->window));
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                Watch* watch = FindWatch(watches, map->window);
                if (watch == nullptr) {
                    continue;
                }
                if (CameBefore(map->sequence, watch->createSequence)) {
                    watch->viewableAtCreate = true;
                }
                if (!mapped && OwnedBy(connection.get(), pidAtom, *watch, *pid)) {
                    mapped = MillisecondsSince(start);
                }
            } else if (type == damage->first_event) {
                // The drawable follows the event's type, level and sequence.
                xcb_window_t drawn = 0;
                std::memcpy(&drawn, reinterpret_cast<const std::uint8_t*>(event) + 4, sizeof drawn);
                Watch* watch = FindWatch(watches, drawn);
                if (watch == nullptr ||
                    (watch->viewableAtCreate && event->sequence == watch->createSequence) ||
                    !OwnedBy(connection.get(), pidAtom, *watch, *pid)) {
                    continue;
                }
                const double shown = MillisecondsSince(start);
                std::printf("start to window mapped: %.1f ms\n", mapped.value_or(shown));
                std::printf("start to first frame shown: %.1f ms\n", shown);
                return 0;
            }
        }
        if (xcb_connection_has_error(connection.get()) != 0) {
            break;
        }
        int status = 0;
        if (waitpid(*pid, &status, WNOHANG) == *pid) {
            std::fputs("plonka_first_frame: the program ended before it drew a frame\n", stderr);
            return 1;
        }
        poll(&watched, 1, 10);
    }
    std::fputs("plonka_first_frame: no frame was drawn\n", stderr);
    return 1;
}
