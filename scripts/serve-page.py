#!/usr/bin/python3
"""Serves the web page's folder on one address, as ./web --serve does: each file with its type, as
the copy compressed at build time that the browser takes (brotli, else gzip, else the file), and
headers that make a browser ask again whether a file changed (the names stay from build to build,
so nothing may be kept unasked, or a browser would mix two builds).
    serve-page.py FOLDER [PORT [ADDRESS]]
PORT 0 (8000 unless given) takes a free one; ADDRESS is 127.0.0.1 unless given. The address served
is printed first."""
import email.utils
import http.server
import os
import shutil
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".data": "application/octet-stream",
    ".ttf": "font/ttf", ".ogg": "audio/ogg", ".png": "image/png",
    ".webmanifest": "application/manifest+json", ".txt": "text/plain; charset=utf-8",
}
# The copies beside each file, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q above 0); '*' stands for any."""
    accepted = set()
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        quality = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name and quality > 0:
            accepted.add(name.lower())
    return accepted


class PageHandler(http.server.BaseHTTPRequestHandler):
    folder = "."

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def file_asked_for(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        relative = os.path.normpath(path.lstrip("/"))
        if relative.startswith("..") or os.path.isabs(relative) or relative.endswith((".gz", ".br")):
            return None
        file = os.path.join(self.folder, relative)
        return file if os.path.isfile(file) else None

    def answer(self, send_body):
        file = self.file_asked_for()
        if file is None:
            self.send_error(404)
            return
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        sent, encoding = file, None
        for name, suffix in ENCODINGS:
            copy = file + suffix
            if (name in accepted or "*" in accepted) and os.path.isfile(copy) and \
                    os.path.getsize(copy) < os.path.getsize(file):
                sent, encoding = copy, name
                break
        stat = os.stat(sent)
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-" + encoding if encoding else ""}"'
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(file)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        if send_body:
            with open(sent, "rb") as body:
                shutil.copyfileobj(body, self.wfile)


def main():
    if not 2 <= len(sys.argv) <= 4 or not os.path.isdir(sys.argv[1]):
        sys.exit(__doc__)
    PageHandler.folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    address = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    server = http.server.ThreadingHTTPServer((address, port), PageHandler)
    print(f"http://{address}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
