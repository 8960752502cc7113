"""A local HTTPS server for the geocoding tests.

The first path component picks the reply:
  /ok/...       200, XML whose <formatted_address> names the asked latlng
  /noaddr/...   200, an XML error reply without <formatted_address>
  /err500/...   HTTP 500
  /slow/...     waits --slow-seconds, then answers like /ok
  /redirect/... 302 to the same request under /ok, with a cookie
  /garbage/...  200, an address with invalid UTF-8, NUL and control bytes
  /junk/...     200, bytes that are no XML at all (invalid UTF-8, controls)
  /hang/...     never answers (the client's time limit ends the request)
  /big/...      200, --big-bytes bytes of XML padding with their Content-Length
  /stream/...   200, --big-bytes bytes of XML padding without a length, in
                small pieces, the end of the reply marked by closing
Every request line goes to --log as "PATH?QUERY<TAB>User-Agent<TAB>Content-Type"
(one line, flushed). The bound port is written to --port-file. --max-tls 1.2 caps the TLS
version the server speaks.
"""
import argparse
import http.server
import sys
import time
import urllib.parse

import port_file
from serving import serve_https


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, headers=()):
        data = body if isinstance(body, bytes) else body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/xml; charset=UTF-8")
        self.send_header("Content-Length", str(len(data)))
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        with open(self.server.log, "a") as log:
            log.write("%s\t%s\t%s\n" % (self.path, self.headers.get("User-Agent"), self.headers.get("Content-Type")))
        url = urllib.parse.urlsplit(self.path)
        mode = url.path.strip("/").split("/")[0]
        latlng = urllib.parse.parse_qs(url.query).get("latlng", [""])[0]
        if mode == "hang":
            time.sleep(60)
            return
        if mode == "stream":
            self.send_response(200)
            self.send_header("Content-Type", "application/xml")
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            piece = b"<pad>" + b"x" * 4090 + b"</pad>"
            for _ in range(self.server.big_bytes // len(piece) + 1):
                self.wfile.write(piece)
            return
        if mode == "slow":
            time.sleep(self.server.slow_seconds)
            mode = "ok"
        if mode == "ok":
            self.reply(200, '<?xml version="1.0" encoding="UTF-8"?>\n<GeocodeResponse>\n <status>OK</status>\n'
                            ' <result>\n  <formatted_address>Námestie %s &amp; okolie</formatted_address>\n'
                            ' </result>\n <result>\n  <formatted_address>second</formatted_address>\n </result>\n'
                            '</GeocodeResponse>\n' % latlng)
        elif mode == "noaddr":
            self.reply(200, '<GeocodeResponse>\r\n <status>REQUEST_DENIED</status>\r\n'
                            ' <error_message>The "key" is invalid.</error_message>\r\n</GeocodeResponse>\r\n')
        elif mode == "garbage":
            self.reply(200, b'<GeocodeResponse><status>OK</status><result><formatted_address>'
                            b'Hlavn\xe1 1\x00,\x07 Bratislava\r\n\x1b[31m\xc3</formatted_address>'
                            b'</result></GeocodeResponse>')
        elif mode == "junk":
            self.reply(200, b'\x00\x01PK\x03\x04\xff\xfe"x"\tend\x85')
        elif mode == "big":
            self.reply(200, b"<GeocodeResponse>" + b"x" * self.server.big_bytes + b"</GeocodeResponse>")
        elif mode == "err500":
            self.reply(500, "<error>internal</error>")
        elif mode == "redirect":
            target = "/ok/" + "/".join(url.path.strip("/").split("/")[1:]) + "?" + url.query
            self.reply(302, "", [("Location", target), ("Set-Cookie", "session=1; Path=/")])
        else:
            self.reply(404, "<error>unknown</error>")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--port-file", required=True)
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--slow-seconds", type=float, default=0.5)
    p.add_argument("--big-bytes", type=int, default=2 * 1024 * 1024)
    p.add_argument("--max-tls", choices=["1.2", "1.3"], default="1.3")
    a = p.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.handle_error = lambda request, address: None  # clients that hang up are part of the tests
    server.log = a.log
    server.slow_seconds = a.slow_seconds
    server.big_bytes = a.big_bytes
    serve_https(server, a.cert, a.key, a.max_tls)
    port_file.announce(a.port_file, server.server_address[1])
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
