// The desktop's player files: the file system keeps every save as soon as it is written.
#include "platform/host/player_files.h"

void KeepPlayerFiles() {}
