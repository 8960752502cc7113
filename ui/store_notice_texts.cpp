/*
 * Builds the database-condition notice texts for one language by looking up each message id in the
 * "Tfrm_main" window's texts.
 */
#include "ui/store_notice_texts.h"

#include "app/languages.h"

namespace tripdesk::ui {

store::StoreNoticeTexts store_notice_texts(int language_number) {
    const auto in = [language_number](const char* id) {
        // A missing text becomes an empty string rather than an error.
        return app::window_text("Tfrm_main", id, language_number).value_or(std::string());
    };
    // Brace initialization fills the members by position, so these ids must stay in
    // StoreNoticeTexts' member order.
    return {in("msg_db_damaged"),         in("msg_db_damaged_kept"),    in("msg_db_read_only"),
            in("msg_db_newer_version"),   in("msg_db_cannot_open"),     in("msg_db_recovered"),
            in("msg_db_recovered_table"), in("msg_db_lost_unknown"),    in("msg_db_table_drivers"),
            in("msg_db_table_odometer"),  in("msg_db_table_trips"),     in("msg_db_table_addresses"),
            in("msg_db_in_use"),          in("msg_db_unreadable"),      in("msg_db_cache_not_saved")};
}

}  // namespace tripdesk::ui
