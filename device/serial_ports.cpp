/*
 * Builds the port chooser's list from the tty entries under a configurable system root plus
 * colon-separated extra paths, drops whatever the port guard refuses, and picks the USB converter
 * among them. The other functions use that list to choose the entry to preselect, the port to
 * connect to and the port to remember, comparing names in one case-blind order.
 */
#include "device/serial_ports.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

#include "common/port_guard.h"
#include "device/serial_link.h"

namespace tripdesk::device {
namespace fs = std::filesystem;

namespace {

std::vector<std::string> split_paths(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    // The <= lets the piece after a final colon be taken, and empty pieces are skipped: "a::b"
    // gives "a" and "b", and an empty text gives nothing.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(':', start), text.size());
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool sits_on_usb(const fs::path& tty_dir) {
    std::error_code ec;
    // This resolves the tty's device link to its real path, and any component starting with "usb"
    // marks a port behind a USB bus. A tty whose device link cannot be resolved fails here and
    // counts as not on USB.
    const fs::path device = fs::canonical(tty_dir / "device", ec);
    if (ec) return false;
    for (const auto& part : device) {
        if (part.string().rfind("usb", 0) == 0) return true;
    }
    return false;
}

}  // namespace

PortSources system_port_sources() {
    PortSources sources;
    if (const char* extra = std::getenv("TRIPDESK_PORTS")) sources.extra_ports = extra;
    return sources;
}

void sort_port_names(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return ::strcasecmp(a.c_str(), b.c_str()) < 0;
    });
}

PortList list_serial_ports(const PortSources& sources) {
    PortList list;
    std::vector<std::string> usb_ports;
    const fs::path class_dir = fs::path(sources.system_root) / "sys" / "class" / "tty";
    std::error_code ec;
    fs::directory_iterator it(class_dir, ec);
    if (ec) throw SerialError(kPortListErrorText, ec.value());
    const ConsoleList consoles = active_consoles(sources.system_root);
    for (const auto& entry : it) {
        const fs::path dir = entry.path();
        const std::string name = dir.filename().string();
        // The consoles are read once before the loop and passed to every check.
        if (tty_refusal(name, consoles, sources.system_root) != PortRefusal::None) continue;
        list.entries.push_back(name);
        if (sits_on_usb(dir)) usb_ports.push_back(name);
    }
    for (const auto& path : split_paths(sources.extra_ports)) {
        if (path_refusal(path, sources.system_root) == PortRefusal::None) list.entries.push_back(path);
    }
    sort_port_names(list.entries);
    sort_port_names(usb_ports);
    // usb_ports is sorted in the same order as the entries, so its front is also the first USB
    // port in the list.
    if (!usb_ports.empty()) list.converter = usb_ports.front();
    return list;
}

int preselected_entry(const std::vector<std::string>& entries, const std::string& current_port,
                      const std::string& converter) {
    if (entries.empty()) return -1;
    int selected = 0;
    // The loop starts at 1 because entry 0 is already the default, so only a later match changes
    // it.
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i] == current_port) {
            selected = static_cast<int>(i);
            break;
        }
    }
    if (!converter.empty()) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (::strcasecmp(entries[i].c_str(), converter.c_str()) == 0) return static_cast<int>(i);
        }
    }
    return selected;
}

std::string port_for_connection(const std::vector<std::string>& entries, const std::string& chooser_text,
                                const std::string& current_port) {
    const bool listed = std::find(entries.begin(), entries.end(), chooser_text) != entries.end();
    return listed ? chooser_text : current_port;
}

std::string port_to_remember(const std::string& selected_entry, const std::string& current_port) {
    // For example, an empty selection or "ab" keeps the current port, while "ttyS0" is remembered.
    return selected_entry.size() < 4 ? current_port : selected_entry;
}

}  // namespace tripdesk::device
