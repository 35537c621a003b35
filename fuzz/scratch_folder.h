// A private folder for the files fuzz targets write on every run, kept in memory where possible.
#pragma once

#include <filesystem>

// Makes a fresh folder named prefix followed by six random characters: in /dev/shm when the
// system has that memory file system (rewriting a file on a disk file system every run costs
// more than the code under test), otherwise in the temporary folder. Aborts when it cannot.
std::filesystem::path MakeScratchFolder(const char* prefix);
