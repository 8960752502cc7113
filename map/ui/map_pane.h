#pragma once
// The map pane of the main window: a thin widget that paints the map
// renderer's picture of the selected days and lets the user look around
// (wheel and +/- zoom, a drag pans, a click on a track point tells its time
// and speed, a double click on a trip selects it). Tiles are fetched on a
// thread of the pane's own, so a slow tile server never stops the window;
// what is missing meanwhile shows as plain background. The selected days are
// read and projected on a thread of their own too (a year of dense days takes
// seconds): the pane shows its previous picture with a note until they are
// ready, and a newer selection overtakes one still being read.
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "map/map_renderer.h"
#include "map/map_settings.h"
#include "map/track_loader.h"
#include "map/tile_source.h"

namespace tripdesk::ui {
class Shell;
}

class MapPane : public QWidget {
    Q_OBJECT

public:
    explicit MapPane(tripdesk::ui::Shell& shell, QWidget* parent = nullptr);
    ~MapPane() override;

    // Shows the trips of these day files of the card folder (ends with "/"),
    // the view fitted to them, once they are read; nothing when the list is
    // empty. The same files again change nothing. A file that cannot be read
    // leaves the map empty with a note. Settings are read again each time.
    void show_days(const std::string& folder, const std::vector<std::string>& day_files);
    // Centres the map on a place, zoomed in to streets at least.
    void centre_on(double lat, double lon);

    const tripdesk::map::MapTracks& tracks() const { return tracks_; }
    const tripdesk::map::MapView& view() const { return view_; }
    std::optional<size_t> selected_trip() const { return marks_.selected_trip; }
    // The line the pane shows over the map: tiles it could not get, or a
    // clicked point's time and speed.
    QString note() const { return note_->text(); }
    // Whether the selected days are being read now.
    bool loading() const { return loading_; }
    // Whether tiles are being fetched now.
    bool fetching() const { return fetching_; }
    // The credit printed on the map: the tile source's (an offline pack's own
    // before MapTilesAttribution), MapTilesAttribution before the settings are read.
    std::string attribution() const;

signals:
    // A track point was clicked: its day file and its recorded time of day.
    void point_chosen(const QString& day_file, int recorded_time_s);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void read_settings();
    // Marks the drawn picture as out of date and asks for a paint.
    void redraw();
    void set_view(const tripdesk::map::MapView& view);
    void request_tiles();
    void tiles_arrived(const std::vector<tripdesk::map::TileKey>& keys, const std::vector<std::string>& images,
                       const std::vector<tripdesk::Text>& notes);
    // Notes the logic wrote in Slovak, each in the window's language, on one line.
    void show_notes(const std::vector<tripdesk::Text>& notes);
    void stop_fetching();
    void tracks_arrived(tripdesk::map::LoadedTracks loaded);

    tripdesk::ui::Shell& shell_;
    tripdesk::map::MapSettings settings_;
    bool settings_read_ = false;
    std::unique_ptr<tripdesk::map::TileChain> tiles_;
    tripdesk::map::TileImages images_;
    tripdesk::map::MapTracks tracks_;
    std::string folder_;
    std::vector<std::string> day_files_;
    tripdesk::map::MapView view_;
    tripdesk::map::MapMarks marks_;
    QLabel* note_ = nullptr;
    // The map as last drawn, shown again until something on it changes.
    QImage picture_;
    bool picture_stale_ = true;
    // The view is the selection fitted, untouched by the user: a new size fits it again.
    bool fitted_ = true;
    std::optional<QPoint> drag_from_;
    bool dragged_ = false;

    tripdesk::map::TrackLoader loader_;
    uint64_t awaited_ = 0;  // the load whose result the pane shows next
    bool loading_ = false;
    // A place was centred while the selection was read (a journal's trip
    // chosen): the selection arrives under that view instead of fitted.
    bool centred_meanwhile_ = false;

    std::thread worker_;
    std::atomic<bool> stopping_{false};
    bool fetching_ = false;
};
