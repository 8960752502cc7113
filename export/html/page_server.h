#pragma once
// A small HTTP server on the loopback interface that hands out the map pages
// of one folder, so a page opened in the browser has an http origin and its
// tile requests carry a Referer. It listens on 127.0.0.1 at a port the system
// picks, answers GET and HEAD with the regular files directly inside the
// folder (never a symbolic link, a subfolder or a hidden file), and only
// under a random first path segment, so other users of the machine cannot
// read the pages by trying ports.
//
// Slow or hostile clients hold up no one: one thread reads every request
// head as it arrives, each head must be complete within 5 s of the
// connection and each reply sent within 30 s; the oldest silent connection
// makes room for a new one; replies have a thread each, and other users of
// the machine get a few of those apart from the ones kept for the program's
// own user (its browser). The destructor stops every thread.
#include <memory>
#include <string>

namespace tripdesk::html {

class PageServer {
public:
    // Throws IoError when it cannot listen.
    PageServer();
    ~PageServer();
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    // Serves the folder that holds the page from now on (in place of the one
    // before) and returns the page's address.
    std::string page_url(const std::string& page_path);

    int port() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tripdesk::html
