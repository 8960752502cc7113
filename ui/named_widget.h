#pragma once
// A window's control made with its object name, the name the window's
// caption tables and the tests find it by.
#include <QWidget>

namespace tripdesk::ui {

template <typename W>
W* named(const char* name, QWidget* parent) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    return widget;
}

}  // namespace tripdesk::ui
