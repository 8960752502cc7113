"""A local OAuth 2.0 sign-in service (HTTPS) for the mail sign-in tests.

POST /device   device authorisation: device code "device-1", user code
               "WDJB-MJHT" (or user_code), verification address https://127.0.0.1:PORT/verify,
               expires_in and interval as configured.
POST /token    grant_type=urn:ietf:params:oauth:grant-type:device_code:
               answers the "polls" script one entry per poll (pending,
               slow_down, success, expired_token, access_denied; the last
               entry repeats); success gives access_token and refresh_token.
               grant_type=refresh_token: refresh_token (and the one it was
               replaced with) gives access_token, plus "rotate" as the new
               refresh token when set; any other refresh token gets
               invalid_grant.
A wrong client_id gets invalid_client. "description", when set, stands in
every error reply's error_description; "pad_bytes" adds that many bytes of
padding to every reply. reply_style "google" names the
address "verification_url"; "strings" sends the numbers as strings.

The behaviour comes from the JSON object in --config (keys as DEFAULTS
below), read again at every request; when its text changes, the poll count
and the accepted refresh tokens start afresh, so one server serves a table
of cases. Every request goes to --log as one JSON line {"path", "form"}.
The bound port is written to --port-file.
"""
import argparse
import http.server
import json
import sys
import urllib.parse

import port_file
from serving import serve_https

DEVICE_GRANT = "urn:ietf:params:oauth:grant-type:device_code"
DEFAULTS = {"client_id": "client-1", "user_code": "WDJB-MJHT", "interval": 1, "expires_in": 600, "polls": "success",
            "access_token": "access-1", "refresh_token": "refresh-1", "rotate": "", "reply_style": "rfc",
            "description": "", "pad_bytes": 0}
POLL_ERRORS = {"pending": "authorization_pending", "slow_down": "slow_down",
               "expired_token": "expired_token", "access_denied": "access_denied"}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, fields):
        if self.server.config["pad_bytes"]:
            fields = dict(fields, padding="x" * self.server.config["pad_bytes"])
        data = json.dumps(fields).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(data)

    def error(self, code, description=""):
        self.reply(400, {"error": code, "error_description": self.server.config["description"] or description})

    def number(self, value):
        return str(value) if self.server.config["reply_style"] == "strings" else value

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        raw = self.rfile.read(length).decode("utf-8")
        form = {k: v[0] for k, v in urllib.parse.parse_qs(raw, keep_blank_values=True).items()}
        path = urllib.parse.urlsplit(self.path).path
        with open(self.server.log, "a") as log:
            log.write(json.dumps({"path": path, "form": form}) + "\n")
        self.server.reload()
        if form.get("client_id") != self.server.config["client_id"]:
            return self.error("invalid_client", "unknown client")
        if path == "/device":
            return self.device()
        if path == "/token":
            grant = form.get("grant_type")
            if grant == DEVICE_GRANT:
                return self.poll(form)
            if grant == "refresh_token":
                return self.refresh(form)
            return self.error("unsupported_grant_type")
        self.reply(404, {"error": "not_found"})

    def device(self):
        c = self.server.config
        key = "verification_url" if c["reply_style"] == "google" else "verification_uri"
        self.reply(200, {"device_code": "device-1", "user_code": c["user_code"],
                         key: "https://127.0.0.1:%d/verify" % self.server.server_address[1],
                         "expires_in": self.number(c["expires_in"]), "interval": self.number(c["interval"])})

    def poll(self, form):
        if form.get("device_code") != "device-1":
            return self.error("invalid_grant", "unknown device code")
        c = self.server.config
        script = c["polls"].split(",")
        step = script[min(self.server.poll_count, len(script) - 1)]
        self.server.poll_count += 1
        if step == "success":
            return self.reply(200, {"access_token": c["access_token"], "token_type": "Bearer",
                                    "expires_in": self.number(3600), "refresh_token": c["refresh_token"]})
        self.error(POLL_ERRORS[step])

    def refresh(self, form):
        c = self.server.config
        if form.get("refresh_token") not in self.server.valid_refresh:
            return self.error("invalid_grant", "AADSTS70008: The refresh token has expired or was revoked.")
        fields = {"access_token": c["access_token"], "token_type": "Bearer", "expires_in": self.number(3600)}
        if c["rotate"]:
            fields["refresh_token"] = c["rotate"]
            self.server.valid_refresh.add(c["rotate"])
        self.reply(200, fields)


class Server(http.server.ThreadingHTTPServer):
    def __init__(self, config_path, log):
        super().__init__(("127.0.0.1", 0), Handler)
        self.config_path = config_path
        self.log = log
        self.config_text = None
        self.reload()

    def handle_error(self, request, address):
        pass  # clients that hang up are part of the tests

    def reload(self):
        try:
            with open(self.config_path) as f:
                text = f.read()
        except FileNotFoundError:
            text = "{}"
        if text == self.config_text:
            return
        self.config_text = text
        self.config = dict(DEFAULTS, **(json.loads(text) or {}))
        self.poll_count = 0
        # The refresh token is valid from the start, as if signed in earlier.
        self.valid_refresh = {self.config["refresh_token"]}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--port-file", required=True)
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--config", required=True)
    a = p.parse_args()
    server = Server(a.config, a.log)
    serve_https(server, a.cert, a.key)
    port_file.announce(a.port_file, server.server_address[1])
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
