#pragma once
// The status log shown in a read-only memo.
#include <QString>

#include <functional>

#include "device/status_log.h"

class QPlainTextEdit;

namespace tripdesk::device::ui {

class MemoLog final : public StatusLog {
public:
    // How a line or an appended word is shown (the screen's language);
    // received text is shown as it comes.
    using Shown = std::function<QString(const Text&)>;

    explicit MemoLog(QPlainTextEdit* memo, Shown shown = {}) : memo_(memo), shown_(std::move(shown)) {}
    void clear() override;
    void add_line(const Text& text) override;
    void append(const Text& text) override;
    void append_raw(const std::string& text) override;

private:
    void insert_at_end(const QString& text);
    QString shown(const Text& text) const;
    QPlainTextEdit* memo_;
    Shown shown_;
    bool after_cr_ = false;  // a line feed right after a carriage return ends no second line
};

}  // namespace tripdesk::device::ui
