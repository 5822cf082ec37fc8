#!/usr/bin/python3
"""The .deb as a distribution checks it: built with cpack from the build folder, lintian-clean
at the error and warning levels, its AppStream metadata and desktop entry valid, its copyright
file machine-readable and true to the source tree, its versions in step, and the game in it
starting from where it is unpacked.

Usage: package_check.py BUILD_DIR SOURCE_DIR OUT_DIR VERSION
Exit 77 (skipped) when a tool it needs is missing."""

import gzip
import os
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

# Errors and warnings accepted on purpose, each tag with its reason. Only those levels fail
# the test, so nothing below them belongs here.
LINTIAN_ALLOWED = {}
APPSTREAM_ALLOWED = {}

TOOLS = ["cpack", "lintian", "appstreamcli", "desktop-file-validate", "dpkg-deb", "dpkg-query"]


def main():
    build, src, out, version = (Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]),
                                sys.argv[4])
    missing = [t for t in TOOLS if shutil.which(t) is None]
    try:
        from debian import changelog, copyright
    except ImportError:
        missing.append("python3-debian")
    if missing:
        print("SKIP: not installed: " + " ".join(missing))
        return 77
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    failures = []

    deb = pack(build, out)
    failures += lintian(deb)
    root = out / "root"
    run(["dpkg-deb", "-x", str(deb), str(root)])
    failures += desktop_entries(root)
    failures += appstream(root)
    failures += versions(deb, root, version, changelog)
    failures += screenshots(root, src)
    failures += copyright_file(root, src, copyright)
    failures += dependencies(deb)
    failures += installed_game(root, out, version)

    for f in failures:
        print("FAIL: " + f)
    if failures:
        return 1
    print("PASS: " + deb.name)
    return 0


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def pack(build, out):
    r = run(["cpack", "--config", str(build / "CPackConfig.cmake"), "-B", str(out / "cpack")])
    debs = sorted((out / "cpack").glob("*.deb"))
    if r.returncode != 0 or len(debs) != 1:
        print(r.stdout + r.stderr)
        sys.exit("FAIL: cpack made no package")
    return debs[0]


def findings(lines, allowed):
    """The lines of a tool's report at the error or warning level, less the allowed tags."""
    bad = []
    for line in lines:
        fields = line.split()
        if fields and fields[0] in ("E:", "W:"):
            if not any(tag in fields for tag in allowed):
                bad.append(line.strip())
    return bad


def lintian(deb):
    cmd = ["lintian", "--fail-on", "error,warning"]
    if LINTIAN_ALLOWED:
        cmd += ["--suppress-tags", ",".join(LINTIAN_ALLOWED)]
    r = run(cmd + [str(deb)])
    bad = findings(r.stdout.splitlines(), LINTIAN_ALLOWED)
    if r.returncode != 0 and not bad:
        bad = [f"exit code {r.returncode}: {r.stderr.strip()}"]
    return ["lintian: " + b for b in bad]


def desktop_entries(root):
    entries = sorted((root / "usr/share/applications").glob("*.desktop"))
    if not entries:
        return ["no desktop entry in the package"]
    bad = []
    for e in entries:
        r = run(["desktop-file-validate", str(e)])
        if r.returncode != 0 or r.stdout.strip() or r.stderr.strip():
            bad.append(f"desktop-file-validate {e.name}: {(r.stdout + r.stderr).strip()}")
    return bad


def appstream(root):
    # The tree's check pairs the metadata with its desktop entry and icon as installed.
    r = run(["appstreamcli", "validate-tree", "--no-net", str(root)])
    bad = findings(r.stdout.splitlines(), APPSTREAM_ALLOWED)
    if r.returncode != 0 and not bad:
        bad = [f"exit code {r.returncode}: {r.stdout.strip()}"]
    if not list((root / "usr/share/metainfo").glob("*.metainfo.xml")):
        bad.append("no metadata in usr/share/metainfo")
    return ["appstreamcli: " + b for b in bad]


def metainfo(root):
    return ET.parse(next((root / "usr/share/metainfo").glob("*.metainfo.xml"))).getroot()


