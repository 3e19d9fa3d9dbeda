#!/usr/bin/python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Serves the built browser page on the loopback address with Python's web server.

    serve_site.py SITE PORT     serve the folder SITE on http://localhost:PORT/ until
                                interrupted (PORT 0: any free port; the line
                                "web: serving SITE on http://localhost:PORT/" names it)
    serve_site.py --policy SITE print the Content-Security-Policy header for SITE

scripts/web runs it. Every response carries the types the page needs (wasm, the manifest,
the faces), no caching by the browser's HTTP cache (the service worker keeps the offline
copy), and the page's Content-Security-Policy as a header: the policy of the page's own meta
element (web/index.html.in, the one place it is written), with what only a header can say,
that no other page may frame it.
"""

import functools
import html.parser
import http.server
import os
import sys

HEADER_ONLY_POLICY = "frame-ancestors 'none'"


class _PolicyReader(html.parser.HTMLParser):
    """Finds the content of the page's <meta http-equiv="Content-Security-Policy">."""

    def __init__(self):
        super().__init__()
        self.policy = None

    def handle_starttag(self, tag, attrs):
        values = dict(attrs)
        if tag == "meta" and (values.get("http-equiv") or "").lower() == "content-security-policy":
            self.policy = values.get("content")


def header_policy(site):
    """The policy to send with every file of SITE: the page's, and the header's own part."""
    path = os.path.join(site, "index.html")
    reader = _PolicyReader()
    try:
        with open(path, encoding="utf-8") as page:
            reader.feed(page.read())
    except OSError as error:
        raise ValueError(f"cannot read {path}: {error.strerror}") from error
    if not reader.policy:
        raise ValueError(f"{path} has no Content-Security-Policy")
    return f"{reader.policy.rstrip('; ')}; {HEADER_ONLY_POLICY}"


def handler_for(site, policy):
    class SiteHandler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {
            **http.server.SimpleHTTPRequestHandler.extensions_map,
            ".wasm": "application/wasm",
            ".js": "text/javascript",
            ".webmanifest": "application/manifest+json",
            ".woff2": "font/woff2",
            ".txt": "text/plain; charset=utf-8",
            ".html": "text/html; charset=utf-8",
        }

        def end_headers(self):
            self.send_header("Content-Security-Policy", policy)
            self.send_header("X-Content-Type-Options", "nosniff")
            self.send_header("Cache-Control", "no-cache")
            super().end_headers()

        def log_message(self, format, *args):
            pass  # quiet: one line per request would drown the tests' output

    return functools.partial(SiteHandler, directory=site)


def main(argv):
    usage = "usage: serve_site.py SITE PORT | serve_site.py --policy SITE"
    try:
        if len(argv) == 2 and argv[0] == "--policy":
            print(header_policy(argv[1]))
            return 0
        if len(argv) != 2 or not argv[1].isdigit() or int(argv[1]) > 65535:
            print(usage, file=sys.stderr)
            return 2
        site, port = argv[0], int(argv[1])
        policy = header_policy(site)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler_for(site, policy))
    except (OSError, ValueError) as error:
        print(f"web: {error}", file=sys.stderr)
        return 1
    with server:
        print(f"web: serving {site} on http://localhost:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
