#!/usr/bin/env python3
"""Serves the built web page on 127.0.0.1 until interrupted (Ctrl+C).

Usage: python3 tools/serve_web.py SITE_FOLDER PORT
       python3 tools/serve_web.py --check-port PORT

Port 0 takes a free one. Prints the address once it listens. "--check-port" only checks that
the port can be listened on (./run.sh --web asks before it builds). A fault (a port in use or
out of range, a missing site folder) is said in one line, with the status 1.

Text and the module go out gzipped to a browser that takes it, with a "Vary: Accept-Encoding",
an ETag made of the content and a charset on text. Every answer asks the browser to check back
(a request that its ETag answers with 304) before reusing what it holds, so that a rebuilt page
shows at once; offline use is the service worker's business, not the HTTP cache's.
"""

import functools
import gzip
import hashlib
import http
import http.server
import os
import re
import socket
import sys
import threading
import urllib.parse

# The types of the site's files; text carries its charset.
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".json": "application/json; charset=utf-8",
    ".webmanifest": "application/manifest+json; charset=utf-8",
    ".svg": "image/svg+xml; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".ico": "image/x-icon",
}
# Worth compressing: everything but the already compressed pictures.
COMPRESSED = TYPES.keys() - {".png", ".ico"}


class Files:
    """A file's bytes, gzipped form and ETags, read again whenever the file changes."""

    def __init__(self):
        self._lock = threading.Lock()
        self._known = {}

    def get(self, path):
        stat = os.stat(path)
        key = (stat.st_mtime_ns, stat.st_size)
        with self._lock:
            entry = self._known.get(path)
            if entry is not None and entry[0] == key:
                return entry[1]
        with open(path, "rb") as file:
            body = file.read()
        digest = hashlib.sha256(body).hexdigest()[:32]
        extension = os.path.splitext(path)[1].lower()
        packed = gzip.compress(body, 9, mtime=0) if extension in COMPRESSED else None
        value = {
            "type": TYPES.get(extension, "application/octet-stream"),
            "identity": (body, f'"{digest}"'),
            "gzip": (packed, f'"{digest}-gzip"') if packed is not None else None,
        }
        with self._lock:
            self._known[path] = (key, value)
        return value


# One member of Accept-Encoding's list: a coding and at most one weight, a q-value of up to
# three decimals from 0 to 1 (RFC 9110, sections 12.4.2 and 12.5.3).
CODING = re.compile(r"([!#$%&'*+.^_`|~0-9A-Za-z-]+)"
                    r"[ \t]*(?:;[ \t]*[qQ]=(0(?:\.[0-9]{0,3})?|1(?:\.0{0,3})?))?")


def accepts_gzip(values):
    """Whether the Accept-Encoding field (the values of all its lines) prefers gzip to the file as
    it is. The lines form one list; a member that is empty or malformed is passed over, the rest
    still count. A coding named outweighs "*"; without the field the file goes as it is."""
    weights = {}
    for member in ",".join(values).split(","):
        match = CODING.fullmatch(member.strip(" \t"))
        if match:
            name = match[1].lower()
            weights.setdefault("gzip" if name == "x-gzip" else name, float(match[2] or 1))

    def weight(name):
        return weights.get(name, weights.get("*"))

    gzip_weight = weight("gzip")
    identity_weight = weight("identity")
    return bool(gzip_weight) and (identity_weight is None or gzip_weight >= identity_weight)


class Handler(http.server.SimpleHTTPRequestHandler):
    # Kept-alive connections: the page's files come one after another without a new connection
    # each. Every answer says its length.
    protocol_version = "HTTP/1.1"
    # An answer goes out as two writes, its headers and then its body: with Nagle's algorithm
    # the body waits for the browser to acknowledge the headers, which it delays (up to 40 ms
    # on Linux), on every file after a connection's first.
    disable_nagle_algorithm = True
    files = Files()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def send_head(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in path:
            self.send_error(http.HTTPStatus.BAD_REQUEST, "The path holds a NUL character")
            return None
        local = self.translate_path(self.path)
        if os.path.isdir(local):
            if not path.endswith("/"):
                # The folder's page is reached with a slash, so that its relative links work.
                self.send_response(http.HTTPStatus.MOVED_PERMANENTLY)
                self.send_header("Location", urllib.parse.quote(path) + "/")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            local = os.path.join(local, "index.html")
        try:
            entry = self.files.get(local)
        except (FileNotFoundError, NotADirectoryError, IsADirectoryError):
            self.send_error(http.HTTPStatus.NOT_FOUND, "File not found")
            return None
        except OSError:
            self.send_error(http.HTTPStatus.FORBIDDEN, "The file cannot be read")
            return None
        chosen = entry["gzip"] if entry["gzip"] and accepts_gzip(
            self.headers.get_all("Accept-Encoding", [])) else entry["identity"]
        body, etag = chosen
        wanted = {tag.strip().removeprefix("W/") for tag in
                  self.headers.get("If-None-Match", "").split(",")}
        unchanged = etag in wanted or "*" in wanted
        self.send_response(http.HTTPStatus.NOT_MODIFIED if unchanged else http.HTTPStatus.OK)
        self.send_header("Content-Type", entry["type"])
        self.send_header("ETag", etag)
        if entry["gzip"]:
            self.send_header("Vary", "Accept-Encoding")
        if chosen is entry["gzip"]:
            self.send_header("Content-Encoding", "gzip")
        if not unchanged:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return None if unchanged else body

    def do_GET(self):
        body = self.send_head()
        if body is not None:
            self.wfile.write(body)

    def do_HEAD(self):
        self.send_head()

    def log_message(self, format, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that drops a kept-alive connection (a closed tab, a reload) is no fault of
        # the server's: only other errors get socketserver's traceback.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def listening_socket(port):
    """A socket listening on 127.0.0.1:port, or a one-line reason why there is none."""
    try:
        number = int(port)
    except ValueError:
        return None, f"The port must be a number from 0 to 65535, not {port!r}."
    if not 0 <= number <= 65535:
        return None, f"The port must be a number from 0 to 65535, not {number}."
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    # Started again on the port it was stopped on, the server takes it at once, although the
    # connections it closed hold it for a minute more; a port that another server listens on
    # is still refused.
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        server.bind(("127.0.0.1", number))
        server.listen(64)
    except OSError as failure:
        server.close()
        return None, f"Cannot listen on 127.0.0.1:{number}: {failure.strerror or failure}."
    return server, None


def main(argv):
    if len(argv) == 3 and argv[1] == "--check-port":
        server, fault = listening_socket(argv[2])
        if fault:
            print(fault, file=sys.stderr)
            return 1
        server.close()
        return 0
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site = argv[1]
    if not os.path.isfile(os.path.join(site, "index.html")):
        print(f"No web site to serve in {site} (its index.html is missing); build it first.",
              file=sys.stderr)
        return 1
    listener, fault = listening_socket(argv[2])
    if fault:
        print(fault, file=sys.stderr)
        return 1
    handler = functools.partial(Handler, directory=site)
    server = Server(("127.0.0.1", 0), handler, bind_and_activate=False)
    server.socket.close()
    server.socket = listener
    server.server_address = listener.getsockname()
    with server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
