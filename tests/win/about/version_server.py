#!/usr/bin/env python3
"""The web site as the update check sees it, on 127.0.0.1: each first path segment names what the
site publishes. Writes "PORT DOWNPORT" to the file named on the command line once it listens;
DOWNPORT is bound but never listens, so a connection to it is refused."""
import http.server
import os
import socket
import sys
import threading
import time
import urllib.parse

VERSIONS = {"v233": "2.3.3", "v234": "2.3.4", "v2100": "2.10.0", "v30": "3.0", "slow": "2.3.4"}
released = threading.Event()
changing_count = 0
changing_lock = threading.Lock()


class Site(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body=b""):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        # An invitation to cache: the check must fetch afresh all the same.
        self.send_header("Cache-Control", "public, max-age=86400")
        self.send_header("Expires", "Thu, 01 Jan 2037 00:00:00 GMT")
        self.send_header("Last-Modified", "Mon, 01 Jan 2024 00:00:00 GMT")
        self.end_headers()
        self.wfile.write(body)

    def oversized(self, sized):
        # A version file that goes on far past any real one, with or without saying its size.
        body = b"[Einstellungen]\r\nversion=2.3.4\r\n" + b";" * (1024 * 1024)
        self.send_response(200)
        if sized:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def drip(self):
        # A byte every tenth of a second: never silent long enough for a receive timeout, and done
        # only after 200 s, or when the fetch gives up.
        body = b"[Einstellungen]\r\nversion=2.3.4\r\n".ljust(2000, b";")
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            for byte in body:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(0.1)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_GET(self):
        global changing_count
        parts = urllib.parse.urlsplit(self.path)
        if parts.path == "/release":
            released.set()
            return self.answer(200, b"released")
        case, _, rest = parts.path.lstrip("/").partition("/")
        if rest != "zyr/cgi-bin/click/download.cgi":
            return self.answer(404)
        host = self.headers.get("Host", "")
        if parts.query != "&action=count&url=http://%s/%s/zyr/version/version.ini" % (host, case):
            return self.answer(400)
        if case == "missing":
            return self.answer(404)
        if case == "elsewhere":
            # On to the same site under another name, which the check must not take from a
            # redirection any more than from the settings file.
            site = "http://localhost:%d/v234" % self.server.server_port
            self.send_response(302)
            self.send_header("Location", "%s/zyr/cgi-bin/click/download.cgi?&action=count&url=%s"
                             "/zyr/version/version.ini" % (site, site))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if case == "slow":
            released.wait()
            released.clear()
        if case in ("huge", "unsized"):
            return self.oversized(case == "huge")
        if case == "drip":
            return self.drip()
        if case == "partial":
            # A success status other than 200: not the file itself.
            return self.answer(203, b"[Einstellungen]\r\nversion=2.3.4\r\n")
        if case == "nokey":
            return self.answer(200, b"[Einstellungen]\r\nname=Murvello\r\n")
        if case == "changing":
            with changing_lock:
                changing_count += 1
                version = "2.3.3" if changing_count == 1 else "2.3.4"
        else:
            version = VERSIONS.get(case)
        if version is None:
            return self.answer(404)
        self.answer(200, ("[Einstellungen]\r\nversion=%s\r\n" % version).encode())


def main():
    down = socket.socket()
    down.bind(("127.0.0.1", 0))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
    server.daemon_threads = True
    with open(sys.argv[1] + ".part", "w") as out:
        out.write("%d %d\n" % (server.server_port, down.getsockname()[1]))
    os.replace(sys.argv[1] + ".part", sys.argv[1])
    server.serve_forever()


if __name__ == "__main__":
    main()
