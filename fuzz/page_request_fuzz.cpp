// The page server's reading of a request head: whatever the bytes, a file is
// handed out only under the secret first segment, to the server's own Host,
// and only a name directly inside the served folder.
#include "export/html/page_request.h"
#include "fuzz/fuzz_support.h"

using tripdesk::fuzz::expect;

namespace {
constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kHost = "127.0.0.1:8080";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view head = tripdesk::fuzz::as_text(data, size);
    const tripdesk::html::PageRoute route = tripdesk::html::route_request(head, kToken, kHost);
    expect(*tripdesk::html::status_text(route.status) != '\0', "every answer has a status line");
    if (route.status == 200) {
        expect(tripdesk::html::is_servable_name(route.file_name), "only a servable name is handed out");
        expect(route.file_name.find('/') == std::string::npos, "nothing outside the folder");
        expect(head.find(kToken) != std::string_view::npos, "nothing without the token");
        expect(head.find(kHost) != std::string_view::npos, "nothing to another Host");
    }
    return 0;
}