def versions(deb, root, version, changelog):
    """The project's version is the package's, the changelog's latest and the metadata's
    newest release, with the same date."""
    bad = []
    deb_version = run(["dpkg-deb", "-f", str(deb), "Version"]).stdout.strip()
    if deb_version != version:
        bad.append(f"the package is version {deb_version}, the project {version}")
    log_path = root / "usr/share/doc/spookhide/changelog.gz"
    if not log_path.is_file():
        return bad + ["no usr/share/doc/spookhide/changelog.gz"]
    try:
        with gzip.open(log_path, "rt") as f:
            log = changelog.Changelog(f, strict=True)
    except (OSError, changelog.ChangelogParseError) as e:
        return bad + [f"the changelog does not parse: {e}"]
    if str(log.version) != version:
        bad.append(f"the changelog's latest entry is {log.version}, the project {version}")
    releases = metainfo(root).findall("./releases/release")
    if not releases or releases[0].get("version") != version:
        bad.append(f"the metadata's newest release is not {version}")
    else:
        from email.utils import parsedate_to_datetime
        day = parsedate_to_datetime(log.date).date().isoformat()
        if releases[0].get("date") != day:
            bad.append(f"the metadata's release date {releases[0].get('date')} is not the "
                       f"changelog's {day}")
    return bad


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def screenshots(root, src):
    """Each screenshot is a picture of docs/screenshots, at the size the metadata says."""
    bad = []
    images = metainfo(root).findall("./screenshots/screenshot/image")
    if not images:
        return ["the metadata has no screenshots"]
    for image in images:
        name = image.text.strip().rsplit("/", 1)[-1]
        path = src / "docs/screenshots" / name
        if not path.is_file():
            bad.append(f"screenshot {name} is not in docs/screenshots")
            continue
        size = (int(image.get("width", 0)), int(image.get("height", 0)))
        if png_size(path) != size:
            bad.append(f"screenshot {name} is {png_size(path)}, the metadata says {size}")
    return bad


def copyright_file(root, src, copyright):
    """Machine-readable, every licence named has its text, and every Files pattern matches
    something in the source tree (a rename leaves no stale paragraph)."""
    path = root / "usr/share/doc/spookhide/copyright"
    if not path.is_file():
        return ["no usr/share/doc/spookhide/copyright"]
    try:
        with open(path) as f:
            parsed = copyright.Copyright(f, strict=True)
    except (copyright.Error, ValueError) as e:
        return [f"the copyright file does not parse: {e}"]
    bad = []
    texts = {p.license.synopsis for p in parsed.all_license_paragraphs() if p.license.text}
    for p in parsed.all_files_paragraphs():
        if not p.license.text and p.license.synopsis not in texts:
            bad.append(f"licence {p.license.synopsis} of {' '.join(p.files)} has no text")
        for pattern in p.files:
            if not list(src.glob(pattern)) and not (src / pattern).exists():
                bad.append(f"copyright pattern {pattern} matches nothing in the source tree")
    if parsed.find_files_paragraph("src/app/main.cpp").license.synopsis != "Expat":
        bad.append("the game's own code is not under the Expat (MIT) licence")
    return bad


def dependencies(deb):
    """Every package the .deb depends on is one this Debian has (here, installed)."""
    depends = run(["dpkg-deb", "-f", str(deb), "Depends"]).stdout
    bad = []
    for dep in filter(None, (d.strip() for d in depends.split(","))):
        name = dep.split()[0]
        status = run(["dpkg-query", "-W", "-f=${Status}", name]).stdout
        if status != "install ok installed":
            bad.append(f"depends on {name}, which is not installed here")
    return bad


def installed_game(root, out, version):
    """The unpacked program runs from another folder and finds the unpacked assets."""
    game = root / "usr/games/spookhide"
    if not os.access(game, os.X_OK):
        return ["no usr/games/spookhide"]
    elsewhere = out / "elsewhere"
    tmp = out / "tmp"
    elsewhere.mkdir()
    tmp.mkdir()
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(HOME=str(out / "home"), TMPDIR=str(tmp), ASAN_OPTIONS="detect_leaks=0")
    bad = []
    r = run([str(game), "--version"], cwd=elsewhere, env=env, timeout=60)
    if r.returncode != 0 or r.stdout.strip() != f"spookhide {version}":
        bad.append(f"--version: exit code {r.returncode}: {(r.stdout + r.stderr).strip()}")
    r = run([str(game), "--headless", "--frames", "1"], cwd=elsewhere, env=env, timeout=120)
    if r.returncode != 0:
        bad.append(f"--headless --frames 1: exit code {r.returncode}: {r.stderr.strip()[-800:]}")
    if any(elsewhere.iterdir()):
        bad.append("the run wrote into the working folder")
    return bad


if __name__ == "__main__":
    sys.exit(main())
