#!/usr/bin/env python3
"""The local web server (tools/serve_web.py) reads Accept-Encoding as HTTP defines it: gzip only
where the client takes it, a malformed part passed over, and an answer to every request, however
odd its header, with the server still serving afterwards."""

import pathlib
import socket
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "serve_web.py"
PAGE = b"<!doctype html><title>t</title>" + b"<p>text worth packing</p>" * 50


def request(port, header_lines):
    """Sends a GET of index.html with the given raw header lines; gives the status and the
    headers of the answer (lower-case names), or None where the connection ended unanswered."""
    with socket.create_connection(("127.0.0.1", port), timeout=30) as connection:
        head = b"GET /index.html HTTP/1.1\r\nHost: t\r\nConnection: close\r\n"
        connection.sendall(head + b"".join(line + b"\r\n" for line in header_lines) + b"\r\n")
        answer = b""
        while chunk := connection.recv(65536):
            answer += chunk
    if not answer.startswith(b"HTTP/1."):
        return None
    lines = answer.split(b"\r\n\r\n", 1)[0].decode("latin-1").split("\r\n")
    headers = dict(line.lower().split(": ", 1) for line in lines[1:] if ": " in line)
    return int(lines[0].split()[1]), headers


class AcceptEncoding(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.TemporaryDirectory()
        pathlib.Path(cls.site.name, "index.html").write_bytes(PAGE)
        cls.errors = tempfile.TemporaryFile()
        cls.server = subprocess.Popen([sys.executable, str(SCRIPT), cls.site.name, "0"],
                                      stdout=subprocess.PIPE, stderr=cls.errors, text=True)
        cls.port = int(cls.server.stdout.readline().strip().rsplit(":", 1)[1].rstrip("/"))

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.server.stdout.close()
        cls.errors.close()
        cls.site.cleanup()

    def encoding_for(self, *values):
        answer = request(self.port, [b"Accept-Encoding: " + value for value in values])
        self.assertIsNotNone(answer, f"no answer to {values}")
        status, headers = answer
        self.assertEqual(status, 200, values)
        return headers.get("content-encoding", "identity")

    def test_gzip_where_taken_and_a_malformed_part_passed_over(self):
        for value, expected in [
            (b"gzip, deflate, br", "gzip"),
            (b"GZIP ; Q=0.5", "gzip"),
            (b"x-gzip", "gzip"),
            (b"br;q=1.0, gzip;q=0.001", "gzip"),
            (b"*", "gzip"),
            (b",, ,gzip ,,", "gzip"),
            (b"gzip;q=0", "identity"),
            (b"gzip;q=0.000", "identity"),
            (b"*, gzip;q=0", "identity"),  # named outweighs the wildcard
            (b"gzip;q=0.5, identity", "identity"),
            (b"", "identity"),
            # Malformed parts: each is passed over, the rest of the header still counts.
            (b"gzip;q=x", "identity"),
            (b"gzip;q=x, *", "gzip"),
            (b"gzip;q=", "identity"),
            (b"gzip;q", "identity"),
            (b"gzip;q=1.5", "identity"),
            (b"gzip;q=-1", "identity"),
            (b"gzip;q=nan", "identity"),
            (b"gzip;q=inf", "identity"),
            (b"gzip;q=1e0", "identity"),
            (b"gzip;q=0.0001", "identity"),
            (b"gzip;level=9", "identity"),
            (b"gzip;q=1;q=0", "identity"),
            (b";q=1", "identity"),
            (b"gz ip", "identity"),
            (b"gzip\xff", "identity"),
            (b";;;,,,;", "identity"),
            (b"gzip;q=0x1, gzip", "gzip"),
        ]:
            with self.subTest(value=value):
                self.assertEqual(self.encoding_for(value), expected)

    def test_header_lines_are_one_list(self):
        self.assertEqual(self.encoding_for(b"br", b"gzip"), "gzip")
        self.assertEqual(self.encoding_for(b"gzip", b"gzip;q=0"), "gzip")
        self.assertEqual(self.encoding_for(b"br", b"gzip;q=x"), "identity")

    def test_huge_headers_are_answered(self):
        for lines in [
            [b"Accept-Encoding: " + b"gzip;q=0.5, " * 5000],  # long, within the line limit
            [b"Accept-Encoding: " + b"," * 60000 + b"gzip"],
            [b"Accept-Encoding: " + b"x" * 70000],  # over the limit: refused, still answered
            [b"Accept-Encoding: gzip;q=x"] * 90,
            [b"Accept-Encoding: br"] * 200,  # too many header lines
        ]:
            with self.subTest(size=sum(map(len, lines)), count=len(lines)):
                answer = request(self.port, lines)
                self.assertIsNotNone(answer)
                self.assertIn(answer[0], (200, 431))

    def test_no_traceback_and_still_serving(self):
        for value in (b"gzip;q=x", b"gzip;q=", b"*;q=1e999"):
            request(self.port, [b"Accept-Encoding: " + value])
        self.assertEqual(self.encoding_for(b"gzip"), "gzip")
        self.errors.seek(0)
        self.assertEqual(self.errors.read().decode(errors="replace"), "")
        self.assertIsNone(self.server.poll())


if __name__ == "__main__":
    unittest.main()
