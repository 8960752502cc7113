#pragma once
// The tables of the windows outside app/languages.cpp, one file each
// (app/translations/<window>.cpp); app/languages.cpp lists them all.
#include <span>

#include "app/languages.h"

namespace tripdesk::app::translations {

std::span<const CaptionRow> frm_pozn();
std::span<const CaptionRow> frm_casokno();
std::span<const CaptionRow> frm_sukjaz();

}  // namespace tripdesk::app::translations
