#pragma once
// A new file under a name no other file has, for writing a result that is
// renamed into place once complete. Unlike mkstemp(), which always gives
// 0600, the file gets the permission bits the caller asks for less the
// user's umask, as any file a program creates.
//
// Plain C++ without the rest of the program: the device library compiles it
// in as well.
#include <sys/types.h>

#include <string>

namespace tripdesk {

// Creates "<prefix>" followed by six random letters and digits, opened for
// writing. Returns the descriptor and sets path, or -1 with errno set.
int create_unique_file(const std::string& prefix, mode_t mode, std::string& path);

}  // namespace tripdesk
