"""A local map-tile server that behaves like OpenStreetMap's standard servers.

GET /{z}/{x}/{y}.png (any path ending in .png) answers a 256x256 green tile
when the request carries a Referer, and a red "blocked" tile with status 403
when it does not (the blocked image still loads as an image in a browser,
which is why a page cannot tell it from a map). Every request goes to --log
as "PATH<TAB>REFERER" (an empty field when there is none), one line, flushed.
The bound port is written to --port-file.
"""
import argparse
import http.server
import struct
import sys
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


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        referer = self.headers.get("Referer") or ""
        with open(self.server.log, "a") as log:
            log.write("%s\t%s\n" % (self.path, referer))
        if not self.path.split("?")[0].endswith(".png"):
            self.reply(404, b"not a tile\n", "text/plain")
        elif referer:
            self.reply(200, TILE, "image/png")
        else:
            self.reply(403, BLOCKED, "image/png")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--port-file", required=True)
    p.add_argument("--log", required=True)
    a = p.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.log = a.log
    open(a.log, "w").close()
    port_file.announce(a.port_file, server.server_address[1])
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
