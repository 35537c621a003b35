// The folder a native replay plays in.
#include "tests/web/replay_folder.h"

#include <fstream>

#include "platform/host/paths.h"

std::error_code EnterReplayFolder(const std::filesystem::path& runDir,
                                  const std::filesystem::path& workDir, std::string_view depth) {
    // This one error_code runs through every step. Each later step runs only while it is still
    // clear, so the first failure is the one returned.
    std::error_code error;
    std::filesystem::create_directories(workDir, error);
    for (const char* folder : {"gfx", "logo", "levels"}) {
        if (!error) {
            std::filesystem::copy(runDir / folder, workDir / folder,
                                  std::filesystem::copy_options::recursive, error);
        }
    }
    if (!error) {
        std::filesystem::current_path(workDir, error);
    }
    if (error) {
        return error;
    }
    // This runs only after the work folder is current, so the relative path removes the copy's
    // levels/00.lvl and leaves the run folder's own file alone.
    std::filesystem::remove("levels/00.lvl", error);
    // The depth text goes into gfx\vid.cfg unchanged, so a run opens at that depth.
    std::ofstream(HostPath("gfx\\vid.cfg", PathUse::Write)) << depth;
    return {};
}
