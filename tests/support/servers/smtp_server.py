"""A recording SMTP server for the mail tests.

Every received message goes into OUT/<n>/: raw.eml, envelope.txt ("from X",
"to Y" per recipient, "auth MECHANISM LOGIN" or "auth none"), subject.txt
(decoded), content_type.txt, body.txt (decoded bytes) and, for each
attachment in order, attachments/<k>_<filename>, listed in attachments.txt.
Every login with a password that reaches the server, accepted or not, adds
"MECHANISM LOGIN" to OUT/auth.txt.
The bound port is written to PORT_FILE once the server listens.

With --auth xoauth2 the server also offers XOAUTH2 and accepts only the
bearer token given with --bearer for --user; any other token gets 535.

With --refuse ADDRESS the server answers RCPT TO for that address with 550
and takes the message for the other recipients. With --implicit-tls (and a
certificate) it speaks TLS from the first byte, as servers on port 465 do.

With --close-in-data N the server records nothing: it answers the commands
up to DATA and then closes the connection after N bytes of the message, as
a server that fails mid-message does.
"""
import argparse
import asyncio
import base64
import email
import email.header
import email.policy
import logging
import os
import signal
import socket
import ssl
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import MISSING, AuthResult, LoginPassword

import port_file


class Recorder:
    def __init__(self, out, refuse=()):
        self.out = out
        self.count = 0
        self.refuse = set(refuse)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refuse:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        folder = os.path.join(self.out, str(self.count))
        self.count += 1
        os.makedirs(os.path.join(folder, "attachments"))
        raw = envelope.original_content or envelope.content
        with open(os.path.join(folder, "raw.eml"), "wb") as f:
            f.write(raw)
        auth = "auth none"
        if session.authenticated:
            auth = "auth %s %s" % (session.auth_data.mechanism, session.auth_data.login)
        with open(os.path.join(folder, "envelope.txt"), "w") as f:
            f.write("from %s\n" % envelope.mail_from)
            for rcpt in envelope.rcpt_tos:
                f.write("to %s\n" % rcpt)
            f.write(auth + "\n")
        message = email.message_from_bytes(raw, policy=email.policy.default)
        with open(os.path.join(folder, "subject.txt"), "w", encoding="utf-8") as f:
            f.write(str(email.header.make_header(email.header.decode_header(message["Subject"]))))
        with open(os.path.join(folder, "content_type.txt"), "w") as f:
            f.write(message.get_content_type())
        if message.is_multipart():
            parts = list(message.iter_parts())
            body, attachments = parts[0], parts[1:]
        else:
            body, attachments = message, []
        with open(os.path.join(folder, "body.txt"), "wb") as f:
            f.write(body.get_payload(decode=True))
        with open(os.path.join(folder, "attachments.txt"), "w") as f:
            for k, part in enumerate(attachments):
                name = part.get_filename()
                f.write("%s\t%s\t%s\n" % (name, part.get_content_type(), part["Content-Transfer-Encoding"]))
                with open(os.path.join(folder, "attachments", "%d_%s" % (k, name)), "wb") as a:
                    a.write(part.get_payload(decode=True))
        with open(os.path.join(self.out, "count"), "w") as f:
            f.write(str(self.count))
        return "250 Message accepted for delivery"


class XOAuth2Recorder(Recorder):
    """Also offers XOAUTH2: "user=U^Aauth=Bearer T^A^A", base64-encoded."""

    def __init__(self, out, refuse, user, bearer):
        super().__init__(out, refuse)
        self.user = user
        self.bearer = bearer

    async def auth_XOAUTH2(self, server, args):
        if len(args) == 1:
            blob = await server.challenge_auth("")
            if blob is MISSING:
                return AuthResult(success=False)
        else:
            try:
                blob = base64.b64decode(args[1], validate=True)
            except ValueError:
                return AuthResult(success=False)
        fields = blob.decode("utf-8", "replace").split("\x01")
        user = fields[0][len("user="):] if fields[0].startswith("user=") else None
        ok = user == self.user and ("auth=Bearer " + self.bearer) in fields[1:]
        return AuthResult(success=ok, handled=False, auth_data=Mechanism("XOAUTH2", user))


