"""Measures the baked sounds and prints their loudness: measure.py BAKED_FOLDER LOUDNESS_METER"""
import math
import sys
import tempfile
import wave
from array import array
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/sound"))
import score
from audio import RATE, heard, loudness, run
from bake import EFFECT_LOUDNESS, MASTER_PEAK, MUSIC_LOUDNESS
from source import read

TRUE_PEAK = -1  # dBTP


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


def faults(path, baked, decoded, meter, found):
    source, is_music = read(path), path.parent.name == "music"
    run("lame", "--quiet", "--decode", baked, decoded)
    found[path.stem] = measured = heard(meter, decoded)
    if measured.true_peak > TRUE_PEAK:
        yield f"peaks at {measured.true_peak} dBTP"
    # Music is held to its whole length, an effect to its loudest moment. A sound whose peak
    # reaches the ceiling may fall short.
    level = measured.integrated if is_music else measured.loudest
    target = (MUSIC_LOUDNESS if is_music else EFFECT_LOUDNESS) + source.trim
    if level > target + 1 or level < target - 1 and measured.true_peak < MASTER_PEAK - 0.5:
        yield f"is mastered to {level} LUFS, not {target}"
    if not is_music and level < MUSIC_LOUDNESS + 1:
        yield f"is not heard over the music, at {level} LUFS"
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
    if is_music and (moments := loudness(decoded)).quietest < moments.average - 25:
        yield "falls silent"


def main(folder, meter):
    paths = sorted(ROOT.glob("sound/*/*.sound"))
    measured = {}
    with tempfile.TemporaryDirectory() as scratch:
        found = [f"{path.stem} {fault}" for path in paths
                 for fault in faults(path, folder / f"{path.stem}.mp3", Path(scratch, "sound.wav"),
                                     meter, measured)]
    print(f"{'':25}{'LUFS':>8}{'loudest':>9}{'dBTP':>7}")
    for path in paths:
        if heard := measured.get(path.stem):
            print(f"{path.parent.name:8}{path.stem:17}{heard.integrated:8.1f}{heard.loudest:9.1f}"
                  f"{heard.true_peak:7.1f}")
    return "\n".join(found) or (0 if paths else "no sounds")


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1]), Path(sys.argv[2])))
