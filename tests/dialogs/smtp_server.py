#!/usr/bin/python3
"""A mail server on loopback for the feedback tests (aiosmtpd, AUTH without TLS).

    smtp_server.py --dir DIR --user NAME --password WORD [--refuse-messages] [--starttls]
                   [--answer-delay SECONDS]

Prints "ready <port>" once it accepts connections and runs until stdin closes. Every login
attempt is written to DIR/login-<n>.json (mechanism, user name, password, accepted), every
accepted message to DIR/message-<n>.eml (as received) and DIR/message-<n>.json (envelope,
header names, the subject and the text body as a mail reader decodes them). With --starttls
the server offers STARTTLS with a self-signed certificate made for the run (openssl). With
--answer-delay the server takes that long before it answers a message's data, as a slow server
does; the message counts as received only when the answer goes.
"""

import argparse
import asyncio
import email
import email.policy
import json
import logging
import os
import socket
import ssl
import subprocess
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def self_signed_context(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                    "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", cert],
                   check=True, capture_output=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


def write_json(path, data):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False)
    os.replace(tmp, path)  # readers never see half a file


class Recorder:
    def __init__(self, folder, user, password, refuse_messages, answer_delay):
        self.folder = folder
        self.answer_delay = answer_delay
        self.user = user.encode()
        self.password = password.encode()
        self.refuse_messages = refuse_messages
        self.logins = 0
        self.messages = 0

    def authenticate(self, server, session, envelope, mechanism, auth_data):
        accepted = False
        seen = {"mechanism": mechanism, "user": None, "password": None}
        if isinstance(auth_data, LoginPassword):
            seen["user"] = auth_data.login.decode("utf-8", "replace")
            seen["password"] = auth_data.password.decode("utf-8", "replace")
            accepted = auth_data.login == self.user and auth_data.password == self.password
        seen["accepted"] = accepted
        write_json(os.path.join(self.folder, f"login-{self.logins}.json"), seen)
        self.logins += 1
        # handled=False: the server itself answers a refused login with 535.
        return AuthResult(success=accepted, handled=False)

    async def handle_DATA(self, server, session, envelope):
        if self.answer_delay:
            await asyncio.sleep(self.answer_delay)
        if self.refuse_messages:
            return "554 5.7.1 Message refused"
        raw = envelope.original_content or envelope.content
        n = self.messages
        self.messages += 1
        with open(os.path.join(self.folder, f"message-{n}.eml"), "wb") as f:
            f.write(raw)
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        write_json(os.path.join(self.folder, f"message-{n}.json"), {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "headers": list(msg.keys()),
            "from": str(msg["From"]),
            "to": str(msg["To"]),
            "subject": str(msg["Subject"]),
            "content_type": msg.get_content_type(),
            "charset": msg.get_content_charset(),
            "body": msg.get_content(),
            "defects": [type(d).__name__ for d in msg.defects],
        })
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--refuse-messages", action="store_true")
    parser.add_argument("--starttls", action="store_true")
    parser.add_argument("--answer-delay", type=float, default=0)
    args = parser.parse_args()

    # AUTH without TLS is what these tests want, on loopback only.
    warnings.filterwarnings("ignore", "Requiring AUTH while not requiring TLS")
    logging.getLogger("mail.log").setLevel(logging.ERROR)

    recorder = Recorder(args.dir, args.user, args.password, args.refuse_messages,
                        args.answer_delay)
    port = free_port()
    tls = self_signed_context(args.dir) if args.starttls else None
    controller = Controller(recorder, hostname="127.0.0.1", port=port,
                            authenticator=recorder.authenticate, tls_context=tls,
                            auth_required=True, auth_require_tls=False)
    controller.start()
    print(f"ready {port}", flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
