"""Turns the sections of a source into notes, and the notes into a MIDI file."""
import random
import re
import struct
from dataclasses import dataclass

TICKS = 960  # to a beat
TAIL = 4  # seconds in which the last notes and the reverb die away

LETTERS = dict(c=0, d=2, e=4, f=5, g=7, a=9, b=11)
ACCIDENTALS = {"": 0, "#": 1, "b": -1}
# Seventh chords leave their root to the bass: next to the seventh it would only be a smear.
QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "sus2": (0, 2, 7), "sus4": (0, 5, 7),
             "m7": (3, 7, 10), "maj7": (4, 7, 11)}
DRUMS = dict(kick=36, rim=37, snare=38, floor=41, hat=42, low=45, open=46, mid=47, crash=49,
             high=50, ride=51, tamb=54, slap=62, conga=63, tumba=64, shake=70, ting=81, sleigh=83)
MARKS = {"!": 1.2, "?": 0.7}


@dataclass
class Note:
    start: float  # in beats
    end: float
    key: int
    velocity: float


def pitch_class(name):
    return LETTERS[name[0].lower()] + ACCIDENTALS[name[1:]]


def key_of(name):
    """The MIDI key of a name such as c4 (middle C) or f#3."""
    return pitch_class(name[:-1]) + 12 * (int(name[-1]) + 1)


def keys_of(word, chord, voice):
    """The keys that one word of a step stands for, over the given chord."""
    if voice.drums:
        return [DRUMS[word]]
    if word[0] in LETTERS:
        return [key_of(word)]

    root, quality, bass = re.fullmatch(r"([A-G][#b]?)([^/]*)(?:/(.+))?", chord).groups()
    low = key_of(voice.low)

    def above_low(pitch):
        return low + (pitch - low) % 12

    # Every chord is folded into the same octave, so that its voices move by small steps.
    tones = sorted(above_low(pitch_class(root) + step) for step in QUALITIES[quality])
    if word == "*":
        return tones
    if word.isdigit():
        octave, index = divmod(int(word) - 1, len(tones))
        return [tones[index] + 12 * octave]
    lowest = above_low(pitch_class(bass or root))
    fifth = lowest + (pitch_class(root) + 7 - lowest - 1) % 12 + 1
    return [dict(R=lowest, F=fifth, O=lowest + 12)[word]]


def part_notes(source, section, voice, bars, start):
    notes, held = [], []
    for number, chord in enumerate(section.chords):
        bar = bars[number % len(bars)]
        length = source.meter / len(bar)
        for index, step in enumerate(bar):
            time = start + number * source.meter + index * length
            if step == ".":
                held = []
            elif step != "-":
                velocity = 0.9 * section.force * MARKS.get(step[-1], 1)
                held = [Note(time, time, key, velocity)
                        for word in step.rstrip("!?").split("+")
                        for key in keys_of(word, chord, voice)]
                notes += held
            for note in held:
                note.end = time + length
    return notes


def notes_by_voice(source):
    notes, start = {name: [] for name in source.voices}, 0
    for section in source.sections:
        for name, bars in section.parts:
            notes[name] += part_notes(source, section, source.voices[name], bars, start)
        start += len(section.chords) * source.meter
    return notes


def seconds(source):
    bars = sum(len(section.chords) for section in source.sections)
    return bars * source.meter * 60 / source.tempo


def variable_length(value):
    data = [value & 127]
    while value := value >> 7:
        data.insert(0, value & 127 | 128)
    return bytes(data)


def midi(source):
    chance = random.Random(1)  # a player's small unevenness, the same in every bake
    channels = (channel for channel in range(16) if channel != 9)
    events = [(0, b"\xff\x51\x03" + round(60e6 / source.tempo).to_bytes(3, "big"))]
    for name, notes in notes_by_voice(source).items():
        voice = source.voices[name]
        channel = 9 if voice.drums else next(channels)
        controls = {7: round(127 * 10 ** (voice.level / 40)), 10: 64 + voice.pan, 91: voice.reverb}
        events.append((0, bytes([0xC0 | channel, voice.program])))
        events += [(0, bytes([0xB0 | channel, *control])) for control in controls.items()]
        for note in notes:
            velocity = min(127, round(note.velocity + 8 * chance.random() - 4))
            end = note.start + (note.end - note.start) * voice.gate / 100
            events.append((round(note.start * TICKS), bytes([0x90 | channel, note.key, velocity])))
            events.append((round(end * TICKS) - 1, bytes([0x80 | channel, note.key, 0])))
    events.append((round((seconds(source) + TAIL) * source.tempo / 60 * TICKS), b"\xff\x2f\x00"))

    track, now = bytearray(), 0
    for tick, data in sorted(events, key=lambda event: event[0]):
        track += variable_length(tick - now) + data
        now = tick
    return struct.pack(">4sIHHH4sI", b"MThd", 6, 0, 1, TICKS, b"MTrk", len(track)) + track
