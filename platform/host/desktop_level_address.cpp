// The desktop's address of the level in play: there is none to show.
#include "platform/host/level_address.h"

void ShowLevelAddress(std::string_view) {}
