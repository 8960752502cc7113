/*
 * Looks an icon up in the desktop theme by name, falling back to the widget style's standard
 * picture.
 */
#include "app/ui/themed_icon.h"

#include <QWidget>

namespace tripdesk::ui {

QIcon themed_icon(const char* name, QStyle::StandardPixmap fallback, const QWidget& widget) {
    const QIcon own = fallback == QStyle::SP_CustomBase ? QIcon() : widget.style()->standardIcon(fallback, nullptr, &widget);
    return QIcon::fromTheme(QString::fromLatin1(name), own);
}

}  // namespace tripdesk::ui
