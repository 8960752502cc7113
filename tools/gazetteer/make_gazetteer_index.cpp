// Turns the list of populated places (geo/data/populated_places.tsv: lines of
// latitude and longitude in 1e-5 degrees and the name, tab-separated; lines
// starting with "#" are comments) into the gazetteer's index file, which the
// program loads. Usage: make_gazetteer_index LIST INDEX
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "geo/gazetteer.h"

namespace {

using tripdesk::geo::GazetteerPlace;

// The whole field must be a number: an empty field, trailing characters, a '+' sign or a value
// beyond long fail with the line number, while a leading '-' is accepted.
long number(std::string_view field, size_t line) {
    long value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || end != field.data() + field.size())
        throw tripdesk::IoError("line " + std::to_string(line) + ": not a number: " + std::string(field));
    return value;
}

std::vector<GazetteerPlace> read_places(std::string_view text) {
    std::vector<GazetteerPlace> places;
    size_t line_number = 0;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // A last line without a newline is taken whole and ends the loop.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        // Blank and comment lines are counted too, so error messages give the line of the file.
        ++line_number;
        if (line.empty() || line.front() == '#') continue;
        const size_t tab1 = line.find('\t');
        // Only the first two tabs split the line; everything after the second, tabs included, is
        // the name.
        const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        // Fewer than two tabs or an empty name fails; an empty number field fails in number.
        if (tab2 == std::string_view::npos || tab2 + 1 == line.size())
            throw tripdesk::IoError("line " + std::to_string(line_number) + ": not latitude, longitude and name");
        // Values in 1e-5 degrees become degrees, so 4814460 gives 48.1446.
        places.push_back({std::string(line.substr(tab2 + 1)), number(line.substr(0, tab1), line_number) / 1e5,
                          number(line.substr(tab1 + 1, tab2 - tab1 - 1), line_number) / 1e5});
    }
    return places;
}

}  // namespace

// Exits with 2 on wrong usage, 1 on any failure and 0 once the index is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_gazetteer_index LIST INDEX\n");
        return 2;
    }
    try {
        const std::vector<GazetteerPlace> places = read_places(tripdesk::read_whole_file(argv[1]));
        const tripdesk::geo::Gazetteer gazetteer(places);
        // A place count different from the list's fails the run before anything is written.
        if (gazetteer.size() != places.size()) throw tripdesk::IoError("a place is no place on earth");
        tripdesk::write_file_atomically(argv[2], gazetteer.index_bytes());
    } catch (const std::exception& e) {
        // The message names the list file even when writing the index failed.
        std::fprintf(stderr, "make_gazetteer_index: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
