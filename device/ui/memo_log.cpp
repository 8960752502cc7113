#include "device/ui/memo_log.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "ui/job_runner.h"

namespace tripdesk::device::ui {

// An exchange with the tracker logs from its worker thread: each entry is
// written on the window thread, in order, before the exchange goes on.

void MemoLog::clear() {
    tripdesk::ui::run_on_window_thread([&] {
        memo_->clear();
        after_cr_ = false;
    });
}

void MemoLog::add_line(const Text& text) {
    tripdesk::ui::run_on_window_thread([&] {
        memo_->appendPlainText(shown(text));
        after_cr_ = false;
    });
}

void MemoLog::append(const Text& text) {
    tripdesk::ui::run_on_window_thread([&] {
        insert_at_end(" " + shown(text));
        after_cr_ = false;
    });
}

void MemoLog::append_raw(const std::string& text) {
    tripdesk::ui::run_on_window_thread([&] {
        // Received bytes are shown one character per byte, line breaks as breaks.
        QString shown;
        for (const char c : text) {
            const bool second_half_of_crlf = c == '\n' && after_cr_;
            after_cr_ = c == '\r';
            if (second_half_of_crlf) continue;
            shown += (c == '\r' || c == '\n') ? QChar('\n') : QChar::fromLatin1(c);
        }
        insert_at_end(shown);
    });
}

QString MemoLog::shown(const Text& text) const {
    return shown_ ? shown_(text) : QString::fromStdString(text.slovak());
}

void MemoLog::insert_at_end(const QString& text) {
    QTextCursor cursor(memo_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    memo_->verticalScrollBar()->setValue(memo_->verticalScrollBar()->maximum());
}

}  // namespace tripdesk::device::ui
