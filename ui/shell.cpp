#include "ui/shell.h"

#include "ui/captions.h"

namespace tripdesk::ui {

QString Shell::text(const char* window_class, const char* id) const {
    return window_text(window_class, id, active_language());
}

QString Shell::program_text(const std::string& text) const {
    return tripdesk::ui::program_text("Tfrm_main", text, active_language());
}

}  // namespace tripdesk::ui
