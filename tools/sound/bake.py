"""Bakes one .sound file to an MP3: bake.py SOURCE OUTPUT SOUND_BANK LOUDNESS_METER"""
import shutil
import sys
import tempfile
from pathlib import Path

import score
from audio import RATE, heard, levels, run, sox
from source import read

MUSIC_LOUDNESS = -20  # LUFS, integrated
EFFECT_LOUDNESS = -14  # LUFS, at the loudest moment: clearly over the music
MASTER_PEAK = -2  # dBTP; the encoder overshoots a little, and a player should find at most -1
HEADROOM = -18  # dB; SoX computes in integers, so everything is mixed well below full scale
WIDE = ("-e", "signed", "-b", 32)


def render_layer(layer, path):
    envelope = ["fade", "h", layer.attack]
    for _ in range(int(layer.decay)):
        envelope += ["fade", "t", 0, layer.length, layer.length - layer.attack]
    copies = ["remix", *[1] * len(layer.at), "delay", *layer.at, "remix", "-"]
    pan = ["remix", f"1v{min(1, 1 - layer.pan)}", f"1v{min(1, 1 + layer.pan)}"]
    sox("-r", RATE, "-c", 1, "-n", *WIDE, "-c", 2, path, "synth", layer.length, *layer.generator,
        "gain", HEADROOM, *layer.effects, *envelope, *copies, "norm", HEADROOM + layer.level, *pan)
    return path


def render_score(source, bank, path):
    notes = path.with_suffix(".mid")
    notes.write_bytes(score.midi(source))
    reverb = {"room-size": 0.8, "damp": 0.35, "width": 1, "level": 0.7}
    # An empty command file keeps a user's own FluidSynth settings out of the bake.
    run("fluidsynth", "-niq", "-f", "/dev/null", "-r", RATE, "-g", 0.2, "-C", 0, "-O", "s32",
        "-z", 4096, *(f"-osynth.reverb.{key}={value}" for key, value in reverb.items()),
        "-F", path, bank, notes)
    return path


def mix(source, bank, folder):
    inputs = []
    for number, layer in enumerate(source.layers):
        inputs += ["-v", 1, render_layer(layer, folder / f"layer{number}.wav")]
    if source.sections:
        played = render_score(source, bank, folder / "score.wav")
        inputs += ["-v", 10 ** ((HEADROOM - levels(played).peak) / 20), played]
    mixed = folder / "mixed.wav"
    sox(*(["-m"] if inputs.count("-v") > 1 else []), *inputs, mixed,
        "pad", 0, 2, *source.finish, "highpass", 30)
    return mixed


def wrap(path, seconds):
    """Lays what rings past the end over the beginning, so that the loop has no seam."""
    length = f"{round(seconds * RATE)}s"
    tail, looped = path.with_name("tail.wav"), path.with_name("looped.wav")
    sox(path, tail, "trim", length)
    sox("-m", "-v", 1, path, "-v", 1, tail, looped, "trim", 0, length)
    return looped


def cut_silence(path):
    cut = path.with_name("cut.wav")
    # What lies 53 dB below the peak is silence.
    sox(path, cut, "norm", -5, "reverse", "silence", 1, "1s", "-58d", "fade", "h", 0.02,
        "reverse")
    return cut


def bake(path, output, bank, meter, folder):
    source, is_music = read(path), path.parent.name == "music"
    loop = score.seconds(source) if is_music else source.loop
    mixed = mix(source, bank, folder)
    mixed = wrap(mixed, loop) if loop else cut_silence(mixed)

    loudness = heard(meter, mixed)
    if is_music:
        gain = MUSIC_LOUDNESS - loudness.integrated
    else:
        gain = EFFECT_LOUDNESS - loudness.loudest
    master, encoded = folder / "master.wav", folder / "master.mp3"
    sox(mixed, "-b", 24, master, "gain", min(gain + source.trim, MASTER_PEAK - loudness.true_peak))
    # LAME's header records the encoder's delay and padding, which lets a player loop without a gap.
    run("lame", "--quiet", "--noreplaygain", "-V", 3, "-q", 7, master, encoded)
    output.parent.mkdir(parents=True, exist_ok=True)
    shutil.move(encoded, output)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    with tempfile.TemporaryDirectory() as scratch:
        bake(*map(Path, sys.argv[1:]), Path(scratch))
