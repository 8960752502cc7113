#include "ui/qt_desktop.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTreeView>
#include <QUrl>

#include "app/volumes.h"
#include "common/io_error.h"
#include "export/html/page_server.h"
#include "ui/job_runner.h"

namespace tripdesk::ui {

namespace {

// Qt's file list writes the dates in the system's locale (English month
// names under a C or English system); this shows them in the dialog's own,
// the program's language.
class DatesInLocale final : public QIdentityProxyModel {
public:
    DatesInLocale(const QLocale& locale, QObject* parent) : QIdentityProxyModel(parent), locale_(locale) {}

    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int kModifiedColumn = 3;  // QFileSystemModel's "Date Modified"
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && index.column() == kModifiedColumn)
            return locale_.toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    QLocale locale_;
};

// Qt's own file dialog lists the files in detail; every column gets the
// width of its contents (long file names, translated headings and dates are
// wider than the dialog's fixed columns), and the list scrolls sideways
// where the dialog is too narrow for them all. The places beside the list
// keep their names whole ("Computer" was cut in English and German).
void fit_columns(QFileDialog& dialog) {
    dialog.setViewMode(QFileDialog::Detail);
    if (auto* sidebar = dialog.findChild<QListView*>("sidebar")) {
        const int entries = static_cast<const QAbstractItemView*>(sidebar)->sizeHintForColumn(0);
        sidebar->setMinimumWidth(entries + 2 * sidebar->frameWidth());
    }
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (!view) return;  // the desktop's own dialog
    QHeaderView* header = view->header();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(false);
    // Room for the name beside the other columns, within the screen.
    QSize size = dialog.sizeHint().expandedTo(QSize(820, 480));
    if (const QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog.resize(size);
}

QString run_dialog(QFileDialog& dialog) {
    dialog.setProxyModel(new DatesInLocale(dialog.locale(), &dialog));
    fit_columns(dialog);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                     : QString();
}

QString run_file_dialog(QWidget* parent, const FileDialog& d, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, d.caption, d.start(), d.filter.section('|', 0, 0));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!d.default_suffix.isEmpty()) dialog.setDefaultSuffix(d.default_suffix);
    return run_dialog(dialog);
}

}  // namespace

QString QtDesktop::open_file(QWidget* parent, const FileDialog& dialog) {
    return run_file_dialog(parent, dialog, QFileDialog::AcceptOpen);
}

QString QtDesktop::save_file(QWidget* parent, const FileDialog& dialog) {
    return run_file_dialog(parent, dialog, QFileDialog::AcceptSave);
}

QString QtDesktop::choose_folder(QWidget* parent, const QString& prompt, const QString& start) {
    QFileDialog dialog(parent, prompt, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return run_dialog(dialog);
}

// As QMessageBox's own static functions build their boxes: the buttons in
// order, the default one the requested button or else the first accepting one.
QMessageBox::StandardButton QtDesktop::message_box(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(request.icon, request.title, request.text, QMessageBox::NoButton, parent);
    auto* button_box = box.findChild<QDialogButtonBox*>();
    for (uint mask = QMessageBox::FirstButton; mask <= QMessageBox::LastButton; mask <<= 1) {
        const uint standard = request.buttons & mask;
        if (!standard) continue;
        QPushButton* button = box.addButton(static_cast<QMessageBox::StandardButton>(standard));
        if (box.defaultButton()) continue;
        if ((request.default_button == QMessageBox::NoButton &&
             button_box->buttonRole(button) == QDialogButtonBox::AcceptRole) ||
            (request.default_button != QMessageBox::NoButton && standard == uint(request.default_button)))
            box.setDefaultButton(button);
    }
    if (box.exec() == -1) return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

bool QtDesktop::start_program(const QString& program, const QString& folder) {
    return QProcess::startDetached(program, {}, folder);
}

int QtDesktop::run_and_wait(const std::vector<std::string>& argv, Progress& progress) {
    return html::SpawnProcessStarter().run_and_wait(argv, progress);
}

QtDesktop::QtDesktop(QString opener) : opener_(std::move(opener)) {}
QtDesktop::~QtDesktop() = default;

void QtDesktop::open_page(const std::string& path) {
    std::string target = path;
    try {
        if (!page_server_) page_server_ = std::make_unique<html::PageServer>();
        target = redirect_pages_.write(page_server_->page_url(path));
    } catch (const IoError&) {
        // No loopback server (no socket to be had) or no redirect page (no
        // folder to write it in): the page opens as a file and says why it
        // has no tiles.
    }
    open_with_opener(target);
}

void QtDesktop::open_folder(const std::string& path) { open_with_opener(path); }

void QtDesktop::open_with_opener(const std::string& path) {
    // Without the opener, Qt finds the desktop's own way to open the file.
    if (!QProcess::startDetached(opener_, {QString::fromStdString(path)}))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

QDateTime QtDesktop::now() { return QDateTime::currentDateTime(); }

// The pause keeps the window painted but takes no user input, so nothing
// else starts while an operation is under way. A pause in the middle of a
// job's reports (the title's) takes input: the job runner already refuses
// other work, and the job's Cancel must answer at once.
void QtDesktop::pause(int ms) {
    if (ms <= 0) return;
    // A job's work pauses on its worker thread, where no window waits.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    const QEventLoop::ProcessEventsFlags events =
        JobRunner::any_running() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QApplication::processEvents(events, static_cast<int>(deadline.remainingTime()));
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(10, std::max<qint64>(0, deadline.remainingTime()))));
    }
}

void QtDesktop::wait(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

app::VolumeSource& QtDesktop::volumes() { return app::system_volume_source(); }

}  // namespace tripdesk::ui
