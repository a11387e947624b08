"""Runs the sound programs and measures audio files."""
import re
import subprocess
from dataclasses import dataclass

RATE = 44100


@dataclass
class Levels:
    """In dB below full scale."""
    peak: float
    average: float
    loudest: float  # of any moment
    quietest: float


def run(*command):
    """Returns what the program wrote to its error stream, where SoX reports."""
    words = [str(word) for word in command]
    result = subprocess.run(words, capture_output=True, text=True, check=False)
    if result.returncode or "clipped" in result.stderr:
        raise SystemExit(f"{' '.join(words)}\n{result.stderr}")
    return result.stderr


def sox(*arguments):
    # -R makes the same noise every time. The build is parallel already, and SoX's threads spin.
    return run("sox", "-R", "--single-threaded", *arguments)


def levels(path, *effects):
    report = sox(path, "-n", *effects, "stats", "-w", 0.05)
    return Levels(*(float(re.search(rf"{row} dB\s+(\S+)", report)[1])
                    for row in ("Pk lev", "RMS lev", "RMS Pk", "RMS Tr")))


def loudness(path, *effects):
    """The levels of moments of 50 ms, roughly as the ear weighs them."""
    weighted = levels(path, *effects, "gain", -6, "highpass", -1, 100, "treble", 4, 1500)
    return Levels(*(level + 6 for level in vars(weighted).values()))


@dataclass
class Heard:
    """As vesk-loudness measures a WAV file."""
    integrated: float  # LUFS
    loudest: float  # LUFS, of the loudest moment of 0.4 s
    true_peak: float  # dBTP, between the samples too


def heard(meter, path):
    result = subprocess.run([str(meter), str(path)], capture_output=True, text=True, check=False)
    if result.returncode:
        raise SystemExit(f"{meter} {path}\n{result.stderr}")
    found = re.search(r"integrated (\S+) LUFS, loudest (\S+) LUFS, true peak (\S+) dBTP$", result.stdout)
    return Heard(*map(float, found.groups()))
