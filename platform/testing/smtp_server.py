#!/usr/bin/python3
"""A mail server on loopback for the tests of the suite's senders.

Prints "PORT <n>" once it listens and runs until it is terminated or --lifetime seconds have
passed. Each message received is stored in --out as msg-<n>.eml (the data as it came), and
decoded by Python's email package into msg-<n>.info (one "key: value" a line: envelope sender,
recipients, From, To, Subject decoded, X-Priority, Disposition-Notification-To, Content-Type),
msg-<n>.body (the first text part, decoded to UTF-8), msg-<n>.att-<name> (each MIME attachment)
and msg-<n>.uu-<name> (each uuencoded block of a plain-text body, decoded).

Modes: normal, silent (takes the connection and never answers), reject-rcpt (550 to RCPT TO).
--tls starttls|implicit with --cert/--key; --user with the password in the environment variable
SMTP_TEST_PASSWORD asks for authentication (over TLS only).
"""
import argparse
import asyncio
import binascii
import email
import email.policy
import os
import re
import socket
import ssl
import sys
import threading
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def safe(name):
    return re.sub(r"[^A-Za-z0-9._-]", "_", name or "noname")


def decode_uu(text):
    blocks = {}
    lines = text.replace("\r\n", "\n").split("\n")
    i = 0
    while i < len(lines):
        m = re.match(r"^begin \d{3} (.*)$", lines[i])
        if not m:
            i += 1
            continue
        name, data = m.group(1), b""
        i += 1
        while i < len(lines) and lines[i] not in ("`", "end"):
            data += binascii.a2b_uu(lines[i])
            i += 1
        blocks[name] = data
        i += 1
    return blocks


class Store:
    def __init__(self, out, reject_rcpt):
        self.out = out
        self.reject_rcpt = reject_rcpt
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.reject_rcpt:
            return "550 5.1.1 Utente sconosciuto"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.out, "msg-%d" % self.count)
        raw = envelope.original_content or envelope.content
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        info = ["mail_from: " + envelope.mail_from,
                "rcpt: " + ",".join(envelope.rcpt_tos)]
        for h in ("From", "To", "Subject", "X-Priority", "Disposition-Notification-To",
                  "Content-Type", "Date", "Message-ID", "MIME-Version"):
            if msg[h] is not None:
                info.append("%s: %s" % (h.lower(), str(msg[h])))
        body = msg.get_body(preferencelist=("plain", "html"))
        text = body.get_content().replace("\r\n", "\n") if body is not None else ""
        with open(base + ".body", "w", encoding="utf-8") as f:
            f.write(text)
        for part in msg.iter_attachments():
            with open(base + ".att-" + safe(part.get_filename()), "wb") as f:
                f.write(part.get_payload(decode=True))
        for name, data in decode_uu(text).items():
            with open(base + ".uu-" + safe(name), "wb") as f:
                f.write(data)
        with open(base + ".info", "w", encoding="utf-8") as f:
            f.write("\n".join(info) + "\n")
        return "250 Message accepted"


def silent_server(port):
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", port))
    s.listen(5)
    held = []

    def accept():
        while True:
            c, _ = s.accept()
            held.append(c)

    threading.Thread(target=accept, daemon=True).start()
    return s


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--out", required=True)
    p.add_argument("--mode", default="normal")
    p.add_argument("--tls", default="none")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--user")
    p.add_argument("--lifetime", type=float, default=120)
    a = p.parse_args()
    port = free_port()
    keep = None
    if a.mode == "silent":
        keep = silent_server(port)
    else:
        kwargs = {}
        if a.tls in ("starttls", "implicit"):
            ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            ctx.load_cert_chain(a.cert, a.key)
            if a.tls == "starttls":
                kwargs["tls_context"] = ctx
                kwargs["require_starttls"] = True
            else:
                kwargs["ssl_context"] = ctx
        if a.user:
            password = os.environ.get("SMTP_TEST_PASSWORD", "")

            def authenticator(server, session, envelope, mechanism, auth_data):
                ok = (isinstance(auth_data, LoginPassword) and
                      auth_data.login.decode() == a.user and
                      auth_data.password.decode() == password)
                return AuthResult(success=ok, handled=False)

            kwargs["authenticator"] = authenticator
            kwargs["auth_required"] = True
            # The server counts only STARTTLS as TLS; a connection in TLS from the first byte is
            # one too.
            kwargs["auth_require_tls"] = a.tls != "implicit"
        keep = Controller(Store(a.out, a.mode == "reject-rcpt"), hostname="127.0.0.1",
                          port=port, server_hostname="localhost", **kwargs)
        keep.start()
    print("PORT %d" % port, flush=True)
    time.sleep(a.lifetime)


if __name__ == "__main__":
    main()
