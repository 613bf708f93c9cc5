"""Makes every sound under data/Audio/ into the Ogg Vorbis file that the game plays.

Music is written in ABC notation (`Audio/Music/<name>.abc`): abc2midi turns it into MIDI and FluidSynth plays that
with the TimGM6mb sound font. The tune is rendered once with its reverb tail, and the tail is folded back onto its
start, so the loop joins without a seam. Effects and voices are recipes (`<name>.sfx`): each line is one layer, the
arguments of `sox -n` (a synth and its effects), optionally after `at SECONDS`; the layers are mixed.

Every sound is brought to one loudness (RMS) and kept below a peak of -1 dBFS. A sound is made again only when its
source, or the way sounds are made, has changed since the last build.
"""

import hashlib
import json
import re
import shutil
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

AUDIO = "Audio"
STAMPS = ".stamps/sounds.json"
SOUND_FONT = Path("/usr/share/sounds/sf2/TimGM6mb.sf2")
RATE = 44100
# Every sound is brought to this RMS, in dBFS, unless that would push its peak past PEAK.
LOUDNESS = -20.0
PEAK = -1.0
# Below this RMS, in dBFS, a sound is taken for silence rather than raised.
SILENCE = -70.0
OGG_QUALITY = "4"
# Raise this when the way a sound is made changes, so every sound is made again.
RECIPE = 1

AT = re.compile(r"^at\s+([0-9.]+)\s+(.*)$")
STATS_LINE = re.compile(r"^(\S.*?)\s{2,}(\S+)")


class SoundError(Exception):
    pass


def run(command, relative, what):
    result = subprocess.run(command, capture_output=True)
    if result.returncode != 0:
        reason = (result.stderr or result.stdout).decode(errors="replace").strip().splitlines()
        raise SoundError(f"{relative}: {what} failed: {reason[-1] if reason else f'exit code {result.returncode}'}")
    return result


def stats(wav):
    """Answers {"length": seconds, "peak": dBFS, "rms": dBFS} of a sound file, as sox measures them."""
    result = subprocess.run(["sox", str(wav), "-n", "stats"], capture_output=True, text=True, check=True)
    values = {}
    for line in result.stderr.splitlines():
        # The first figure is of all channels together; those after it are of each channel.
        match = STATS_LINE.match(line)
        if match:
            values[match.group(1)] = match.group(2)

    def decibels(label):
        text = values.get(label, "-inf")
        return float("-inf") if "inf" in text else float(text)

    return {"length": float(values["Length s"]), "peak": decibels("Pk lev dB"), "rms": decibels("RMS lev dB")}


