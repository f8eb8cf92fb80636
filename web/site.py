#!/usr/bin/env python3
"""The web edition's build steps beyond the compiler's.

    site.py wrap-synth LIBFLUIDSYNTH.js OUT.js
        FluidSynth's WebAssembly build declares the page-wide Module that the
        program's own build uses too: it is wrapped so that it keeps its own,
        given to the page as spintaFluidSynth.
    site.py worklet LIBFLUIDSYNTH.js WORKLET.js OUT.js
        The module the audio thread runs: FluidSynth's WebAssembly build and
        js-synthesizer's processor in one file, so that a page opened from a
        file, which has each only as text, adds one module; FluidSynth's
        messages are silenced there, as the page tells faults in its own words.
    site.py icons ICON.ico FOLDER
        The program's icon as the PNG files an installed app shows, its pixels
        scaled up whole, with its mask as transparency.
    site.py finish SITE ZIP
        The service worker that keeps every file of SITE, named after a
        digest of them all; and ZIP, the copy for a USB stick: one index.html
        holding every script and file, as a page opened from a file may
        fetch nothing, with the licences beside it.
"""
import base64
import hashlib
import json
import os
import re
import struct
import sys
import zipfile
import zlib

WEB = os.path.dirname(os.path.abspath(__file__))

# The scripts the page loads, in the order it loads them.
SCRIPTS = ["music.js", "music/js-synthesizer.min.js", "music/synth-worklet.js", "music/fluidsynth.js", "spinta.js"]
# The files the page reads as data: their types, by suffix.
DATA_TYPES = {".wasm": "application/wasm", ".sf2": "application/octet-stream", ".bmp": "image/bmp",
              ".cur": "image/x-icon", ".ico": "image/x-icon"}
FONT_TYPES = {".ttf": "font/ttf", ".otf": "font/otf"}
# What the copy for a USB stick has no use for: a page opened from a file
# has no service worker and cannot be installed.
SERVED_ONLY = ("sw.js", "manifest.webmanifest", "icons/")
# What the service worker does not keep: the synthesizer for the page's own
# thread, which only a page that is no secure context uses, where no worker runs.
NOT_KEPT = ("music/fluidsynth.js",)


def write_if_changed(path, data):
    """Leaves a file alone when it already holds the data, so that what depends on it is not redone."""
    try:
        with open(path, "rb") as file:
            if file.read() == data:
                return
    except OSError:
        pass
    with open(path + ".part", "wb") as file:
        file.write(data)
    os.replace(path + ".part", path)


def wrap_synth(source, out):
    with open(source, "rb") as file:
        library = file.read()
    wrapped = (b"// FluidSynth as WebAssembly, with a Module of its own beside the program's.\n"
               b"var spintaFluidSynth = (function () {\nvar Module = {};\n" + library
               + b"\nreturn Module;\n})();\n")
    write_if_changed(out, wrapped)


def worklet(library, processor, out):
    parts = []
    for path in (library, processor):
        with open(path, "rb") as file:
            parts.append(file.read())
    module = (b"// FluidSynth as WebAssembly and js-synthesizer's processor, for the audio thread.\n"
              + parts[0] + b"\n" + parts[1] + b"\n"
              # 1: errors and what is graver still are all the page would hear of, and it does not.
              b"JSSynth.Synthesizer.waitForWasmInitialized().then(() => JSSynth.disableLogging(1));\n")
    write_if_changed(out, module)


# --- icons -------------------------------------------------------------------

