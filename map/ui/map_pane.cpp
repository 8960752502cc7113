/*
 * A Qt widget that draws a selection's tracks over map tiles and lets the user zoom, pan and pick
 * points. Day files are read by the track loader, and its results return to the window thread
 * through queued calls. A result is kept only if it answers the latest request. Tiles are fetched
 * on one worker thread at a time, and each finished fetch starts the next for whatever the view
 * still lacks. The picture is rendered through cairo into a cached image, redone only when redraw
 * marked it stale or the size changed.
 */
#include "map/ui/map_pane.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cairo.h>

#include <algorithm>

#include "map/map_tile_sources.h"
#include "ui/captions.h"
#include "ui/shell.h"

using namespace tripdesk;

namespace {

// Zoom a centred place gets at least: streets can be told apart.
constexpr int kStreetZoom = 15;
// How far from a track point a click still picks it, in pixels.
constexpr double kPickRadius = 8.0;
// A press that moves less than this is a click, not a drag.
constexpr int kDragThreshold = 4;

// Only these fields decide the tile sources; any other change keeps the sources, the decoded tiles
// and a fetch under way.
bool same_tiles(const map::MapSettings& a, const map::MapSettings& b) {
    return a.tiles == b.tiles && a.tiles_key == b.tiles_key && a.tiles_file == b.tiles_file && a.cache_mb == b.cache_mb;
}

}  // namespace

MapPane::MapPane(ui::Shell& shell, QWidget* parent)
    : QWidget(parent),
      shell_(shell),
      // The result comes back on the window thread; a pane destroyed
      // meanwhile drops it with its pending events.
      loader_([this](map::LoadedTracks loaded) {
          QMetaObject::invokeMethod(
              this, [this, loaded = std::move(loaded)]() mutable { tracks_arrived(std::move(loaded)); },
              Qt::QueuedConnection);
      }) {
    setObjectName("map_pane");
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(120, 80);
    note_ = new QLabel(this);
    note_->setObjectName("lbl_mapnote");
    note_->setStyleSheet("background: rgba(255, 255, 255, 200); color: #a61e4d; padding: 2px;");
    note_->hide();
}

MapPane::~MapPane() { stop_fetching(); }

void MapPane::stop_fetching() {
    // Raising stopping_ makes the watch handed to the tile sources return false, so a download
    // under way cancels what is left before the join; it is lowered after so the next sources
    // start with a true watch.
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
    stopping_ = false;
    fetching_ = false;
}

void MapPane::read_settings() {
    map::MapSettings fresh = map::map_settings(shell_.settings());
    if (settings_read_ && same_tiles(fresh, settings_)) {
        settings_ = std::move(fresh);
        return;
    }
    // The fetch must end before tiles_ is replaced, since the worker holds a raw pointer to the
    // old chain.
    stop_fetching();
    settings_ = std::move(fresh);
    settings_read_ = true;
    map::TileAccess access;
    access.watch = [this] { return !stopping_.load(); };
    tiles_ = map::map_tile_sources(settings_, access);
    // The decoded tiles came from the old sources, so they are all forgotten.
    images_.clear();
    redraw();
}

void MapPane::show_days(const std::string& folder, const std::vector<std::string>& day_files) {
    read_settings();
    // The same selection sends no new request, though the settings may have changed above.
    if (folder == folder_ && day_files == day_files_) return;
    folder_ = folder;
    day_files_ = day_files;
    awaited_ = loader_.load(folder, day_files, settings_.tracks);
    loading_ = true;
    centred_meanwhile_ = false;
    note_->setText(ui::window_text("MapPane", "loading", shell_.active_language()));
    note_->adjustSize();
    note_->show();
}

void MapPane::tracks_arrived(map::LoadedTracks loaded) {
    if (loaded.request != awaited_) return;  // a newer selection is on its way
    loading_ = false;
    tracks_ = std::move(loaded.tracks);
    marks_ = {};
    show_notes(loaded.error ? std::vector<Text>{*loaded.error} : std::vector<Text>{});
    // A centre_on made while the tracks loaded keeps its view; otherwise the view is fitted to the
    // tracks' bounds and refitted on later resizes.
    fitted_ = !centred_meanwhile_;
    set_view(fitted_ ? map::fit_view(tracks_.bounds, width(), height()) : view_);
}

std::string MapPane::attribution() const { return tiles_ ? tiles_->attribution() : settings_.attribution; }

void MapPane::centre_on(double lat, double lon) {
    fitted_ = false;
    centred_meanwhile_ = loading_;
    map::MapView v = map::centred(view_, map::to_world(lat, lon));
    // Zoom is only raised to street level; a closer zoom is kept.
    v.zoom = std::max(v.zoom, kStreetZoom);
    set_view(v);
}

void MapPane::set_view(const map::MapView& view) {
    view_ = view;
    // The size is always taken from the widget, so any view passed in is drawn at the pane's
    // current width and height.
    view_.width = width();
    view_.height = height();
    redraw();
    request_tiles();
}

