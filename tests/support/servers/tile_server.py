"""A local map-tile server that behaves like OpenStreetMap's standard servers.

GET /{z}/{x}/{y}.png (any path ending in .png) answers a 256x256 green tile
when the request carries a Referer, and a red "blocked" tile with status 403
when it does not (the blocked image still loads as an image in a browser,
which is why a page cannot tell it from a map). Every request goes to --log
as "PATH<TAB>REFERER" (an empty field when there is none), one line, flushed.
The bound port is written to --port-file.

For the program's own tile cache: every tile carries an ETag (and, with
--max-age N, "Cache-Control: max-age=N"); a request whose If-None-Match names
it is answered 304 without a body. --detail-log FILE gets one line per request,
"PATH<TAB>REFERER<TAB>USER-AGENT<TAB>IF-NONE-MATCH<TAB>START<TAB>END<TAB>PEER",
written once the request is answered, START and END the seconds (monotonic
clock) when it came in and when its answer was sent, PEER the client's port
(one per connection, so reused connections show as repeated ports);
--delay-ms N holds each answer that long, so that requests made side by side
overlap. --oversize PATH answers that path with a 5 MiB body (far beyond any
tile), its length announced unless --oversize-chunked sends it in chunks.
"""
import argparse
import http.server
import struct
import sys
import threading
import time
import zlib

import port_file


def solid_png(rgb, size=256):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    row = b"\x00" + bytes(rgb) * size
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(row * size)) + chunk(b"IEND", b""))


TILE = solid_png((0x2F, 0x9E, 0x44))
BLOCKED = solid_png((0xE0, 0x31, 0x31))
ETAG = '"green-1"'


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type, headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        server = self.server
        start = time.monotonic()
        referer = self.headers.get("Referer") or ""
        if_none_match = self.headers.get("If-None-Match") or ""
        with server.lock:
            with open(server.log, "a") as log:
                log.write("%s\t%s\n" % (self.path, referer))
        self.answer(referer, if_none_match)
        if server.detail_log:
            with server.lock:
                with open(server.detail_log, "a") as log:
                    log.write("%s\t%s\t%s\t%s\t%.6f\t%.6f\t%d\n" % (
                        self.path, referer, self.headers.get("User-Agent") or "", if_none_match, start,
                        time.monotonic(), self.client_address[1]))

    def answer(self, referer, if_none_match):
        server = self.server
        time.sleep(server.delay_ms / 1000.0)
        caching = [("ETag", ETAG)]
        if server.max_age is not None:
            caching.append(("Cache-Control", "max-age=%d" % server.max_age))
        if self.path == server.oversize:
            self.oversized()
        elif not self.path.split("?")[0].endswith(".png"):
            self.reply(404, b"not a tile\n", "text/plain")
        elif not referer:
            self.reply(403, BLOCKED, "image/png")
        elif if_none_match == ETAG:
            self.reply(304, b"", "image/png", caching)
        else:
            self.reply(200, TILE, "image/png", caching)


    def oversized(self):
        block = b"\0" * 65536
        blocks = 5 * 16
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        if self.server.oversize_chunked:
            self.send_header("Transfer-Encoding", "chunked")
        else:
            self.send_header("Content-Length", str(len(block) * blocks))
        self.end_headers()
        try:
            for _ in range(blocks):
                if self.server.oversize_chunked:
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(block), block))
                else:
                    self.wfile.write(block)
            if self.server.oversize_chunked:
                self.wfile.write(b"0\r\n\r\n")
        except OSError:
            self.close_connection = True  # the client stopped reading, as it should


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--port-file", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--detail-log")
    p.add_argument("--delay-ms", type=int, default=0)
    p.add_argument("--max-age", type=int)
    p.add_argument("--oversize")
    p.add_argument("--oversize-chunked", action="store_true")
    a = p.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.log = a.log
    server.detail_log = a.detail_log
    server.delay_ms = a.delay_ms
    server.max_age = a.max_age
    server.oversize = a.oversize
    server.oversize_chunked = a.oversize_chunked
    server.lock = threading.Lock()
    open(a.log, "w").close()
    if a.detail_log:
        open(a.detail_log, "w").close()
    port_file.announce(a.port_file, server.server_address[1])
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
