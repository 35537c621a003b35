// The level in play as the host shows it (a browser's address), and a given level's title.
#pragma once

#include <string>

// The title of the level given on the command line (from its code), shown in place of the level
// number; empty for none.
void SetGivenLevelTitle(std::string title);
const std::string& GivenLevelTitle();

// The query that names the level in play: "level=CODE" for a given level (its code, title
// included), "random=SEED&moves=N" for a generated one (the seed of the level on the board or in
// the making), "daily" for the level of the day; empty for the game's own levels and any screen
// but the in-game one.
std::string LevelInPlayQuery();

// Tells the host the level in play whenever it has changed since the last call.
void ShowLevelInPlay();
