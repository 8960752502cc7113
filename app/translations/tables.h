#pragma once
// The tables of the windows outside app/languages.cpp, one file each
// (app/translations/<window>.cpp); app/languages.cpp lists them all.
#include <span>

#include "app/languages.h"

namespace tripdesk::app::translations {

std::span<const CaptionRow> frm_pozn();
std::span<const CaptionRow> frm_casokno();
std::span<const CaptionRow> frm_sukjaz();
std::span<const CaptionRow> frm_nmea();
std::span<const CaptionRow> frm_swup();
std::span<const CaptionRow> frm_dlr4470();
// The main window's texts built while exports and card operations run.
std::span<const CaptionRow> frm_main_run_time();
// The serial link's errors, in the identification and firmware windows.
std::span<const CaptionRow> serial_errors();
std::span<const CaptionRow> frm_dennik();

}  // namespace tripdesk::app::translations
