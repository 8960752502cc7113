/*
 * Fills the tracker windows' port combo box from the system's port list and builds the alert panel
 * beside it. The windows read the entries and the selection back as plain strings.
 */
#include "device/ui/port_chooser.h"

#include <QComboBox>
#include <QLabel>

#include "device/failure_signal.h"
#include "device/serial_link.h"
#include "device/ui/event_loop_sleeper.h"

namespace tripdesk::device::ui {

std::string fill_port_chooser(QComboBox* chooser, const PortSources& sources, const std::string& current_port,
                              const std::function<void(const Text&)>& show_error) {
    PortList list;
    try {
        list = list_serial_ports(sources);
    } catch (const IoError& e) {
        show_error(e.text());
    }
    // Signals are blocked while the entries are replaced, so clearing and refilling send the
    // window no change notifications.
    const QSignalBlocker quiet(chooser);
    chooser->clear();
    for (const auto& name : list.entries) chooser->addItem(QString::fromStdString(name));
    chooser->setCurrentIndex(preselected_entry(list.entries, current_port, list.converter));
    return list.converter;
}

std::vector<std::string> chooser_entries(const QComboBox* chooser) {
    std::vector<std::string> out;
    for (int i = 0; i < chooser->count(); ++i) out.push_back(chooser->itemText(i).toStdString());
    return out;
}

std::string selected_entry(const QComboBox* chooser) {
    const int index = chooser->currentIndex();
    // A currentIndex of -1 means no selection, and an empty chooser has no entry to read.
    return index < 0 ? std::string() : chooser->itemText(index).toStdString();
}

QLabel* make_alert_panel(QWidget* parent) {
    auto* alert = new QLabel(kAlertOff, parent);
    alert->setObjectName("pnl_alert");
    QFont bold = alert->font();
    bold.setBold(true);
    alert->setFont(bold);
    alert->setStyleSheet("color: rgb(216, 14, 19);");
    // The minimum width fits "!!!" plus a margin, so the panel's width does not follow the
    // blinking text.
    alert->setMinimumWidth(alert->fontMetrics().horizontalAdvance("!!!") + 8);
    return alert;
}

void clear_alert(QLabel* alert) { alert->setText(kAlertOff); }

void blink_alert(QLabel* alert, Sleeper& sleeper) {
    blink_failure_signal(
        [alert](const std::string& text) {
            alert->setText(QString::fromStdString(text));
            // repaint() paints each blink step at once, instead of waiting for a later pass of the
            // event loop.
            alert->repaint();
        },
        sleeper);
}

}  // namespace tripdesk::device::ui
