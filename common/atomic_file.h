#pragma once
// Outputs are written to a temporary file beside the target and renamed over
// it once complete, so a failed write never replaces a good file with a half.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace tripdesk {

class AtomicFile {
public:
    // Creates "<path>.tmpXXXXXX" in the target's folder; throws IoError.
    // Without a mode the file gets 0666 less the user's umask, as any file a
    // program creates; with one exactly that mode (the settings file keeps
    // 0600, and is never readable by others even while it is written).
    explicit AtomicFile(std::string path, std::optional<int> mode = std::nullopt);
    ~AtomicFile();  // removes the temporary file unless commit() succeeded
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Buffered stream on the temporary file.
    std::FILE* stream() { return file_; }
    void write(std::string_view bytes);
    // Flushes, syncs and renames over the target; throws IoError.
    void commit();
    const std::string& path() const { return path_; }
    // The temporary file's name, for a library that writes a file only by
    // its name (it must write that file, not make another).
    const std::string& temp_path() const { return temp_path_; }

private:
    std::string path_;
    std::string temp_path_;
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

// Writes the whole content atomically; throws IoError. Mode as for AtomicFile.
void write_file_atomically(const std::string& path, std::string_view content,
                           std::optional<int> mode = std::nullopt);

}  // namespace tripdesk
