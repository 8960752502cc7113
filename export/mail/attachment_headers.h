#pragma once
// How an attachment introduces itself to the receiving mail program: its
// media type (so a text or a map opens in the right program) and its name
// (written so that names with diacritics arrive intact).
#include <string>
#include <string_view>

namespace tripdesk::mail {

// The media type by the file's extension, in any letter case:
//   .TXT text/plain, .csv text/csv  (with the charset the bytes are in:
//                                    UTF-8, else windows-1250, the code page
//                                    of files written on Windows)
//   .html .htm text/html, .kml application/vnd.google-earth.kml+xml,
//   .gpx application/gpx+xml, .pdf application/pdf,
//   anything else (day files) application/octet-stream.
// `bytes` is the file's content; only text types look at it.
std::string attachment_media_type(std::string_view file_name, std::string_view bytes);

// True when the media type depends on the file's bytes (a text type).
bool media_type_reads_content(std::string_view file_name);

// The Content-Disposition header of an attachment named `file_name`
// (UTF-8): `attachment; filename="..."`; when the name is not plain ASCII
// (or holds a quote or backslash), the exact name as the RFC 2231 parameter
// `filename*=UTF-8''...` comes first, then `filename="..."` as an ASCII
// stand-in (every other character "_") for programs that do not read it.
std::string attachment_disposition(std::string_view file_name);

}  // namespace tripdesk::mail
