// The level in play told to the host as a query, once per change.
#include "game/shell/level_in_play.h"

#include <cstdint>
#include <utility>

#include "game/puzzle/custom/custom_level.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/level_code.h"
#include "platform/host/level_address.h"

namespace {

std::string givenTitle;

// What the query is made of, compared each frame so that the query is built only on a change.
struct Shown {
    bool custom = false;
    CustomLevelKind kind = CustomLevelKind::None;
    std::uint32_t seed = 0;
    bool operator==(const Shown&) const = default;
};

Shown InPlay() {
    if (currentScreen != static_cast<std::int32_t>(Screen::InGame) || !CustomLevelSelected()) {
        return Shown{};
    }
    const CustomLevel& level = SelectedCustomLevel();
    return Shown{true, level.kind, CurrentCustomLevelView().seed};
}

// Nothing has been told before the first call.
bool told = false;
Shown toldState;

} // namespace

void SetGivenLevelTitle(std::string title) {
    givenTitle = std::move(title);
}

const std::string& GivenLevelTitle() {
    return givenTitle;
}

std::string LevelInPlayQuery() {
    const Shown shown = InPlay();
    if (!shown.custom) {
        return {};
    }
    const CustomLevel& level = SelectedCustomLevel();
    switch (level.kind) {
    case CustomLevelKind::None:
        return {};
    case CustomLevelKind::Given:
        return "level=" + EncodeLevelCode(CodedLevel{level.cells, level.moves, givenTitle});
    case CustomLevelKind::Generated:
        if (level.daily) {
            return "daily";
        }
        return "random=" + std::to_string(shown.seed) + "&moves=" + std::to_string(level.least);
    }
    return {};
}

void ShowLevelInPlay() {
    const Shown shown = InPlay();
    if (told && shown == toldState) {
        return;
    }
    told = true;
    toldState = shown;
    ShowLevelAddress(LevelInPlayQuery());
}