def icon_pixels(path):
    """The rows of (r, g, b, a) of an icon file's first image, top row first."""
    with open(path, "rb") as file:
        data = file.read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if reserved != 0 or kind != 1 or count < 1:
        raise ValueError(f"{path} is not an icon file")
    width, height = data[6] or 256, data[7] or 256
    offset = struct.unpack("<I", data[18:22])[0]
    header_size, _, stored_height, _, bits = struct.unpack("<IiiHH", data[offset:offset + 16])
    colours = struct.unpack("<I", data[offset + 32:offset + 36])[0] or (1 << bits if bits <= 8 else 0)
    if bits not in (1, 4, 8) or stored_height != 2 * height:
        raise ValueError(f"{path}: only paletted icons with their mask are read here")
    pos = offset + header_size
    palette = [tuple(data[pos + 4 * i + 2 - c] for c in range(3)) for i in range(colours)]
    pos += 4 * colours
    stride = (width * bits + 31) // 32 * 4
    mask_stride = (width + 31) // 32 * 4
    mask_start = pos + stride * height
    rows = []
    for y in range(height - 1, -1, -1):  # stored bottom row first
        row = []
        for x in range(width):
            bit = x * bits
            index = data[pos + y * stride + bit // 8] >> (8 - bits - bit % 8) & ((1 << bits) - 1)
            transparent = data[mask_start + y * mask_stride + x // 8] >> (7 - x % 8) & 1
            row.append(palette[index] + (0 if transparent else 255,))
        rows.append(row)
    return rows


def png(rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icons(source, folder):
    rows = icon_pixels(source)
    os.makedirs(folder, exist_ok=True)
    for size in (192, 512):
        scale = size // len(rows)
        big = [[pixel for pixel in row for _ in range(scale)] for row in rows for _ in range(scale)]
        write_if_changed(os.path.join(folder, f"spinta-{size}.png"), png(big))


# --- the service worker and the copy for a USB stick -----------------------------

def site_files(site):
    found = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if not path.endswith(".part"):
                found.append(path)
    return sorted(found)


def service_worker(site, files):
    kept = [f for f in files if f != "sw.js" and f not in NOT_KEPT]
    digest = hashlib.sha256()
    for path in kept:
        with open(os.path.join(site, path), "rb") as file:
            digest.update(path.encode() + b"\0" + hashlib.sha256(file.read()).digest())
    with open(os.path.join(WEB, "sw.js"), encoding="utf-8") as file:
        template = file.read()
    worker = (template.replace("@VERSION@", digest.hexdigest()[:16])
              .replace("@FILES@", json.dumps(["./"] + kept, indent=2)))
    write_if_changed(os.path.join(site, "sw.js"), worker.encode())


def script_text(site, path):
    with open(os.path.join(site, path), encoding="utf-8") as file:
        text = file.read()
    # A script inside the page ends at the first "</script"; "<!--" with
    # "<script" after it would change where the page thinks it ends.
    text = re.sub(r"</(script)", r"<\\/\1", text, flags=re.IGNORECASE)
    if "<!--" in text and re.search(r"<script", text, re.IGNORECASE):
        raise ValueError(f"{path} holds both '<!--' and '<script': it cannot be put inside the page")
    return text


def single_page(site, files):
    with open(os.path.join(site, "index.html"), encoding="utf-8") as file:
        page = file.read()

    def data_url(path, types):
        with open(os.path.join(site, path), "rb") as file:
            data = base64.b64encode(file.read()).decode()
        return f"data:{types[os.path.splitext(path)[1]]};base64,{data}"

    def font(match):
        return f"url({data_url(match.group(1), FONT_TYPES)})"
    page, fonts = re.subn(r"url\((fonts/[^)]+)\)", font, page)
    if not fonts:
        raise ValueError("index.html names no fonts: the copy's page would have none")
    page = re.sub(r'<link rel="(manifest|apple-touch-icon)"[^>]*>\n', "", page)
    page = page.replace('href="MAINICON.ico"', f'href="{data_url("MAINICON.ico", DATA_TYPES)}"')

    embedded = {}
    for path in files:
        suffix = os.path.splitext(path)[1]
        if suffix in DATA_TYPES and not path.startswith(SERVED_ONLY):
            with open(os.path.join(site, path), "rb") as file:
                embedded[path] = {"type": DATA_TYPES[suffix], "data": base64.b64encode(file.read()).decode()}
    inside = [f"<script>var spintaEmbedded = {json.dumps(embedded, separators=(',', ':'))};</script>"]
    for path in SCRIPTS:
        inside.append(f'<script type="text/plain" data-file="{path}">{script_text(site, path)}</script>')
    marker = "<body>\n"
    if marker not in page:
        raise ValueError("index.html has no <body> line to put the files after")
    return page.replace(marker, marker + "\n".join(inside) + "\n", 1), set(embedded) | set(SCRIPTS)


def finish(site, zip_path):
    files = site_files(site)
    missing = [path for path in SCRIPTS if path not in files]
    if missing:
        raise ValueError(f"the site lacks {', '.join(missing)}")
    service_worker(site, files)
    page, inside = single_page(site, files)
    beside = [f for f in files if f not in inside and f != "index.html" and not f.startswith(SERVED_ONLY)
              and os.path.splitext(f)[1] not in FONT_TYPES]
    part = zip_path + ".part"
    with zipfile.ZipFile(part, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        archive.writestr("spinta-web/index.html", page)
        for path in beside:
            archive.write(os.path.join(site, path), "spinta-web/" + path)
    os.replace(part, zip_path)


def main(argv):
    commands = {"wrap-synth": (wrap_synth, 2), "worklet": (worklet, 3), "icons": (icons, 2), "finish": (finish, 2)}
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 != commands[argv[1]][1]:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        commands[argv[1]][0](*argv[2:])
    except (OSError, ValueError, struct.error) as error:
        print(f"site.py {argv[1]}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