class Mechanism:
    def __init__(self, mechanism, login):
        self.mechanism = mechanism
        self.login = login


def authenticator(out, user, password):
    def check(server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        with open(os.path.join(out, "auth.txt"), "a") as f:
            f.write("%s %s\n" % (mechanism, auth_data.login.decode()))
        ok = auth_data.login.decode() == user and auth_data.password.decode() == password
        return AuthResult(success=ok, handled=False, auth_data=Mechanism(mechanism, auth_data.login.decode()))
    return check


def serve_closing_in_data(port_path, limit):
    """A bare SMTP dialogue that hangs up inside the message."""
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    port_file.announce(port_path, listener.getsockname()[1])
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        conn, _ = listener.accept()
        with conn:
            reader = conn.makefile("rb")
            conn.sendall(b"220 localhost ESMTP\r\n")
            for line in reader:
                verb = line[:4].upper()
                if verb in (b"EHLO", b"HELO"):
                    conn.sendall(b"250-localhost\r\n250 8BITMIME\r\n")
                elif verb == b"DATA":
                    conn.sendall(b"354 End data with <CR><LF>.<CR><LF>\r\n")
                    reader.read(limit)
                    break
                elif verb == b"QUIT":
                    conn.sendall(b"221 Bye\r\n")
                    break
                else:
                    conn.sendall(b"250 OK\r\n")
            reader.close()
            conn.shutdown(socket.SHUT_RDWR)


def main():
    warnings.filterwarnings("ignore")
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    p = argparse.ArgumentParser()
    p.add_argument("--port-file", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--auth", choices=["none", "login", "plain", "xoauth2"], default="none",
                   help="none: no AUTH offered; login: LOGIN and PLAIN; plain: PLAIN only; "
                        "xoauth2: XOAUTH2 besides LOGIN and PLAIN")
    p.add_argument("--user", default="user")
    p.add_argument("--password", default="secret")
    p.add_argument("--bearer", default="", help="the access token XOAUTH2 accepts")
    p.add_argument("--tls-cert")
    p.add_argument("--tls-key")
    p.add_argument("--implicit-tls", action="store_true",
                   help="TLS from the first byte (as on port 465) instead of STARTTLS")
    p.add_argument("--refuse", action="append", default=[], metavar="ADDRESS",
                   help="answer RCPT TO for this address with 550 (repeatable)")
    p.add_argument("--close-in-data", type=int, metavar="N",
                   help="hang up after N bytes of the message, record nothing")
    a = p.parse_args()
    if a.close_in_data is not None:
        return serve_closing_in_data(a.port_file, a.close_in_data)

    kwargs = {}
    if a.auth != "none":
        kwargs["authenticator"] = authenticator(a.out, a.user, a.password)
        kwargs["auth_require_tls"] = bool(a.tls_cert)
        if a.auth == "plain":
            kwargs["auth_exclude_mechanism"] = ["LOGIN"]
    if a.tls_cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(a.tls_cert, a.tls_key)
        if a.implicit_tls:
            kwargs["ssl_context"] = context
        else:
            kwargs["tls_context"] = context
            kwargs["require_starttls"] = True
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    handler = (XOAuth2Recorder(a.out, a.refuse, a.user, a.bearer) if a.auth == "xoauth2"
               else Recorder(a.out, a.refuse))
    controller = Controller(handler, hostname="127.0.0.1", port=port, **kwargs)
    controller.start()
    port_file.announce(a.port_file, port)
    signal.sigwait({signal.SIGTERM, signal.SIGINT})
    controller.stop()


if __name__ == "__main__":
    sys.exit(main())
