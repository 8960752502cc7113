#pragma once
// A small HTTP server on the loopback interface that hands out the map page
// the program opened last, so a page opened in the browser has an http
// origin and its tile requests carry a Referer. It listens on 127.0.0.1 at a
// port the system picks and answers GET and HEAD with that one page (a
// regular file, never through a symbolic link) and nothing else of its
// folder, and only under a random first path segment made new for every
// page, so other users of the machine cannot read it by trying ports, and
// an address seen once opens no later page.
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

    // Serves the page from now on, in place of the one before (whose address
    // then answers nothing), and returns its address.
    std::string page_url(const std::string& page_path);

    int port() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tripdesk::html
