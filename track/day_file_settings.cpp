/*
 * Builds the day-file reading options from the FRM_MAIN settings.
 */
#include "track/day_file_settings.h"

namespace tripdesk::track {

DayFileOptions day_file_options(const app::Settings& settings) {
    return {settings.frm_main.Koeficient, settings.frm_main.Force20byte};
}

}  // namespace tripdesk::track
