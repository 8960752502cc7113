#pragma once
// What a window says about the database's condition (damaged and moved
// aside, recovered, changes not saved and why, entries that cannot be read),
// in a language number 1-4; any other
// number gives Slovak, the texts the command line prints.
#include "store/store_notices.h"

namespace tripdesk::ui {

store::StoreNoticeTexts store_notice_texts(int language_number);

}  // namespace tripdesk::ui