def midi_seconds(data):
    """Answers the length of a tune's MIDI file in whole bars: up to the last note's end, rounded up to its bar.

    abc2midi ends its tracks a little after the last note, so the end of the track is no measure of the loop."""
    if data[:4] != b"MThd":
        raise ValueError("not a MIDI file")
    division = int.from_bytes(data[12:14], "big")
    at, tempi, last, bar = 14, [], 0, 4 * division
    while at + 8 <= len(data):
        length = int.from_bytes(data[at + 4 : at + 8], "big")
        track, at = data[at + 8 : at + 8 + length], at + 8 + length
        position, tick, status = 0, 0, 0
        while position < len(track):
            delta = 0
            while True:
                byte = track[position]
                position += 1
                delta = (delta << 7) | (byte & 0x7F)
                if byte < 0x80:
                    break
            tick += delta
            if track[position] >= 0x80:
                status = track[position]
                position += 1
            if status == 0xFF:
                kind, size = track[position], track[position + 1]
                value = track[position + 2 : position + 2 + size]
                if kind == 0x51:
                    tempi.append((tick, int.from_bytes(value, "big")))
                elif kind == 0x58:
                    bar = division * 4 * value[0] // (2 ** value[1])
                position += 2 + size
            elif status in (0xF0, 0xF7):
                position += 1 + track[position]
            elif status & 0xF0 in (0xC0, 0xD0):
                position += 1
            else:
                if status & 0xF0 == 0x80 or (status & 0xF0 == 0x90 and track[position + 1] == 0):
                    last = max(last, tick)
                position += 2
    end = -(-last // bar) * bar
    seconds, last_tick, tempo = 0.0, 0, 500000
    for tick, value in sorted(tempi):
        if tick > end:
            break
        seconds += (tick - last_tick) * tempo / 1e6 / division
        last_tick, tempo = tick, value
    return seconds + (end - last_tick) * tempo / 1e6 / division


def render_music(source, relative, work):
    if not SOUND_FONT.exists():
        raise SoundError(f"{relative}: no sound font at {SOUND_FONT}: install timgm6mb-soundfont")
    midi = work / "tune.mid"
    run(["abc2midi", str(source), "-o", str(midi)], relative, "abc2midi")
    if not midi.exists():
        raise SoundError(f"{relative}: abc2midi wrote no tune")
    loop = midi_seconds(midi.read_bytes())
    played = work / "played.wav"
    run(
        ["fluidsynth", "-ni", "-q", "-g", "0.6", "-r", str(RATE), "-F", str(played), str(SOUND_FONT), str(midi)],
        relative,
        "fluidsynth",
    )
    head, tail = work / "head.wav", work / "tail.wav"
    run(["sox", str(played), str(head), "trim", "0", f"{loop:.6f}"], relative, "sox")
    run(["sox", str(played), str(tail), "trim", f"{loop:.6f}"], relative, "sox")
    folded = work / "folded.wav"
    if stats(tail)["length"] > 0.01:
        # What still rings past the end of the tune sounds over its start, as it does when the loop comes round.
        run(["sox", "-m", "-v", "1", str(head), "-v", "1", str(tail), str(folded), "trim", "0", f"{loop:.6f}"],
            relative, "sox")
    else:
        shutil.copy(head, folded)
    return folded


def render_recipe(source, relative, work):
    layers = []
    for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        match = AT.match(line)
        offset, arguments = (float(match.group(1)), match.group(2)) if match else (0.0, line)
        layer = work / f"layer{len(layers)}.wav"
        # No dither: a silent layer must stay silent.
        run(["sox", "-D", "-n", "-r", str(RATE), "-c", "1", "-b", "16", str(layer), *arguments.split()],
            f"{relative}:{number}", "sox")
        if offset > 0:
            shifted = work / f"shifted{len(layers)}.wav"
            run(["sox", str(layer), str(shifted), "pad", f"{offset}"], relative, "sox")
            layer = shifted
        layers.append(layer)
    if not layers:
        raise SoundError(f"{relative}: no layer in the recipe")
    mixed = work / "mixed.wav"
    if len(layers) == 1:
        shutil.copy(layers[0], mixed)
    else:
        command = ["sox", "-m"]
        for layer in layers:
            command += ["-v", "1", str(layer)]
        run([*command, str(mixed)], relative, "sox")
    return mixed


def level(wav, relative, work):
    """Brings a sound to the shared loudness, its peak below PEAK; answers the file."""
    measured = stats(wav)
    if measured["rms"] < SILENCE:
        raise SoundError(f"{relative}: the sound is silent")
    gain = min(LOUDNESS - measured["rms"], PEAK - measured["peak"])
    leveled = work / "leveled.wav"
    run(["sox", str(wav), "-b", "16", str(leveled), "gain", f"{gain:.3f}"], relative, "sox")
    return leveled


def make(job, out):
    relative, source, file = job
    with tempfile.TemporaryDirectory(prefix="vrellin-sound-") as folder:
        work = Path(folder)
        rendered = render_music(source, relative, work) if source.suffix == ".abc" else render_recipe(source, relative, work)
        leveled = level(rendered, relative, work)
        target = out / file
        target.parent.mkdir(parents=True, exist_ok=True)
        temporary = work / "sound.ogg"
        run(["oggenc", "-Q", "-q", OGG_QUALITY, "-o", str(temporary), str(leveled)], relative, "oggenc")
        shutil.move(temporary, target.with_name(target.name + ".tmp"))
        target.with_name(target.name + ".tmp").replace(target)


def sources(data):
    """Answers [(relative source, source path, asset name)] of every sound under `data`."""
    found = []
    for source in sorted((Path(data) / AUDIO).rglob("*")):
        if source.is_file() and source.suffix in (".abc", ".sfx"):
            relative = source.relative_to(data)
            found.append((relative.as_posix(), source, relative.with_suffix("").as_posix()))
    return found


def build_sounds(data, out, jobs=3):
    """Makes every sound under `data` in `out`; answers ({asset name: file under `out`}, how many were made).
    Raises SoundError naming every source that failed."""
    data, out = Path(data), Path(out)
    stamp_file = out / STAMPS
    old_stamps = json.loads(stamp_file.read_text()) if stamp_file.exists() else {}
    stamps, made, work = {}, {}, []
    for relative, source, name in sources(data):
        if name in made:
            raise SoundError(f"{relative}: '{name}' is made twice")
        file = name + ".ogg"
        made[name] = file
        stamps[name] = hashlib.sha256(f"{RECIPE}\n{LOUDNESS}\n{PEAK}\n".encode() + source.read_bytes()).hexdigest()
        if old_stamps.get(name) != stamps[name] or not (out / file).exists():
            work.append((relative, source, file))
    failures = []
    with ThreadPoolExecutor(max_workers=max(1, min(jobs, 3))) as pool:
        futures = [(job, pool.submit(make, job, out)) for job in work]
        for job, future in futures:
            error = future.exception()
            if error is not None:
                failures.append(error if isinstance(error, SoundError) else SoundError(f"{job[0]}: {error}"))
                stamps.pop(Path(job[0]).with_suffix("").as_posix(), None)
    stamp_file.parent.mkdir(parents=True, exist_ok=True)
    stamp_file.write_text(json.dumps(stamps, indent=1, sort_keys=True, ensure_ascii=False))
    if failures:
        raise SoundError("\n".join(str(error) for error in failures))
    return made, len(work)


def measure(out, made):
    """Answers {asset name: stats} of built sounds: what the report of a build prints."""
    return {name: stats(Path(out) / file) for name, file in sorted(made.items())}
