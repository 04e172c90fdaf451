"""A mail server for the tests: prints its port, then writes each message, parsed, as JSON into the folder.

Usage: smtpserver.py FOLDER starttls|tls|plain. It ends with its standard input.
"""
import asyncio
import email
import email.policy
import hashlib
import json
import logging
import pathlib
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

folder, mode = pathlib.Path(sys.argv[1]), sys.argv[2]
logging.disable()


def authenticate(server, session, envelope, mechanism, data):
    (folder / "login").touch()
    return AuthResult(success=(data.login, data.password) == (b"helena", "señha secreta".encode()), handled=False)


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("unknown@"):
            return f"550 No such user {address}"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        parsed = {
            "sender": envelope.mail_from,
            "recipients": " ".join(envelope.rcpt_tos),
            "headers": {name.lower(): str(value) for name, value in message.items()},
            "text": message.get_body().get_content(),
            "files": {part.get_filename(): hashlib.sha256(part.get_payload(decode=True)).hexdigest()
                      for part in message.iter_attachments()},
            "typeNames": [part["content-type"].params.get("name") for part in message.iter_attachments()],
            "wellFormed": envelope.content.isascii() and not any(part.defects for part in message.walk())
                          and max(map(len, envelope.content.splitlines())) <= 100,
        }
        (folder / f"{len(list(folder.glob('*.json')))}.json").write_text(json.dumps(parsed))
        return "250 OK"


async def main():
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(folder / "server.pem", folder / "server.key")
    starttls = mode == "starttls"
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(Handler(), hostname="localhost", tls_context=context if starttls else None,
                     require_starttls=starttls, auth_require_tls=starttls, auth_required=True,
                     authenticator=authenticate),
        "127.0.0.1", 0, ssl=context if mode == "tls" else None)
    print(server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)


asyncio.run(main())
