#!/usr/bin/env python3
"""Serves the browser build: the gzip copy of a file when the browser takes gzip, with the types the
browser insists on (application/wasm for streaming compilation). Used by ./web and the browser test."""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    '.wasm': 'application/wasm',
    '.js': 'text/javascript',
    '.html': 'text/html; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
    '.data': 'application/octet-stream',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        compressed = path + '.gz'
        takes_gzip = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not (takes_gzip and os.path.isfile(compressed)) or not os.path.isfile(path):
            return super().send_head()
        try:
            f = open(compressed, 'rb')
        except OSError:
            return super().send_head()
        size = os.fstat(f.fileno()).st_size
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(size))
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return f

    def end_headers(self):
        # Always ask the server again: the service worker keeps the offline copy, not the HTTP cache.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('folder')
    parser.add_argument('--bind', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--quiet', action='store_true')
    parser.add_argument('--port-file', help='write the port here once listening (port 0 picks a free one)')
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    except OSError as e:
        sys.exit(f'web: cannot listen on {args.bind}:{args.port}: {e.strerror}')
    server.verbose = not args.quiet
    port = server.server_address[1]
    if args.port_file:
        with open(args.port_file, 'w') as out:
            out.write(str(port))
    if not args.quiet:
        print(f'Cogwork Office is served at http://{args.bind}:{port}/  (Ctrl-C stops)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
