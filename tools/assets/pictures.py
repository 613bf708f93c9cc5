"""Renders every SVG picture under the data folder into the PNG or JPG that the game loads.

A picture named `X.svg` becomes `X.png`; one named `X.jpg.svg` becomes `X.jpg` (opaque backgrounds, which are
far smaller as JPG). Either is drawn at the width and height its SVG gives. A `<use href="#part">` or `url(#part)`
that the file does not define itself is taken from the shared kit in `Kit/`, with whatever that part refers to.
Every story background "Stage/BG/<id>" also gives its thumbnail "Stage/Preview/<id>", and the background of a sample
puzzle, "Samples/<key>/bg", gives "Samples/<key>/preview".

A picture is drawn again only when its text, with the kit parts it takes, has changed since the last build.
"""

import hashlib
import io
import json
import os
import re
import subprocess
import xml.etree.ElementTree as ElementTree
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image

SVG = "http://www.w3.org/2000/svg"
KIT = "Kit"
SAMPLES = "Samples"
STAMPS = ".stamps/pictures.json"
PREVIEW_SIZE = (640, 360)
JPG_QUALITY = 90
# Raise this when the way a picture is made changes, so every picture is drawn again.
RECIPE = 1

REFERENCE = re.compile(r'(?:href="#|url\(#)([\w.-]+)')
DEFINITION = re.compile(r'\bid="([\w.-]+)"')

ElementTree.register_namespace("", SVG)


class PictureError(Exception):
    pass


def read_kit(kit_folder):
    """Answers {id: SVG text} of every part defined in the <defs> of the kit's files."""
    parts = {}
    for source in sorted(Path(kit_folder).glob("*.svg")):
        try:
            root = ElementTree.parse(source).getroot()
        except ElementTree.ParseError as error:
            raise PictureError(f"{KIT}/{source.name}: {error}") from None
        for defs in root.iter(f"{{{SVG}}}defs"):
            for part in defs:
                name = part.get("id")
                if name is None:
                    continue
                if name in parts:
                    raise PictureError(f"{KIT}/{source.name}: part '{name}' is defined twice in the kit")
                text = ElementTree.tostring(part, encoding="unicode").replace(f' xmlns="{SVG}"', "", 1)
                parts[name] = text.strip()
    return parts


def with_kit_parts(text, kit, relative):
    """Answers the picture's text with the kit parts it uses placed in its <defs>, in a stable order."""
    defined = set(DEFINITION.findall(text))
    wanted = [name for name in REFERENCE.findall(text) if name not in defined]
    taken = {}
    while wanted:
        name = wanted.pop()
        if name in taken or name in defined:
            continue
        if name not in kit:
            raise PictureError(f"{relative}: no part '#{name}' in the picture or in the kit")
        taken[name] = kit[name]
        wanted.extend(REFERENCE.findall(kit[name]))
    if not taken:
        return text
    parts = "\n".join(taken[name] for name in sorted(taken))
    if "</defs>" in text:
        return text.replace("</defs>", parts + "\n</defs>", 1)
    opening = re.search(r"<svg\b[^>]*>", text)
    if opening is None:
        raise PictureError(f"{relative}: no <svg> element")
    return f"{text[: opening.end()]}\n<defs>\n{parts}\n</defs>{text[opening.end() :]}"


def output_of(relative):
    """Answers (asset name, file under the built data folder) of an SVG source, both as POSIX paths."""
    name = relative.as_posix()[: -len(".svg")]
    if name.endswith(".jpg"):
        name = name[: -len(".jpg")]
        return name, name + ".jpg"
    return name, name + ".png"


def preview_of(name):
    """Answers the name of the thumbnail derived from a story background, or None. The game's stories keep theirs in
    "Stage/Preview/"; a sample puzzle's folder holds its "bg" and its "preview" side by side, as a player's does."""
    folder, _, story = name.rpartition("/")
    if folder == "Stage/BG":
        return f"Stage/Preview/{story}"
    if folder.startswith(f"{SAMPLES}/") and story == "bg":
        return f"{folder}/preview"
    return None


