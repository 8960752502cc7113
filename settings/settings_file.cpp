/*
 * Loads and saves the settings file behind a read-only-volume test. The test is a parameter that
 * defaults to a statvfs check, so a caller can substitute its own. When the volume is read-only,
 * both the read and the write are skipped.
 */
#include "settings/settings_file.h"

#include <sys/statvfs.h>

namespace tripdesk::app {

bool on_read_only_volume(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // A bare file name tests "." and "/x.ini" tests "/", so the folder passed to statvfs is never
    // empty.
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct statvfs vfs {};
    // A failed statvfs counts as writable, so the load or save goes ahead and meets the file
    // itself.
    if (::statvfs(folder.c_str(), &vfs) != 0) return false;
    return (vfs.f_flag & ST_RDONLY) != 0;
}

LoadedSettings load_settings_file(const std::string& path, const Settings& defaults,
                                  const ReadOnlyVolumeTest& read_only) {
    // When the volume is read-only, the returned value holds the defaults and an empty IniFile,
    // and the file is never opened.
    LoadedSettings loaded{defaults, IniFile{}, read_only(path)};
    if (loaded.read_only_volume) return loaded;
    loaded.ini = IniFile::load(path);
    loaded.settings = read_settings(loaded.ini, defaults);
    return loaded;
}

bool save_settings_file(const std::string& path, const Settings& settings, const ReadOnlyVolumeTest& read_only) {
    if (read_only(path)) return false;
    // Reloaded from disk just before writing, rather than reusing the IniFile from start, so keys
    // this program does not write are kept.
    IniFile ini = IniFile::load(path);
    write_settings(settings, ini);
    ini.save(path);
    return true;
}

}  // namespace tripdesk::app
