#pragma once
// Icons from the desktop's icon theme, with the style's own picture where
// the theme has none (a bare window manager, a minimal installation).
#include <QIcon>
#include <QStyle>

class QWidget;

namespace tripdesk::ui {

// The theme's icon `name`, else the widget style's `fallback`; a null icon
// when neither exists (fallback SP_CustomBase).
QIcon themed_icon(const char* name, QStyle::StandardPixmap fallback, const QWidget& widget);

}  // namespace tripdesk::ui