def check_source(text, relative):
    # rsvg-convert leaves out every shape that uses this filter, without a word.
    if "feDropShadow" in text:
        raise PictureError(f"{relative}: feDropShadow is not drawn by rsvg-convert; use the 'lift' filter of the kit")


def render(text, relative):
    """Answers the PNG bytes of an SVG text, drawn at its own size."""
    result = subprocess.run(
        ["rsvg-convert", "--format=png", "--background-color=none"],
        input=text.encode(),
        capture_output=True,
        # rsvg-convert spreads its blurs over every core; one thread each keeps --jobs an honest count of cores.
        env={**os.environ, "RAYON_NUM_THREADS": "1"},
    )
    if result.returncode != 0 or not result.stdout:
        reason = result.stderr.decode(errors="replace").strip() or f"exit code {result.returncode}"
        raise PictureError(f"{relative}: rsvg-convert failed: {reason}")
    return result.stdout


def write_atomically(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(path.name + ".tmp")
    temporary.write_bytes(data)
    temporary.replace(path)


def encode_jpg(picture, size=None):
    picture = picture.convert("RGB")
    if size is not None:
        picture = picture.resize(size, Image.LANCZOS)
    buffer = io.BytesIO()
    picture.save(buffer, "JPEG", quality=JPG_QUALITY, optimize=True, progressive=True)
    return buffer.getvalue()


def make(job, out):
    """Draws one picture and its thumbnail, if it has one."""
    relative, text, file, preview = job
    png = render(text, relative)
    if file.endswith(".jpg") or preview:
        picture = Image.open(io.BytesIO(png))
        picture.load()
    write_atomically(out / file, encode_jpg(picture) if file.endswith(".jpg") else png)
    if preview:
        write_atomically(out / preview, encode_jpg(picture, PREVIEW_SIZE))


def build_pictures(data, out, jobs=3):
    """Makes every picture under `data` in `out`; answers {asset name: file under `out`}. Raises PictureError."""
    data, out = Path(data), Path(out)
    kit = read_kit(data / KIT)
    stamp_file = out / STAMPS
    old_stamps = json.loads(stamp_file.read_text()) if stamp_file.exists() else {}
    stamps, made, work = {}, {}, []
    for source in sorted(data.rglob("*.svg")):
        relative = source.relative_to(data)
        if relative.parts[0] == KIT:
            continue
        text = source.read_text(encoding="utf-8")
        check_source(text, relative.as_posix())
        text = with_kit_parts(text, kit, relative.as_posix())
        name, file = output_of(relative)
        preview_name = preview_of(name)
        preview = f"{preview_name}.jpg" if preview_name else None
        for asset, target in ((name, file), (preview_name, preview)):
            if asset is None:
                continue
            if asset in made:
                raise PictureError(f"{relative.as_posix()}: '{asset}' is made twice")
            made[asset] = target
        stamps[name] = hashlib.sha256(f"{RECIPE}\n{file}\n{preview}\n{text}".encode()).hexdigest()
        outputs = [file] + ([preview] if preview else [])
        if old_stamps.get(name) != stamps[name] or not all((out / target).exists() for target in outputs):
            work.append((relative.as_posix(), text, file, preview))
    failures = []
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        futures = [(job, pool.submit(make, job, out)) for job in work]
        for job, future in futures:
            error = future.exception()
            if error is not None:
                failures.append(error)
                stamps.pop(output_of(Path(job[0]))[0], None)
    # Keep what was made, so the next build redoes only what failed.
    write_atomically(stamp_file, json.dumps(stamps, indent=1, sort_keys=True).encode())
    if failures:
        raise PictureError("\n".join(str(error) for error in failures))
    return made, len(work)
