// What every host does with the address of the level in play: a browser shows it in the page's
// address, so that it can be shared; a desktop has no address.
#pragma once

#include <string_view>

// The level in play as a query (as "level=CODE", "random=SEED&moves=N" or "daily"), empty for the
// game's own levels. Takes effect at once, without reloading anything.
void ShowLevelAddress(std::string_view query);
