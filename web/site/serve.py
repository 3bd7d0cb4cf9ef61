#!/usr/bin/env python3
"""Serves the folder this file is in, the Quorvane Tundravox web edition, on this machine:

    python3 serve.py              then open http://127.0.0.1:8000/
    python3 serve.py --port 9000

Web DAWs on other origins may load its WAM, wam/index.js, by URL: every answer allows any origin
(CORS and Cross-Origin-Resource-Policy), and .wasm and .js files go with the types browsers need.
Only files inside this folder are served, never a listing; GET, HEAD and OPTIONS, at most 32
connections at a time, each closed after 30 s of silence. Python 3.8 or later, nothing else."""
import argparse
import http.server
import os
import shutil
import sys
import threading
from pathlib import Path
from urllib.parse import unquote, urlsplit

ROOT = Path(__file__).resolve().parent
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}
MOST_CONNECTIONS = 32


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "tundravox-serve"
    timeout = 30  # seconds a connection may stay silent
    protocol_version = "HTTP/1.1"

    def end_headers(self):
        # For pages and DAWs on any origin, with or without cross-origin isolation.
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Cross-Origin-Resource-Policy", "cross-origin")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def file_asked_for(self):
        """The file inside ROOT that the request's path names, or None; a folder stands for its
        index.html. Links are followed only as far as they stay inside."""
        path = unquote(urlsplit(self.path).path)
        if not path.startswith("/") or "\0" in path or "\\" in path:
            return None
        try:
            target = (ROOT / path.lstrip("/")).resolve()
            target.relative_to(ROOT)
            if target.is_dir():
                target = target / "index.html"
            return target if target.is_file() else None
        except (OSError, ValueError):
            return None

    def answer(self, with_body):
        target = self.file_asked_for()
        if target is None:
            self.send_error(404)
            return
        try:
            file = target.open("rb")
        except OSError:
            self.send_error(404)
            return
        with file:
            size = os.fstat(file.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(target.suffix.lower(), "application/octet-stream"))
            self.send_header("Content-Length", str(size))
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            if with_body:
                shutil.copyfileobj(file, self.wfile)

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def do_OPTIONS(self):
        # A preflight: what a page on another origin may ask.
        self.send_response(204)
        self.send_header("Access-Control-Allow-Methods", "GET, HEAD, OPTIONS")
        self.send_header("Access-Control-Allow-Headers", "*")
        self.send_header("Access-Control-Max-Age", "86400")
        self.send_header("Content-Length", "0")
        self.end_headers()


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address):
        super().__init__(address, Handler)
        self.slots = threading.BoundedSemaphore(MOST_CONNECTIONS)

    # One more connection than the slots is closed at once, so many cannot pile up threads.
    def process_request(self, request, client_address):
        if not self.slots.acquire(blocking=False):
            self.shutdown_request(request)
            return
        super().process_request(request, client_address)

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()


def main():
    parser = argparse.ArgumentParser(description="Serves the Quorvane Tundravox web edition from this folder.")
    parser.add_argument("--port", type=int, default=8000, help="the port (default 8000; 0 takes a free one)")
    parser.add_argument("--bind", default="127.0.0.1",
                        help="the address to listen on (default 127.0.0.1, this machine only)")
    arguments = parser.parse_args()
    try:
        server = Server((arguments.bind, arguments.port))
    except OSError as error:
        sys.exit(f"serve.py: cannot listen on {arguments.bind} port {arguments.port}: {error.strerror}")
    host, port = server.server_address[:2]
    print(f"Serving Quorvane Tundravox on http://{host}:{port}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
