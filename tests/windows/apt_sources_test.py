#!/usr/bin/env python3
"""The source entries for the Windows Qt's build come from the machine's own apt sources: both
forms, the keys they name, and nothing apt itself would not use."""

import pathlib
import subprocess
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
SCRIPT = HERE.parents[1] / "tools" / "windows" / "apt_sources.py"
ROOT = HERE / "apt_sources"


def run(*args: str) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, str(SCRIPT), "--root", str(ROOT), *args],
                          capture_output=True, text=True, check=False)


class AptSources(unittest.TestCase):
    def test_installed_version_suite_from_both_forms(self):
        result = run("--policy", str(ROOT / "policy-installed.txt"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, """\
Types: deb-src
URIs: http://mirror.example.internal/debian
Suites: bookworm
Components: main contrib

Types: deb-src
URIs: http://proxy.example.internal:3142/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://inline.example.org/debian
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGRBKzEBEADFAKEKEY
 -----END PGP PUBLIC KEY BLOCK-----
""")

    def test_one_line_options_and_trailing_comment(self):
        result = run("--suite", "bookworm-security")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, """\
Types: deb-src
URIs: http://mirror.example.internal/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/mirror.gpg
""")

    def test_version_gone_from_the_archive_takes_the_current_suites(self):
        result = run("--policy", str(ROOT / "policy-gone.txt"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Suites: bookworm-security\n", result.stdout)
        self.assertNotIn("Suites: bookworm\n", result.stdout)

    def test_skipped_entries_never_appear(self):
        result = run("--suite", "bookworm", "--suite", "bookworm-updates")
        for left_out in ("commented.example.org", "disabled.example.org", "never.example.org",
                         "cdrom:", "trixie"):
            self.assertNotIn(left_out, result.stdout)
        self.assertIn("Suites: bookworm-updates\n", result.stdout)

    def test_no_usable_entry_says_what_is_missing(self):
        result = run("--suite", "sid")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "")
        self.assertIn("no enabled deb entry for the suite sid", result.stderr)
        self.assertEqual(len(result.stderr.splitlines()), 1)


if __name__ == "__main__":
    unittest.main()
