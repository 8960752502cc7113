/*
 * Drives the logger through the device library. enter_dump_mode finds the logger's port,
 * find_logger reads its serial number and matches it to a vehicle, import_from_logger prepares the
 * vehicle folder, dumps the database to a temporary file and converts that file into day files,
 * and erase_logger clears the logger's memory. Every public step calls the exit-dump-mode export
 * on each return path; import_from_logger does this through a scoped guard. Folder names are
 * passed through safe_folder_name, so a registration cannot lead outside "_images".
 */
#include "import/logger_import.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/atomic_file.h"
#include "common/c_format.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "devlib/dlr4470.h"

namespace tripdesk::import {

namespace {

// One level; an existing folder is fine.
void make_folder(const std::string& path) {
    // EEXIST is accepted. Any other failure, such as a missing parent folder, throws with the
    // path. Only one level is made, so callers create the parent first.
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) throw_errno(path);
}

// Enters dump mode by searching; the found COM number, or nothing.
std::optional<int> enter_dump_mode() {
    // The search always starts after an exit call, whatever state an earlier call left behind.
    QV_DLR4470_EXIT_DUMP_MODE();
    int32_t port = 0;
    // The port is only used when the library reports dump mode. Any other result gives nothing, so
    // callers never see the 0 it started as.
    if (QV_DLR4470_AUTO_INTO_DUMP_MODE(&port) != DLR4470_IN_DUMP_MODE) return std::nullopt;
    return port;
}

}  // namespace

int match_vehicle(const std::string& id_text, const std::vector<track::Vehicle>& vehicles) {
    int matched = -1;
    // The loop does not stop at a match, so the last one wins. Keys A, B, A with id_text "A" give
    // 2.
    for (size_t i = 0; i < vehicles.size(); ++i) {
        if (vehicles[i].key == id_text) matched = static_cast<int>(i);
    }
    return matched;
}

std::optional<FoundLogger> find_logger(const std::vector<track::Vehicle>& vehicles) {
    const std::optional<int> port = enter_dump_mode();
    if (!port) {
        // The exit call is made here too, so a failed search also ends outside dump mode.
        QV_DLR4470_EXIT_DUMP_MODE();
        return std::nullopt;
    }
    FoundLogger found;
    found.port = *port;
    char version[16] = {};
    char name[64] = {};
    // The library takes the port as a byte, so only the COM number's low eight bits are passed.
    QV_DLR4470_READ_DEVICE_INFORMATION(*port & 0xFF, &found.serial, version, name);
    // A precision of 10 pads with zeros: serial 12345 becomes "0000012345", which is then compared
    // with the vehicle keys.
    found.id_text = c_format("%0.10d", found.serial);
    found.matched = match_vehicle(found.id_text, vehicles);
    // The logger leaves dump mode after its ID is read, so an import has to enter it again.
    QV_DLR4470_EXIT_DUMP_MODE();
    return found;
}

std::string safe_folder_name(const std::string& short_name) {
    std::string name;
    for (unsigned char c : short_name) {
        // Control characters, DEL and both slash kinds are dropped. For example "AB/1\\2" becomes
        // "AB12".
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') continue;
        name += static_cast<char>(c);
    }
    while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(0, 1);
    if (name.empty()) return "DL-R4470";
    return name;
}

std::string vehicle_folder(const std::string& data_folder, const std::string& short_name) {
    // data_folder must already end with "/" for this join to form a path.
    return data_folder + "_images/" + safe_folder_name(short_name) + "/";
}

// The name is fixed, so each reading writes to the same file.
std::string dump_file_path(const std::string& data_folder) { return data_folder + "dlr4470_dump.tmp"; }

ImportResult import_from_logger(const ImportRequest& request, const std::function<bool()>& confirm,
                                Progress& progress) {
    ImportResult result;
    const std::optional<int> port = enter_dump_mode();
    if (!port) {
        QV_DLR4470_EXIT_DUMP_MODE();
        return result;
    }
    // The destructor runs on every return below, and also when an IoError from the folder, file or
    // conversion steps propagates.
    struct LeaveDumpMode {
        ~LeaveDumpMode() { QV_DLR4470_EXIT_DUMP_MODE(); }
    } leave;

    const std::string folder = vehicle_folder(request.data_folder, request.vehicle.registration);
    if (is_folder(folder)) {
        // A declined question returns before anything is written. The guard still leaves dump
        // mode.
        if (!confirm()) {
            result.outcome = ImportOutcome::Declined;
            return result;
        }
    } else {
        // A fresh installation has no "_images" yet.
        make_folder(request.data_folder + "_images");
        make_folder(folder);
    }
    // The info file is rewritten on every import, including one into an existing folder.
    write_file_atomically(folder + "_image.inf",
                          safe_folder_name(request.vehicle.registration) + "\n[NONE]\n4 MB\n[NONE]\n[NONE]\n");

    // An earlier reading's dump must never pass for this one.
    const std::string dump = dump_file_path(request.data_folder);
    // ENOENT means there was no earlier dump. Any other failure throws before the library writes,
    // so a stale file cannot be converted.
    if (::unlink(dump.c_str()) != 0 && errno != ENOENT) throw_errno(dump);
    progress.status(kReadingRecordsText);
    progress.pause(300);
    // The result code is kept in the result, so the window can show it when it is not the finished
    // code.
    result.dump_code = QV_DLR4470_DUMP_DB(*port & 0xFF, dump.c_str());
    progress.status(kProcessingRecordsText);
    if (result.dump_code != DLR4470_DUMP_FINISHED) {
        result.outcome = ImportOutcome::DumpFailed;
        return result;
    }
    result.day_files = convert_dump_file(dump, folder, request.options, progress);
    result.outcome = ImportOutcome::Done;
    return result;
}

std::optional<int> erase_logger() {
    int32_t port = 0;
    std::optional<int> result;
    // The erase only runs when the search reports dump mode. The exit call follows in either case.
    if (QV_DLR4470_AUTO_INTO_DUMP_MODE(&port) == DLR4470_IN_DUMP_MODE) result = QV_DLR4470_ERASE_All_DB(port & 0xFF);
    QV_DLR4470_EXIT_DUMP_MODE();
    return result;
}

}  // namespace tripdesk::import
