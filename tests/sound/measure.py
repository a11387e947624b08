"""Measures the baked sounds: measure.py BAKED_FOLDER"""
import math
import sys
import tempfile
import wave
from array import array
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/sound"))
import score
from audio import RATE, levels, loudest_moment, loudness, run
from source import read


def rms(samples):
    return math.sqrt(sum(sample * sample for sample in samples) / len(samples))


def seam_faults(audio):
    """Joins the end to the beginning, as a player does, and looks for a click or a gap."""
    window = RATE // 50
    start = array("h", audio.readframes(window))
    audio.setpos(audio.getnframes() - window)
    end = array("h", audio.readframes(window))
    for before, after in ((end[side::2], start[side::2]) for side in (0, 1)):
        steps = [abs(b - a) for part in (before, after) for a, b in zip(part, part[1:])]
        if abs(after[0] - before[-1]) > 2 * max(steps):
            yield "clicks where it loops"
        if min(rms(before), rms(after)) < 100:
            yield "drops out where it loops"


def faults(path, baked, decoded):
    source, is_music = read(path), path.parent.name == "music"
    run("lame", "--quiet", "--decode", baked, decoded)
    if (peak := levels(decoded).peak) > -3:
        yield f"peaks at {peak} dB"
    with wave.open(str(decoded)) as audio:
        seconds = audio.getnframes() / RATE
        if (audio.getframerate(), audio.getnchannels()) != (RATE, 2):
            yield "is not stereo at 44.1 kHz"
        if loop := score.seconds(source) if is_music else source.loop:
            if abs(seconds - loop) > 1 / RATE:
                yield f"lasts {seconds} s, but loops after {loop} s"
            yield from seam_faults(audio)
    if not (40 <= seconds if is_music else 0.1 <= seconds <= 6):
        yield f"lasts {seconds:.2f} s"
    if is_music:
        heard = loudness(decoded)
        if not -31 <= heard.average <= -27:
            yield f"averages {heard.average:.1f} dB"
        if heard.quietest < -54:
            yield "falls silent"
    elif not -26 <= (loudest := loudest_moment(decoded)) <= -16:
        yield f"reaches {loudest:.1f} dB"


def main(folder):
    paths = sorted(ROOT.glob("sound/*/*.sound"))
    with tempfile.TemporaryDirectory() as scratch:
        found = [f"{path.stem} {fault}" for path in paths
                 for fault in faults(path, folder / f"{path.stem}.mp3", Path(scratch, "sound.wav"))]
    return "\n".join(found) or (0 if paths else "no sounds")


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1])))
