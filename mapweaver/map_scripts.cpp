/*
 * Holds the two browser scripts that map_page_html inlines to draw the day on an interactive map.
 * Both parse the JSON in #track-data, draw each run as a line coloured for business or private
 * use, mark trip starts, numbered stops and the last record, then fit the view to what they drew.
 * Problems never stop the page: they are written into the hidden #map-note paragraph, which is
 * then shown, while the SVG sketch below still shows the track. The Leaflet script runs as soon as
 * it is parsed; the Google script only defines global functions that the Maps loader calls later.
 */
#include "mapweaver/map_scripts.h"

namespace tripdesk::mapweaver {

// Needs the Leaflet library inlined before it and the #map element already present. Wheel zoom is
// off so that scrolling the page is not captured by the map. A missing L, a Referer-bound source
// on a page without an http(s) origin, and the first tileerror each put up one note; later tile
// errors are ignored through warned. The view bounds take in runs, starts and the end, but not
// stop markers. maxZoom 17 keeps a lone point from zooming in to 19, and when nothing was added,
// isValid() is false and the view stays unset.
const char* const kLeafletMapScript = R"JS(
(function () {
  var data = JSON.parse(document.getElementById('track-data').textContent);
  var note = document.getElementById('map-note');
  function showNote(text) { note.textContent = text; note.hidden = false; }
  if (typeof L === 'undefined') { showNote('Interaktívna mapa sa nedala načítať.'); return; }
  var map = L.map('map', { scrollWheelZoom: false });
  // Tile servers that answer only requests with a Referer get none from a
  // page without an http origin (opened from a file or a mail): it asks them
  // for nothing and says why, the track stays on the map and in the sketch.
  var source = data.tiles;
  var hasOrigin = location.protocol === 'http:' || location.protocol === 'https:';
  if (source.needsReferer && !hasOrigin) {
    showNote('Mapové podklady sa v stránke otvorenej zo súboru nenačítavajú: otvorte stránku programom ' +
             'MARVEK7 Tripdesk alebo nastavte zdroj mapových podkladov v nastaveniach exportu. ' +
             'Trasa je nakreslená aj v náčrte nižšie.');
  } else {
    // The tile servers see where their tiles are shown (the page's origin,
    // never its path, which names the vehicle and the day).
    var tiles = L.tileLayer(source.url, { maxZoom: 19, attribution: source.attribution, key: source.key,
                                          referrerPolicy: 'origin' }).addTo(map);
    var warned = false;
    tiles.on('tileerror', function () {
      if (warned) return;
      warned = true;
      showNote('Mapové podklady nie sú dostupné (chýba pripojenie k internetu). Trasa je nakreslená aj v náčrte nižšie.');
    });
  }
  var bounds = L.latLngBounds([]);
  data.runs.forEach(function (run) {
    var line = L.polyline(run.points, { color: run.private ? data.colours.private : data.colours.business,
                                        weight: 5, opacity: 0.85 }).addTo(map);
    line.bindTooltip(run.private ? 'Súkromná jazda' : 'Služobná jazda', { sticky: true });
    bounds.extend(line.getBounds());
  });
  data.starts.forEach(function (s) {
    L.circleMarker([s.lat, s.lon], { radius: 6, color: '#fff', weight: 2, fillColor: data.colours.start,
                                     fillOpacity: 1 }).bindTooltip('Začiatok jazdy ' + s.time).addTo(map);
    bounds.extend([s.lat, s.lon]);
  });
  data.stops.forEach(function (s) {
    var m = L.circleMarker([s.lat, s.lon], { radius: 10, color: '#fff', weight: 2, fillColor: data.colours.stop,
                                             fillOpacity: 1 }).addTo(map);
    m.bindTooltip(String(s.number), { permanent: true, direction: 'center', className: 'stop-number' });
    m.bindPopup('<b>Zastavenie ' + s.number + '</b><br>Príchod ' + s.arrival + '<br>Odchod ' + s.departure +
                '<br>Dĺžka ' + s.length);
  });
  if (data.end) {
    L.circleMarker([data.end.lat, data.end.lon], { radius: 6, color: '#fff', weight: 2, fillColor: '#212529',
                                                  fillOpacity: 1 }).bindTooltip('Posledný záznam ' + data.end.time).addTo(map);
    bounds.extend([data.end.lat, data.end.lon]);
  }
  if (bounds.isValid()) map.fitBounds(bounds, { padding: [24, 24], maxZoom: 17 });
})();
)JS";

// gm_authFailure is the global function Google Maps calls when it rejects the key, and
// mapLibraryFailed is the loader script's onerror handler; both only show the note. initMap is the
// loader's callback. Here every point, stop markers included, passes through at(), which extends
// the bounds, so stops count toward the fitted view. A single InfoWindow is shared and reopened on
// whichever stop is clicked.
const char* const kGoogleMapScript = R"JS(
function gm_authFailure() {
  var note = document.getElementById('map-note');
  note.textContent = 'Kľúč Google Maps bol odmietnutý. Trasa je nakreslená v náčrte nižšie.';
  note.hidden = false;
}
function mapLibraryFailed() {
  var note = document.getElementById('map-note');
  note.textContent = 'Google Maps nie sú dostupné (chýba pripojenie k internetu). Trasa je nakreslená v náčrte nižšie.';
  note.hidden = false;
}
function initMap() {
  var data = JSON.parse(document.getElementById('track-data').textContent);
  var map = new google.maps.Map(document.getElementById('map'), { mapTypeId: 'roadmap', scrollwheel: false });
  var bounds = new google.maps.LatLngBounds();
  function at(p) { var ll = new google.maps.LatLng(p[0], p[1]); bounds.extend(ll); return ll; }
  data.runs.forEach(function (run) {
    new google.maps.Polyline({ map: map, path: run.points.map(at), strokeWeight: 5, strokeOpacity: 0.85,
                               strokeColor: run.private ? data.colours.private : data.colours.business });
  });
  function dot(lat, lon, colour, scale) {
    return new google.maps.Marker({ map: map, position: at([lat, lon]),
      icon: { path: google.maps.SymbolPath.CIRCLE, scale: scale, fillColor: colour, fillOpacity: 1,
              strokeColor: '#fff', strokeWeight: 2 } });
  }
  data.starts.forEach(function (s) { dot(s.lat, s.lon, data.colours.start, 6).setTitle('Začiatok jazdy ' + s.time); });
  var info = new google.maps.InfoWindow();
  data.stops.forEach(function (s) {
    var m = dot(s.lat, s.lon, data.colours.stop, 10);
    m.setLabel({ text: String(s.number), color: '#fff' });
    m.addListener('click', function () {
      info.setContent('<b>Zastavenie ' + s.number + '</b><br>Príchod ' + s.arrival + '<br>Odchod ' + s.departure +
                      '<br>Dĺžka ' + s.length);
      info.open(map, m);
    });
  });
  if (data.end) dot(data.end.lat, data.end.lon, '#212529', 6).setTitle('Posledný záznam ' + data.end.time);
  if (!bounds.isEmpty()) map.fitBounds(bounds);
}
)JS";

}  // namespace tripdesk::mapweaver
