#pragma once
// Questions to the file system and whole-file reads, in one place so every
// subsystem asks them the same way.
#include <cstddef>
#include <string>

namespace tripdesk {

// True when `path` names a regular file (after following links).
bool is_file(const std::string& path);

// True when `path` names a folder (after following links).
bool is_folder(const std::string& path);

// Creates `folder` with every missing parent; nothing when it is there
// already. Throws IoError "folder: reason".
void create_folders(const std::string& folder);

// As create_folders, for a folder only offered (a dialog's starting place):
// false instead of an error, since writing there later says why it failed.
bool try_create_folders(const std::string& folder);

// Creates the folder a file is to be written into, as create_folders.
void create_parent_folder(const std::string& file_path);

// Reads the whole file into `buffer`, reusing its capacity (a loop over many
// files allocates once); throws IoError.
void read_whole_file_into(const std::string& path, std::string& buffer);

// Reads a whole file into memory; throws IoError.
std::string read_whole_file(const std::string& path);

// At most limit bytes from the start of a regular file; anything else (a
// folder, a device such as /dev/zero, a pipe) reads as empty, for it may
// never end. Throws IoError.
std::string read_regular_file_start(const std::string& path, size_t limit);

}  // namespace tripdesk