void MapPane::request_tiles() {
    // At most one fetch runs at a time, and none while the pane is hidden or has no trips; a view
    // that moves during a fetch gets its tiles once that fetch arrives.
    if (fetching_ || !tiles_ || !isVisible() || tracks_.trips.empty()) return;
    const std::vector<map::TileKey> keys = images_.unknown(map::visible_tiles(view_));
    if (keys.empty()) return;
    // Assigning to a std::thread that is still joinable terminates the program, so the previous
    // worker, which has already posted its result, is joined first.
    if (worker_.joinable()) worker_.join();
    fetching_ = true;
    map::TileChain* source = tiles_.get();
    // The worker touches neither images_ nor any widget; the keys are captured by value and its
    // results go to tiles_arrived on the window thread.
    worker_ = std::thread([this, source, keys] {
        std::vector<std::string> images = source->tiles(keys);
        std::vector<Text> notes = source->notes();
        QMetaObject::invokeMethod(
            this,
            [this, keys, images = std::move(images), notes = std::move(notes)] { tiles_arrived(keys, images, notes); },
            Qt::QueuedConnection);
    });
}

void MapPane::tiles_arrived(const std::vector<map::TileKey>& keys, const std::vector<std::string>& images,
                            const std::vector<Text>& notes) {
    fetching_ = false;
    // images[i] belongs to keys[i]; an empty string records the tile as absent.
    for (size_t i = 0; i < keys.size(); ++i) images_.add(keys[i], images[i]);
    if (!notes.empty()) show_notes(notes);
    redraw();
    request_tiles();  // the view may have moved meanwhile
}

void MapPane::show_notes(const std::vector<Text>& notes) {
    QStringList line;
    for (const Text& text : notes) line << ui::program_text("MapPane", text, shell_.active_language());
    note_->setText(line.join(' '));
    note_->adjustSize();
    note_->setVisible(!notes.empty());
}

void MapPane::redraw() {
    picture_stale_ = true;
    update();
}

// A paint the pane did not ask for (a window uncovered, a panel over it
// changed) shows the picture already drawn: drawing a year of dense days
// takes the window thread long enough to be felt.
void MapPane::paintEvent(QPaintEvent*) {
    if (picture_stale_ || picture_.size() != size()) {
        QImage image(size(), QImage::Format_RGB32);
        // A zero-sized pane gives a null image; painting is skipped and picture_stale_ stays set
        // for the next paint.
        if (image.isNull()) return;
        // The cairo surface draws straight into the QImage's pixels, using its stride; both
        // formats are 32-bit pixels with an unused top byte.
        cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_RGB24, image.width(),
                                                                       image.height(), image.bytesPerLine());
        cairo_t* cr = cairo_create(surface);
        map::draw_map(cr, view_, tracks_, images_, {attribution(), {}}, marks_);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        picture_ = std::move(image);
        picture_stale_ = false;
    }
    QPainter(this).drawImage(0, 0, picture_);
}

// A fitted view is refitted to the new size; any other view is kept and only takes the new width
// and height.
void MapPane::resizeEvent(QResizeEvent*) { set_view(fitted_ ? map::fit_view(tracks_.bounds, width(), height()) : view_); }

void MapPane::wheelEvent(QWheelEvent* event) {
    // Only the wheel's direction counts, so each event zooms by at most one level however large
    // its delta.
    const int steps = event->angleDelta().y() > 0 ? 1 : event->angleDelta().y() < 0 ? -1 : 0;
    if (steps) {
        fitted_ = false;
        set_view(map::zoomed(view_, steps, event->position().x(), event->position().y()));
    }
    event->accept();
}

void MapPane::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const int steps = key == Qt::Key_Plus || key == Qt::Key_Equal ? 1 : key == Qt::Key_Minus ? -1 : 0;
    if (steps == 0) {
        // Other keys go to the base class so they are handled or passed on as usual.
        QWidget::keyPressEvent(event);
        return;
    }
    fitted_ = false;
    set_view(map::zoomed(view_, steps, width() / 2.0, height() / 2.0));
}

void MapPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    drag_from_ = event->position().toPoint();
    dragged_ = false;
}

void MapPane::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_from_) return;
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - *drag_from_;
    // A press stays a click until it has moved 4 pixels by Manhattan length, e.g. 2 right and 1
    // down make 3. After that every move pans, and drag_from_ follows the pointer so each pan is
    // by the step since the last event.
    if (!dragged_ && moved.manhattanLength() < kDragThreshold) return;
    dragged_ = true;
    fitted_ = false;
    drag_from_ = at;
    set_view(map::panned(view_, moved.x(), moved.y()));
}

void MapPane::mouseReleaseEvent(QMouseEvent* event) {
    if (!drag_from_ || event->button() != Qt::LeftButton) return;
    drag_from_.reset();
    // Releasing after a drag picks no point.
    if (dragged_) return;
    const auto hit = map::point_at(view_, tracks_, event->position().x(), event->position().y(), kPickRadius);
    if (!hit) return;
    marks_.point = hit;
    const map::MapTrip& trip = tracks_.trips[hit->trip];
    const track::TrackPoint& p = trip.points[hit->point];
    note_->setText(ui::window_text("MapPane", "point", shell_.active_language(),
                                   {QString::fromStdString(track::clock_text(p.time_s)), QString::number(p.speed_kmh)}));
    note_->adjustSize();
    note_->show();
    redraw();
    emit point_chosen(QString::fromStdString(tracks_.days[trip.day]), p.time_s - tracks_.time_shift_s);
}

void MapPane::mouseDoubleClickEvent(QMouseEvent* event) {
    const auto hit = map::point_at(view_, tracks_, event->position().x(), event->position().y(), kPickRadius);
    // A double click away from every track clears the selected trip.
    marks_.selected_trip = hit ? std::optional<size_t>(hit->trip) : std::nullopt;
    redraw();
}
